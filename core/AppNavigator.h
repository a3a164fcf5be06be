#pragma once

#include <QString>

// The root-screen switchers of the application delegate. app/ installs the delegate here at
// start-up; feature screens call through it because they cannot see app/. Tests install a fake.
class AppNavigator
{
public:
    virtual ~AppNavigator() = default;

    virtual void gofirst() = 0;
    virtual void gohome() = 0;
    virtual void goplaneListViewandType(const QString &type) = 0;
    virtual void goleadVc() = 0;
    virtual void goIDF() = 0;
    virtual void goleadResultVC() = 0;
    virtual void reloadWind() = 0;
    // True while the launch step's request is on its way (a second one would open a second root).
    virtual bool isLaunchStepRunning() const { return false; }

    // Null until app/ (or a test) installs one; callers must check.
    static AppNavigator *shared();
    static void setShared(AppNavigator *navigator);
};
