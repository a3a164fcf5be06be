#pragma once

#include "core/RequestScope.h"
#include "platform/ui/ViewController.h"

#include <QDate>

class QTimer;

// Base of every page: a page that is the root of its stack (or has no stack) hides the navigation
// bar; pages pushed later show it unless they set setVhb_prefersNavigationBarHidden(true).
class JKBaseViewController : public ViewController
{
    Q_OBJECT
public:
    explicit JKBaseViewController(QWidget *parent = nullptr);

    // The requests this page sent (slots, one-at-a-time keys, the user identifier): the page is
    // the caller of its API operations, and their answers reach it through this scope.
    RequestScope &requests() { return m_requests; }
    const RequestScope &requests() const { return m_requests; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // --- What a screen shows follows the account and the day ---
    // A screen showing account data calls followAccount() once (in its constructor). When the stored
    // identifier changes, the answers to everything it asked before are dropped, resetForAccount()
    // puts back all it shows as for a fresh screen, and a shown screen asks again (reloadOnAppear);
    // a hidden one asks as it appears.
    void followAccount();
    // A screen showing today's figures calls followToday() once. When the local day is no longer the
    // one last seen (checked at midnight while shown, and on every appearance), resetForDay() drops
    // what belonged to the old day; a shown screen then asks again (reloadOnAppear).
    void followToday();
    // Asks for what the screen shows: on every appearance and after either change while shown.
    virtual void reloadOnAppear() {}
    virtual void resetForAccount(const QString &previousUid) { Q_UNUSED(previousUid) }
    virtual void resetForDay() {}
    // The day the screen last saw (followToday), invalid before.
    QDate followedDay() const { return m_followedDay; }

private:
    void accountChanged(const QString &previousUid);
    // True when the day moved on since it was last seen (and takes the new one).
    bool dayMoved();
    void aimAtMidnight();
    void midnightPassed();

    bool m_followsAccount = false;
    QDate m_followedDay;
    QTimer *m_midnight = nullptr;
    RequestScope m_requests{this};
};
