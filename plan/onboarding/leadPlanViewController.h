#pragma once

#include "core/ui/JKBaseViewController.h"

#include "plan/onboarding/leadPlainView.h"

#include <QPointer>

class QPushButton;
class ScrollView;

// The result page: the result card and the button that starts the launch step.
class leadPlanViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit leadPlanViewController(QWidget *parent = nullptr);

    leadPlainView *plainView();
    QPushButton *continueButton() const { return m_button; }

    // Continue: the launch step, which opens the plan list (or the main screen).
    void buttonClick();
    // Going back is not offered here.
    void backAction() {}

protected:
    void viewDidLoad() override;

private:
    ScrollView *m_scroll = nullptr;
    QPushButton *m_button = nullptr;
    QPointer<leadPlainView> m_card;
};
