/*
 * Runs the plan page: each appearance requests the plan detail, the reply becomes a header and a
 * stack of rows, and the start button sends what those rows last wrote. applyPlanDetail is the
 * centre: it stores the reply, decides whether the user's earlier picks still hold, and rebuilds
 * the rows. While rebuilding, makeCell puts the picks back and fills m_startState, which
 * gobuttonclick reads. The widgets are made in viewDidLoad, so the methods that touch them need it
 * to have run.
 */
#include "plan/detail/UserPlanViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/AppNavigator.h"
#include "core/JXDictionaryAccessors.h"
#include "core/ui/HUDToast.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "plan/PlanApi.h"
#include "plan/detail/PlanButton.h"
#include "plan/detail/userPlaineatTimeTableViewCell.h"
#include "plan/detail/userPlanDayTableViewCell.h"
#include "plan/detail/userPlanEatTableViewCell.h"
#include "plan/detail/userPlanHeaderView.h"
#include "plan/detail/userPlanTargetCellTableViewCell.h"
#include "plan/detail/userPlanTargetSelfTableViewCell.h"
#include "plan/detail/userPlanTargetTimeTableViewCell.h"
#include "plan/detail/userPlanTargetWeekTableViewCell.h"
#include "plan/detail/userPlanTimeWeekTableViewCell.h"
#include "plan/food/userPlanFoofTableViewCell.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Theme.h"

#include <QLabel>

namespace {

// Covers the start button's 14 above, its height of 46 and 12 below; layoutTable reserves the same
// space under the last row.
constexpr int kBottomBarContent = 72;

} // namespace

UserPlanViewController::UserPlanViewController(QWidget *parent) : JKBaseViewController(parent) {}

UserPlanViewController::~UserPlanViewController() = default;

void UserPlanViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Theme::color(Theme::Colour::PageBackground));

    m_mainTable = new ScrollView(this);
    m_mainTable->setShowsIndicators(false);
    m_tableContent = m_mainTable->contentWidget();
    m_headerView = new userPlanHeaderView(m_tableContent);
    m_headerView->setHeaderButtonBlock([this](bool expanded) { headerExpanded(expanded); });
    connect(m_mainTable, &ScrollView::didScroll, this,
            [this](const QPoint &offset) { scrollViewDidScroll(offset.y()); });
    // No rows exist yet, so this sizes the content for the header and the space behind the start
    // bar.
    layoutTable();

    // The page's own top bar: the status-bar strip and the bar with the back button.
    const int status = ScreenMetrics::statusBarHeight();
    m_hideenVie = new QWidget(this);
    m_hideenVie->setGeometry(0, 0, ScreenMetrics::width(), status);
    m_navView = new QWidget(this);
    m_navView->setGeometry(0, status, ScreenMetrics::width(), 44);
    for (QWidget *strip : {m_hideenVie, m_navView})
        strip->setAttribute(Qt::WA_StyledBackground, true);
    auto *back = new PlanButton(QString(), PlanButton::Look::Icon, m_navView);
    back->setIconImage(QStringLiteral("plan_back"), 24, QStringLiteral("返回"));
    back->setGeometry(6, 2, 40, 40);
    back->setStyleSheet(
        QStringLiteral("QPushButton { background: rgba(255,255,255,0.85); border: none; border-radius: 20px; }"));
    connect(back, &PlanButton::clicked, this, &UserPlanViewController::backAction);
    m_navTitle = PlainLabel::make(m_navView, Fonts::medium(17), Theme::color(Theme::Colour::TextDark));
    m_navTitle->setAlignment(Qt::AlignCenter);
    m_navTitle->setGeometry(60, 0, ScreenMetrics::width() - 120, 44);
    // Has to follow the creation of both strips and the title, since paintTopBar touches all
    // three.
    paintTopBar(false);

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("startBar"));
    m_bottomBar->setAttribute(Qt::WA_StyledBackground, true);
    m_bottomBar->setStyleSheet(QStringLiteral("#startBar { background: %1; border-top: 1px solid %2; }")
                                   .arg(Theme::hex(Theme::Colour::White), Theme::hex(Theme::Colour::Separator)));
    m_startButton = new PlanButton(QStringLiteral("开始计划"), PlanButton::Look::Filled, m_bottomBar);
    m_startButton->setFont(Fonts::medium(17));
    // Nothing to start until the reply has named the plan.
    m_startButton->setEnabled(false);
    connect(m_startButton, &PlanButton::clicked, this, &UserPlanViewController::gobuttonclick);
}

void UserPlanViewController::viewWillAppear(bool animated)
{
    JKBaseViewController::viewWillAppear(animated);
    Getdata();
}

void UserPlanViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    // The table is null until viewDidLoad, so an earlier resize has nothing to place.
    if (!m_mainTable)
        return;
    m_mainTable->setGeometry(rect());
    const int barHeight = kBottomBarContent + ScreenMetrics::bottomInset();
    m_bottomBar->setGeometry(0, height() - barHeight, width(), barHeight);
    m_startButton->setGeometry(20, 14, width() - 40, 46);
    // The table fills the whole page, so the strips and the start bar must be lifted above it to
    // stay visible and clickable.
    m_hideenVie->raise();
    m_navView->raise();
    m_bottomBar->raise();
    layoutNote();
}

void UserPlanViewController::Getdata()
{
    PlanApi::planDetail(
        m_ids, this, [this](const PlanDetail &detail) { applyPlanDetail(detail); }, [this] { detailFailed(); });
}

void UserPlanViewController::detailFailed()
{
    // A plan shown before stays; a page that never had one says why it is empty.
    if (!m_detail.data().isEmpty())
        return;
    // The note and its button are made on the first failure and reused; applyPlanDetail only hides
    // them.
    if (!m_loadFailed) {
        m_loadFailed = PlainLabel::make(this, Fonts::regular(15), Theme::color(Theme::Colour::TextSecondary),
                                        QStringLiteral("计划加载失败，请稍后重试"), Qt::AlignCenter);
        m_reload = new PlanButton(QStringLiteral("重新加载"), PlanButton::Look::Outline, this);
        m_reload->setFont(Fonts::medium(15));
        connect(m_reload, &PlanButton::clicked, this, &UserPlanViewController::Getdata);
    }
    // Resizes before the first failure skipped these widgets, so they are placed now, before they
    // are shown.
    layoutNote();
    m_loadFailed->show();
    m_reload->show();
    m_loadFailed->raise();
    m_reload->raise();
}

void UserPlanViewController::layoutNote()
{
    // The note and the reload button are created together, so this one check covers both.
    if (!m_loadFailed)
        return;
    const int w = width() > 0 ? width() : ScreenMetrics::width();
    // Below the (empty) header card, clear of its lines.
    const int top = m_mainTable->y() + m_headerView->height() + 24;
    m_loadFailed->setGeometry(0, top, w, 24);
    // Centred: on a page 360 wide the button starts at (360 - 120) / 2 = 120. Its top is 40 below
    // the note's, leaving 16 under the 24-high text.
    m_reload->setGeometry((w - 120) / 2, top + 40, 120, 36);
}

void UserPlanViewController::applyPlanDetail(const PlanDetail &detail)
{
    // A caller may apply a detail before the page has been shown, and the lines below use widgets
    // that viewDidLoad creates.
    loadViewIfNeeded();
    if (m_loadFailed) {
        m_loadFailed->hide();
        m_reload->hide();
    }
    m_detail = detail;
    m_planId = detail.planId();
    // A reply without a plan id turns the button off again, even if an earlier reply had turned it
    // on.
    m_startButton->setEnabled(!m_planId.isEmpty());

    QJsonObject headerDict;
    headerDict.insert(QStringLiteral("detail_info"), detail.detailInfo());
    headerDict.insert(QStringLiteral("experts_comment"), detail.expertsComment());
    m_headerView->setDict(headerDict);
    m_navTitle->setText(stringForKey(detail.detailInfo(), QStringLiteral("title")));

    const QJsonObject basis{{QStringLiteral("goal"), detail.goal()},
                            {QStringLiteral("dietary_setting"), detail.dietarySetting()}};
    // Compared by content, so a repeated reply with the same goal and dietary setting keeps the
    // picks. If the user chose 16 hours and the goal then changes, the value goes back to 12 and
    // the picked window is dropped. This must happen before reloadRows, because makeCell reads
    // both picks.
    if (basis != m_pickBasis) {
        m_goalHours = 12;
        m_pickedWindow.reset();
        m_pickBasis = basis;
    }

    m_heightArray = detail.rows();
    // The food card reads m_meals while the rows are rebuilt, so the meals are updated first.
    detail.updateMeals(m_meals);
    reloadRows();
}

void UserPlanViewController::reloadRows()
{
    // Old rows may be the sender of the call that led here: hide now, delete later.
    for (const QPointer<QWidget> &row : std::as_const(m_rows)) {
        // The list holds QPointers, so a row that has already been destroyed reads as null and is
        // skipped.
        if (row) {
            row->hide();
            row->deleteLater();
        }
    }
    m_rows.clear();
    // One widget is appended for each entry, in the same order, because layoutTable pairs m_rows
    // and m_heightArray by index.
    for (const PlanRow &row : std::as_const(m_heightArray)) {
        QWidget *cell = makeCell(row);
        // The height from the row data replaces the one fixed by the cell's constructor;
        // layoutTable places the row with the same number.
        cell->setFixedHeight(row.heightValue());
        // Qt leaves a child hidden when it is added to a parent that is already visible, so each
        // new row is shown explicitly.
        cell->show();
        m_rows.append(cell);
    }
    layoutTable();
}

