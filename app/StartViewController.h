#pragma once

#include "core/ui/AdManager.h"
#include "core/ui/JKBaseViewController.h"

#include <QPointer>
#include <functional>

class StartViewAlert;

// The first root screen: version state and switches, the consent sheet on first run, the
// tracking question, then the splash advertisement; its first outcome moves on to the launch step
// (returning user) or the introduction pages (new user), which replace it in its stack.
class StartViewController final : public JKBaseViewController, public AdManagerShowingDelegate
{
    Q_OBJECT
public:
    explicit StartViewController(QWidget *parent = nullptr);
    ~StartViewController() override;

    StartViewAlert *alert() const;
    MediationAd *splashAd() const { return m_splashAd; }
    double startTime = 0;

    void showview();
    void requestIDFA();
    void addADview();
    void removeSplashAdView();
    void exitApplication();
    void getVersionState();
    void getSw();

    bool splashHandled() const { return m_splashHandled; }
    // The message and retry button shown when the launch step cannot reach the service.
    void showLaunchFailure(std::function<void()> retry);
    QWidget *launchFailureView() const { return m_failure; }

    // How the process ends after a refusal; tests replace it (null restores the default).
    static void setExitHandler(std::function<void(int code)> handler);

    // AdManagerShowingDelegate
    void didFailToLoadAD(MediationAd *ad, const QString &error) override;
    void adViewDidShow(MediationAd *ad) override;
    void adViewDidShowFailed(MediationAd *ad, const QString &error) override;
    void adViewDidClick(MediationAd *ad) override;
    void adViewDidClose(MediationAd *ad) override;
    void splashAdCountdownToZero(MediationAd *ad) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLook();
    void sheetChoice(int value);
    void openAgreement(const QString &path, const QString &title);
    static bool isReturningUser();

    QPointer<StartViewAlert> m_alert;
    QPointer<MediationAd> m_splashAd;
    QPointer<QWidget> m_failure;
    bool m_splashHandled = false;
    bool m_exiting = false;
};
