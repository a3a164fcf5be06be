#pragma once

#include "core/ui/JKBaseViewController.h"
#include "plan/onboarding/OnboardingAnswers.h"
#include "plan/onboarding/anserFourView.h"
#include "plan/onboarding/anserOneView.h"
#include "plan/onboarding/anserThreeView.h"
#include "plan/onboarding/anserTwo.h"
#include "platform/ui/Alert.h"

#include <QPointer>

class OnboardingPicture;
class OnboardingProgressBar;
class QLabel;
class QPushButton;
class ScrollView;

// The onboarding questionnaire: six steps moved only by the next and back buttons. After the
// current weight it asks for the recommended range; after the target weight it sends the answers
// and opens the level page.
class LeadTheProblemViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit LeadTheProblemViewController(QWidget *parent = nullptr);
    ~LeadTheProblemViewController() override;

    // Outlets.
    OnboardingProgressBar *progressView1 = nullptr;
    QLabel *TheyLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QWidget *backView = nullptr;
    OnboardingPicture *lead_back_imageV = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *backButton = nullptr;
    // The six pages side by side inside backView; only the buttons move it.
    ScrollView *mainScrollview = nullptr;

    // The pages, made at first use and kept.
    anserOneView *oneView();
    anserTwo *twoView();
    anserThreeView *threeView();
    anserFourView *fourView();
    anserFourView *fiveView();
    anserFourView *sixView();
    bool hasSixView() const { return m_six != nullptr; }

    // 0..5 while the steps are shown; 6 while the answers are on their way.
    int viewIndex() const { return m_viewIndex; }
    // The answers as they would be sent now (typed fields read at this moment).
    OnboardingAnswers answers() const;
    QString RecommendedRange() const { return m_range; }
    QString BMI() const { return m_bmi; }
    // The answers are on their way, or wait for the user identifier to be sent.
    bool isSendingAnswers() const;
    // True once the service accepted answers; next on the last step sends again only changed ones.
    bool answersSent() const { return m_answersSent; }
    // The error offered when the user identifier is slow to come ("重试"); null when none is up.
    Alert *waitAlert() const { return m_waitAlert; }

    void nextButtonClick();
    void backAction();
    // Sends the answers (after checking them).
    void createUserInfo();

protected:
    void viewDidLoad() override;

private:
    void showStep(int step, bool animated = true);
    void layoutButtons();
    void requestRange();
    void sendAnswers(const OnboardingAnswers &answers);
    void openLevels(const OnboardingAnswers &sent);
    void waitForIdentifier(const OnboardingAnswers &answers);
    void identifierIsLate();
    void stopWaitingForIdentifier();
    void focusEntry();

    int m_viewIndex = 0;
    OnboardingAnswers m_answers; // the chosen options; typed values are read from the fields
    QString m_range;
    QString m_bmi;
    bool m_answersSent = false;
    QMap<QString, QString> m_sentParameters; // what the service accepted last
    // Context of the pending wait for the user identifier; deleting it drops the wait.
    QPointer<QObject> m_uidWait;
    QPointer<Alert> m_waitAlert;
    QPointer<anserOneView> m_one;
    QPointer<anserTwo> m_two;
    QPointer<anserThreeView> m_three;
    QPointer<anserFourView> m_four;
    QPointer<anserFourView> m_five;
    QPointer<anserFourView> m_six;
};
