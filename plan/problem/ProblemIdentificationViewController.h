#pragma once

#include "core/ui/JKBaseViewController.h"
#include "plan/problem/ProblemIdentificationFlow.h"
#include "plan/problem/WeightAnswers.h"

#include <optional>

class PlanButton;
class QLabel;
class QProgressBar;
class ScrollView;
class problemlfourView;
class problemlThreeView;
class problrmOneView;
class problrmTwoView;

// The short questionnaire asked before plans 16 and 18: body data, two meal times and two
// single-choice questions. On success it remembers the answer and opens plan 16.
class ProblemIdentificationViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit ProblemIdentificationViewController(QWidget *parent = nullptr);

    void nextButtonClick();
    void backAction();

    int viewIndex() const { return m_flow.viewIndex(); }
    // The answers are on their way: next does nothing until the reply.
    bool isSending() const;
    const ProblemIdentificationFlow &flow() const { return m_flow; }
    WeightAnswers answers() const;

    QLabel *theyLabel = nullptr;
    QProgressBar *progressView1 = nullptr;
    PlanButton *nextButton = nullptr;
    QWidget *backView = nullptr;
    ScrollView *mainScrollview = nullptr;
    problrmOneView *oneView = nullptr;
    problrmTwoView *twoView = nullptr;
    problrmTwoView *threeView = nullptr;
    problemlThreeView *fourView = nullptr;
    problemlfourView *fiveView = nullptr;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage(bool animated);
    void send();
    void answered(const WeightAnswers &sent);
    void sendEnded();
    // Bad body data is refused with a toast; the user corrects it on the first page.
    bool refuseBadAnswers();

    ProblemIdentificationFlow m_flow;
    // What the service accepted last, when it is not what the page shows any more.
    std::optional<WeightAnswers> m_held;
};
