#pragma once

#include "core/JXResponseModel.h"
#include "core/ui/JKBaseViewController.h"
#include "plan/PlanApi.h"
#include "plan/detail/PlanDetail.h"
#include "plan/detail/PlanStartState.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <optional>

class PlanButton;
class QLabel;
class ScrollView;
class userPlanFoofTableViewCell;
class userPlanHeaderView;

// The plan detail page: header, the rows built from the plan detail reply, and the start button
// that creates the plan and makes the main tab screen the root.
class UserPlanViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit UserPlanViewController(QWidget *parent = nullptr);
    ~UserPlanViewController() override;

    QString ids() const { return m_ids; }
    void setIds(const QString &ids) { m_ids = ids; }
    QString types() const { return m_types; }
    void setTypes(const QString &types) { m_types = types; }

    void Getdata();
    // Sends the start request; the fourth text is not read (user_act always comes from types).
    void createPlainwithtype(const QString &type, const QString &startTime, const QString &endTime,
                             const QString &user_act, const QString &houre);
    void backAction();
    void gobuttonclick();
    // Recolours the top bar for the table's vertical offset.
    void scrollViewDidScroll(qreal offset);

    // State the page keeps (read by tests and the screen renderer).
    QString plan_id() const { return m_planId; }
    const PlanStartState &startState() const { return m_startState; }
    const QList<PlanRow> &heightArray() const { return m_heightArray; }
    QList<QWidget *> rowWidgets() const;
    int foodIndex() const { return m_foodIndex; }
    userPlanFoofTableViewCell *foodCard() const;
    userPlanHeaderView *headerView() const { return m_headerView; }
    ScrollView *mainTable() const { return m_mainTable; }
    QWidget *navView() const { return m_navView; }
    PlanButton *startButton() const { return m_startButton; }
    // Shown while no detail has ever loaded and the last ask failed, with a way to ask again.
    QLabel *loadFailedNote() const { return m_loadFailed; }
    PlanButton *reloadButton() const { return m_reload; }
    // A start request is on its way; the start button does nothing meanwhile.
    bool isStarting() const { return requests().isBusy(PlanApi::startKey); }
    const QJsonObject &dataDict() const { return m_detail.data(); }
    // Shows a plan detail as if its reply had just arrived.
    void applyPlanDetail(const PlanDetail &detail);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadRows();
    // Stacks the header and the rows and sizes the scrollable content.
    void layoutTable();
    QWidget *makeCell(const PlanRow &row);
    void headerExpanded(bool expanded);
    void foodMealChosen(int meal);
    void openMealChoice();
    QJsonArray currentMealList() const;
    // Shows the chosen meal on the food-plan card.
    void fillFoodCard(userPlanFoofTableViewCell *card);
    void paintTopBar(bool white);
    void detailFailed();
    void layoutNote();

    QString m_ids;
    QString m_types;
    QString m_planId;
    PlanDetail m_detail;
    QList<PlanRow> m_heightArray;
    PlanStartState m_startState;
    PlanDetail::Meals m_meals;
    int m_foodIndex = 1;
    // What the user set in the goal-hours and eating-window rows survives rebuilds of the rows
    // (every appearance asks again) until a reply brings another goal or eating window.
    int m_goalHours = 12;
    struct PickedWindow
    {
        QString start;
        QString end;
        QString length;
    };
    std::optional<PickedWindow> m_pickedWindow;
    QJsonObject m_pickBasis; // goal and dietary_setting of the reply the picks were made on

    ScrollView *m_mainTable = nullptr;
    QWidget *m_tableContent = nullptr;
    userPlanHeaderView *m_headerView = nullptr;
    QList<QPointer<QWidget>> m_rows;
    QPointer<userPlanFoofTableViewCell> m_foodCard;
    QWidget *m_navView = nullptr;
    QWidget *m_hideenVie = nullptr;
    QLabel *m_navTitle = nullptr;
    QWidget *m_bottomBar = nullptr;
    PlanButton *m_startButton = nullptr;
    QLabel *m_loadFailed = nullptr;
    PlanButton *m_reload = nullptr;
};
