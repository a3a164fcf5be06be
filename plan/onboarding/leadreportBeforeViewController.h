#pragma once

#include "core/ui/JKBaseViewController.h"
#include "plan/onboarding/LeadReportProgress.h"

#include <QTimer>
#include <memory>

class OnboardingPicture;
class OnboardingProgressBar;
class QLabel;

// The report animation: 100 ticks of 0.06 seconds fill the bar, the picture changes after 2 and
// 4 seconds, and the last tick opens the result page.
class leadreportBeforeViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit leadreportBeforeViewController(QWidget *parent = nullptr);
    ~leadreportBeforeViewController() override;

    QLabel *jinduLabel = nullptr;
    OnboardingProgressBar *progessV = nullptr;
    OnboardingPicture *backImage = nullptr;
    QLabel *stepLabel = nullptr;

    int indexs() const { return m_progress.indexs(); }
    const QTimer *timer() const { return m_timer.get(); }

public slots:
    // One tick of the timer.
    void timerupload();
    // The picture changes (run by one-shot timers).
    void showSecondPicture();
    void showThirdPicture();

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void stopTimer();
    void openResult();

    std::unique_ptr<QTimer> m_timer;
    LeadReportProgress m_progress;
    bool m_resultOpened = false;
};