// Stacks from the header down: with a header of 200 and rows of 334 and 373, the rows start at 200
// and 534 and end at 907, before the space for the start bar is added. It runs again whenever the
// rows or the header's height change.
void UserPlanViewController::layoutTable()
{
    const int w = ScreenMetrics::width();
    int y = m_headerView->height();
    for (int i = 0; i < m_rows.size() && i < m_heightArray.size(); ++i) {
        // A row that has been destroyed takes no space, so the next one moves up.
        if (!m_rows[i])
            continue;
        m_rows[i]->setGeometry(0, y, w, m_heightArray[i].heightValue());
        y += m_heightArray[i].heightValue();
    }
    // Room below the last row for the start bar.
    y += kBottomBarContent + ScreenMetrics::bottomInset() + 8;
    m_mainTable->setContentSize(QSize(0, y));
}

QWidget *UserPlanViewController::makeCell(const PlanRow &row)
{
    // The start state is written here once per rebuild, in row order, from what each row shows.
    if (row.cell == PlanDetail::kTargetTime) {
        auto *cell = new userPlanTargetTimeTableViewCell(m_tableContent);
        cell->setdict(row.model);
        cell->setTimeIndex(m_goalHours);
        // The hours are read back from the cell, so the start state matches what the cell holds
        // after the restore.
        m_startState.writeGoalHours(cell->timeIndex());
        cell->setUserPlanTargetTimeTableViewCellBlock([this](int hours) {
            m_goalHours = hours;
            m_startState.writeGoalHours(hours);
        });
        return cell;
    }
    if (row.cell == PlanDetail::kEat || row.cell == PlanDetail::kEatTime) {
        EatingWindowCell *cell = nullptr;
        // Both eating-window kinds report here. The pick is stored twice: m_pickedWindow outlives
        // the row for the next rebuild, and m_startState is what the start button sends.
        const auto report = [this](const QString &start, const QString &end, const QString &hours) {
            m_pickedWindow = PickedWindow{start, end, hours};
            m_startState.writeEatingWindow(start, end, hours);
        };
        if (row.cell == PlanDetail::kEat) {
            auto *eat = new userPlanEatTableViewCell(m_tableContent);
            eat->setUserPlanEatTableViewCellBlock(report);
            cell = eat;
        } else {
            auto *eat = new userPlaineatTimeTableViewCell(m_tableContent);
            eat->setUserPlaineatTimeTableViewCellBlock(report);
            cell = eat;
        }
        cell->setdict(row.model);
        // Applied after setdict, so the user's own window has the last word over the row's data.
        if (m_pickedWindow)
            cell->restoreWindow(m_pickedWindow->start, m_pickedWindow->end, m_pickedWindow->length);
        // Written even if the user never touches the row, so pressing start sends the window on
        // display.
        m_startState.writeEatingWindow(cell->window().startText(), cell->window().endText(),
                                       cell->window().lengthText());
        return cell;
    }
    if (row.cell == PlanDetail::kTargetSelf) {
        auto *cell = new userPlanTargetSelfTableViewCell(m_tableContent);
        cell->setdict(row.model);
        // A tap here starts the plan at once, bypassing m_startState and the start button. Tag 10
        // sends type "1", any other tag "2", and the times and duration go out empty.
        cell->setUserPlanTargetSelfTableViewCellblock([this](int tag) {
            createPlainwithtype(tag == 10 ? QStringLiteral("1") : QStringLiteral("2"), {}, {}, QStringLiteral("0"), {});
        });
        return cell;
    }
    if (row.cell == PlanDetail::kFood) {
        auto *card = new userPlanFoofTableViewCell(m_tableContent);
        // The chosen meal is kept by the page, so a rebuilt card opens on the same one.
        card->selectMeal(m_foodIndex);
        fillFoodCard(card);
        // Only the card changes with the meal: the other rows keep what the user set.
        card->setUserPlanFoofTableViewCellbuttonBlock([this, card](int meal) {
            // The index has to change first, because fillFoodCard picks both the list and the
            // energy through it.
            foodMealChosen(meal);
            fillFoodCard(card);
        });
        card->setUserPlanFoofTableViewCellMoreButtonBlock([this] { openMealChoice(); });
        m_foodCard = card;
        return card;
    }

    // The remaining kinds need only their data. A name that matches none of the tests ends as the
    // daily-goals row, so a widget is always returned and the two lists stay in step.
    PlanRowCell *cell = nullptr;
    if (row.cell == PlanDetail::kTargetCell)
        cell = new userPlanTargetCellTableViewCell(m_tableContent);
    else if (row.cell == PlanDetail::kTimeWeek)
        cell = new userPlanTimeWeekTableViewCell(m_tableContent);
    else if (row.cell == PlanDetail::kTargetWeek)
        cell = new userPlanTargetWeekTableViewCell(m_tableContent);
    else
        cell = new userPlanDayTableViewCell(m_tableContent);
    cell->setdict(row.model);
    return cell;
}

