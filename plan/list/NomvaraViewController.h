#pragma once

#include "core/ui/JKBaseViewController.h"
#include "plan/list/PlanListRouting.h"

#include <QPointer>

class Button;
class PlanDayView;
class PlanWeekView;
class ScrollView;
class nomvaraShowImageView;

// The plan list: day plans and week plans on two tabs over a swipe pager. It is the root screen
// while no plan runs (type "0") or when the home tab asks for a new plan (type "1", with a back
// button to the main screen).
class NomvaraViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit NomvaraViewController(QWidget *parent = nullptr);
    // The tip lives on the key window, outside this screen: it goes with the screen.
    ~NomvaraViewController() override;

    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }

    void dayButtonClcik();
    void weekButtonClick();
    void backAction();
    // The pager came to rest at this horizontal offset.
    void scrollViewDidEndDecelerating(int offsetX);
    void showImage();

    // A plan of either tab was tapped.
    void planTapped(PlanListRouting::Tab tab, int planId);

    bool isDayTabChosen() const;
    Button *daybutton = nullptr;
    Button *weekButton = nullptr;
    QWidget *dayGreenView = nullptr;
    QWidget *weekGreenView = nullptr;
    Button *backButton = nullptr;
    QWidget *backView = nullptr;
    ScrollView *mainScrollview = nullptr;
    PlanDayView *dayView = nullptr;
    PlanWeekView *weekView = nullptr;
    QPointer<nomvaraShowImageView> tipView;

protected:
    void viewDidLoad() override;

private:
    void chooseTab(bool day);
    void pushQuestionnaire();
    void pushDetail(int planId);
    static bool questionnaireAnswered();

    QString m_type = QStringLiteral("0");
};
