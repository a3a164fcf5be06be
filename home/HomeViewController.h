#pragma once

#include "core/ui/JKBaseViewController.h"
#include "home/HomeApi.h"
#include "home/HomeCardRows.h"

#include <QHash>
#include <QJsonObject>
#include <QPointer>

class Button;
class QLabel;
class ScrollView;
class homeHeaderView;

// The home tab: the ring clock of the running phase as the list header and the cards below it.
class HomeViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit HomeViewController(QWidget *parent = nullptr);
    ~HomeViewController() override;

    // A current-plan reply read just before the tab was made (the launch step's): shown as the
    // screen loads, so the clock counts from the first paint. The tab still asks as it appears.
    void setInitialPlan(const PlanEntity &plan);
    // The registry argument that carries it: the reply's data object.
    static constexpr const char *planArgument = "plan";

    void getdata();
    void getWaterData();
    void canclePlain();
    void relodData();
    void backButtonClick();
    void showTipView();
    void showTost();

    homeHeaderView *headerView();
    QLabel *titleL() const { return m_titleL; }
    // The last current-plan reply read (empty before the first).
    const PlanEntity &plan() const { return m_plan; }
    const QJsonObject &waterDict() const { return m_waterDict; }
    const QList<HomeCardRow> &cellArray() const { return m_rows.rows; }
    int headerHeight() const { return m_rows.headerHeight; }
    int foodIndex() const { return m_foodIndex; }
    bool isSwitching() const { return requests().isBusy(HomeApi::switchKey); }
    // The row widget of a cell kind once shown (tests, screen renderer).
    QWidget *cell(const QString &kind) const { return m_cells.value(kind); }
    // Height a row is shown at.
    int rowHeight(int row) const;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    void reloadOnAppear() override;
    void resetForAccount(const QString &previousUid) override;
    void resetForDay() override;

private:
    // The plan could not be asked for (a failure on the way).
    void planFailed();
    void rebuild(const PlanEntity &plan);
    void reloadTable();
    QWidget *makeCell(const QString &kind);
    void configure(const QString &kind, QWidget *cell);
    void phaseButtonTapped(bool timeLeft);
    void push(ViewController *page);
    void applicationStateChanged(Qt::ApplicationState state);
    void reloadAfterGap();
    // Back to what a fresh screen shows: no plan, no water, the first meal, the cards as made.
    void resetAll();
    // The water card back to its contents before any water answer.
    void forgetWater();
    // The cards are made again on the next reload, showing nothing of what they were given.
    void dropCell(const QString &kind);

    QLabel *m_titleL = nullptr;
    Button *m_newPlan = nullptr;
    ScrollView *m_mainTable = nullptr;
    QWidget *m_content = nullptr;
    homeHeaderView *m_headerView = nullptr;
    PlanEntity m_plan;
    QJsonObject m_waterDict;
    bool m_hasWater = false;
    HomeCardRows::Result m_rows;
    int m_foodIndex = 1;
    // The service said that no plan runs (not merely: no answer yet).
    bool m_noPlanRunning = false;
    QHash<QString, QWidget *> m_cells;
    // Monotonic instants: when the application stopped being active (-1 while it is), and when the
    // plan was last asked for.
    qint64 m_inactiveSinceMs = -1;
    qint64 m_planRequestedMs = -1;
    bool m_planFailureSaid = false; // since the service last answered for the plan
};