QList<QWidget *> UserPlanViewController::rowWidgets() const
{
    QList<QWidget *> rows;
    for (const QPointer<QWidget> &row : m_rows) {
        if (row)
            rows.append(row);
    }
    return rows;
}

userPlanFoofTableViewCell *UserPlanViewController::foodCard() const
{
    return m_foodCard;
}

QJsonArray UserPlanViewController::currentMealList() const
{
    // Index 1, the initial value, and any number other than 2 or 3 give breakfast.
    switch (m_foodIndex) {
    case 2:
        return m_meals.lunch;
    case 3:
        return m_meals.dinner;
    default:
        return m_meals.breakfast;
    }
}

void UserPlanViewController::foodMealChosen(int meal)
{
    m_foodIndex = meal;
}

void UserPlanViewController::fillFoodCard(userPlanFoofTableViewCell *card)
{
    card->setArray(currentMealList());
    // The energy goes by the meal's position in diet_plan, as the service lists them.
    card->typeSubLabel()->setText(QStringLiteral("推荐摄入%1千卡").arg(m_detail.mealEnergyAt(m_foodIndex)));
}

void UserPlanViewController::openMealChoice()
{
    // Without a navigation controller, or if the registry makes no page, the tap does nothing.
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    if (ViewController *page = ScreenRegistry::shared().create(ScreenNames::TheRecipeViewController))
        nav->pushViewController(page, true);
}

void UserPlanViewController::headerExpanded(bool expanded)
{
    // The header takes its new height first, because layoutTable starts the rows at that height.
    m_headerView->resize(ScreenMetrics::width(), userPlanHeaderView::heightFor(expanded));
    layoutTable();
}

// Reached from the start button with the values the rows wrote, and from the self-goal row with
// only a type. It works from its arguments alone, apart from the plan id and m_types; without a
// plan id nothing is sent.
void UserPlanViewController::createPlainwithtype(const QString &type, const QString &startTime, const QString &endTime,
                                                 const QString &user_act, const QString &houre)
{
    Q_UNUSED(user_act)
    // One start at a time (the request's own option).
    if (m_planId.isEmpty())
        return;
    const JXParameters form = addPlanningForm(m_planId, type, startTime, endTime, houre, m_types);
    PlanApi::startPlan(
        form, this,
        [] {
            if (AppNavigator *navigator = AppNavigator::shared())
                navigator->gohome();
        },
        [](const QString &why) {
            // The page stays as it was, so the user can try again.
            HUDToast::showError(why);
        });
}

void UserPlanViewController::gobuttonclick()
{
    // After a goal of 16 hours this passes type "1", two empty times and "16"; after an eating
    // window it passes an empty type with the window's start, end and length.
    createPlainwithtype(m_startState.type, m_startState.startTime, m_startState.endTime, QStringLiteral("0"),
                        m_startState.hourtime);
}

void UserPlanViewController::backAction()
{
    // Goes to the bottom of the navigation stack, not just one page back.
    if (NavigationController *nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}

void UserPlanViewController::scrollViewDidScroll(qreal offset)
{
    // A negative offset, from pulling past the top, matches neither branch, so the bar keeps its
    // present look.
    if (offset > 0)
        paintTopBar(true);
    else if (offset == 0)
        paintTopBar(false);
}

void UserPlanViewController::paintTopBar(bool white)
{
    const QString style = white ? QStringLiteral("background: %1;").arg(Theme::hex(Theme::Colour::White))
                                : QStringLiteral("background: transparent;");
    // The style has no selector, so it also applies to widgets inside the strip; the back button
    // keeps its round background through its own style sheet. When transparent, the strip lets the
    // header behind it show through.
    m_navView->setStyleSheet(style);
    m_hideenVie->setStyleSheet(style);
    m_navView->setProperty("painted", white);
    m_navTitle->setVisible(white);
}
