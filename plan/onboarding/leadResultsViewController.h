#pragma once

#include "core/ui/JKBaseViewController.h"

#include "plan/onboarding/leadResultView.h"

#include <QJsonObject>
#include <QPointer>

class ScrollView;

// The level page: the service's three plan levels for the user's weights; continuing stores the
// chosen level's values (USERINFO) and opens the report.
class leadResultsViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit leadResultsViewController(QWidget *parent = nullptr);

    // Set by the opener before the page loads, e.g. "60kg" and "53.7kg".
    QString currentW;
    QString targetW;
    // The level reply's data, kept for later level changes.
    QJsonObject dict;

    leadResultView *resultView();
    // Sends the level request.
    void getData();
    // Shows the level at index on the card.
    void showLevel(int index);
    // Continue: stores USERINFO for the chosen level and pushes the report.
    void backAction();

protected:
    void viewDidLoad() override;

private:
    ScrollView *m_scroll = nullptr;
    QPointer<leadResultView> m_card;
};
