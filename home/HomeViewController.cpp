/*
 * Runs the home tab: it asks the service for the plan and the water, keeps the last answers, and
 * lays out the ring header with a column of cards below it. A plan answer passes through rebuild,
 * which updates the header, title and rows, and then reloadTable, which makes, fills and places
 * the cards. Water answers and meal choices go straight to reloadTable. The widgets exist only
 * after viewDidLoad, so code that can run earlier tests m_titleL, m_mainTable or m_content first.
 * Account changes, day changes and returns from the background clear this state or ask for it
 * again.
 */
#include "home/HomeViewController.h"
#include "core/ui/StartupTrace.h"

#include "core/AppNavigator.h"
#include "core/Clock.h"
#include "core/JXDictionaryAccessors.h"
#include "core/JXRequest.h"
#include "core/UserDefaults.h"
#include "core/ui/FoodPlanCard.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "home/HomeApi.h"
#include "home/cards/homeHistogramTableViewCell.h"
#include "home/cards/homeOneTableViewCell.h"
#include "home/cards/userPlanPiGuTableViewCell.h"
#include "home/header/homeHeaderView.h"
#include "home/tips/homeTipOneView.h"
#include "home/tips/homeTipTwoView.h"
#include "platform/services/StoreReviewPrompt.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {
const QString kHistogram = QStringLiteral("homeHistogramTableViewCell");
const QString kWater = QStringLiteral("homeOneTableViewCell");
const QString kFood = QStringLiteral("userPlanFoofTableViewCell");
const QString kPigu = QStringLiteral("userPlanPiGuTableViewCell");
constexpr int kTopBar = 44;

QWidget *keyWindowWidget()
{
    return Window::keyWindow();
}
} // namespace

HomeViewController::HomeViewController(QWidget *parent) : JKBaseViewController(parent)
{
    setObjectName(QStringLiteral("HomeViewController"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#HomeViewController{background:%1;}").arg(Theme::hex(Theme::Colour::PageBackground)));
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &HomeViewController::applicationStateChanged);
    followAccount();
    // The water card shows today's cups.
    followToday();
}

HomeViewController::~HomeViewController() = default;

// Made on the first call and without a parent; viewDidLoad puts it into the scroll content. Its
// callbacks hold a QPointer, so one that fires after the tab is gone does nothing.
homeHeaderView *HomeViewController::headerView()
{
    if (!m_headerView) {
        m_headerView = new homeHeaderView(QRect(0, 0, ScreenMetrics::width(), HomeCardRows::initialHeaderHeight));
        QPointer<HomeViewController> self(this);
        m_headerView->headerBlock = [self](bool timeLeft) {
            if (self)
                self->phaseButtonTapped(timeLeft);
        };
        m_headerView->headerreload = [self] {
            if (!self)
                return;
            self->getdata();
            self->getWaterData();
        };
        m_headerView->headerresumed = [self] {
            if (self)
                self->reloadAfterGap();
        };
    }
    return m_headerView;
}

void HomeViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();

    // A non-null m_titleL also marks the screen as loaded: setInitialPlan, the plan answers and
    // resetAll test it before they call rebuild or decide to keep only the data.
    m_titleL = PlainLabel::make(this, Fonts::semibold(19), Theme::color(Theme::Colour::TextPrimary));
    m_newPlan = new Button(this);
    m_newPlan->setTitle(QStringLiteral("新计划"));
    m_newPlan->setImage(QStringLiteral("home_newplan"));
    m_newPlan->setImageSize(QSize(20, 20));
    m_newPlan->setFont(Fonts::regular(14));
    m_newPlan->setTitleColor(Theme::color(Theme::Colour::TextPrimary));
    m_newPlan->setAccessibleName(QStringLiteral("开始新计划"));
    connect(m_newPlan, &QAbstractButton::clicked, this, &HomeViewController::backButtonClick);

    m_mainTable = new ScrollView(this);
    m_content = m_mainTable->contentWidget();
    headerView()->setParent(m_content);
    m_headerView->show();

    m_foodIndex = 1;
    // A plan is already here when setInitialPlan ran before the screen loaded. Without one,
    // reloadTable only places the header, because there are no rows yet.
    if (m_plan.isEmpty())
        reloadTable();
    else
        rebuild(m_plan);

    if (!UserDefaults::standardUserDefaults().isOn(StoredKey::HomeTipShown))
        showTipView();

    // Passing the tab as the timer's context cancels the call if the tab is destroyed within the
    // two seconds.
    QTimer::singleShot(2000, this, [this] { showTost(); });
}

// Before loading there is no title label for rebuild to write to, so the plan waits in m_plan
// until viewDidLoad shows it.
void HomeViewController::setInitialPlan(const PlanEntity &plan)
{
    if (m_titleL)
        rebuild(plan);
    else
        m_plan = plan;
}

void HomeViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad. The title and the button are made before the table,
    // so this one test covers all three.
    if (!m_mainTable)
        return;
    const int top = ScreenMetrics::statusBarHeight();
    m_titleL->setGeometry(20, top, width() - 140, kTopBar);
    m_newPlan->setGeometry(width() - 100, top + 6, 88, 32);
    m_mainTable->setGeometry(0, top + kTopBar, width(), height() - top - kTopBar);
    // The header and cards are placed by hand at the table's width, so a new width needs a new
    // layout pass.
    reloadTable();
}

void HomeViewController::reloadOnAppear()
{
    relodData();
}

void HomeViewController::relodData()
{
    getWaterData();
    getdata();
}

void HomeViewController::getdata()
{
    // Stamped when the request is sent, not when it is answered, so that reloadAfterGap also
    // counts a request still on its way.
    m_planRequestedMs = Clock::shared().monotonicMs();
    HomeApi::currentPlan(
        this,
        [this](const PlanEntity &plan) {
            StartupTrace::mark("home-reply");
            m_planFailureSaid = false;
            rebuild(plan);
        },
        [this](qint64) {
            // No plan runs for this identifier: the tab shows none rather than the last one.
            m_noPlanRunning = true;
            m_planFailureSaid = false;
            if (m_titleL) {
                // An empty plan does not clear m_noPlanRunning in rebuild, so the flag set above
                // survives. The title has to follow, since rebuild overwrites it with the plan's
                // own.
                rebuild(PlanEntity());
                m_titleL->setText(QStringLiteral("暂无进行中的计划"));
            } else {
                // Drops a plan left by setInitialPlan, which viewDidLoad would otherwise show
                // although the service says none runs.
                m_plan = PlanEntity();
            }
        },
        [this] { planFailed(); });
}

void HomeViewController::planFailed()
{
    // A plan shown before keeps counting on its own; with none shown yet, nothing is known: no
    // phase is claimed and the tab says why.
    if (!m_plan.isEmpty() || !m_titleL)
        return;
    rebuild(PlanEntity());
    m_titleL->setText(QStringLiteral("计划加载失败"));
    // The title keeps saying it; the toast comes once until the service answers again.
    if (!m_planFailureSaid)
        HomeApi::showLoadFailed();
    // Cleared by either kind of service answer and by resetAll, so a run of failures gives one
    // toast.
    m_planFailureSaid = true;
}

void HomeViewController::resetForAccount(const QString &)
{
    // Nothing shown belongs to the new identifier: the header height, the rows, the meal lists and
    // the cards go back to a fresh screen's, and a switch on its way is over.
    resetAll();
}

void HomeViewController::resetForDay()
{
    // Yesterday's cups are not today's.
    forgetWater();
    // Makes the water card again. It stays as made until the next water answer, because m_hasWater
    // is now false.
    reloadTable();
}

void HomeViewController::resetAll()
{
    m_noPlanRunning = false;
    m_planFailureSaid = false;
    // With -1, reloadAfterGap does not count a request made for the former account as a recent
    // one.
    m_planRequestedMs = -1;
    m_plan = PlanEntity();
    // Has to come before the rebuild below, which hands the current header height and meal lists
    // to HomeCardRows::build as the starting values. Otherwise the former account's would carry
    // over.
    m_rows = HomeCardRows::Result();
    m_foodIndex = 1;
    forgetWater();
    // keys() returns a copy, so dropCell can remove entries from m_cells during the loop.
    for (const QString &kind : m_cells.keys())
        dropCell(kind);
    // The rows of no plan, from the first header height and empty meal lists.
    if (m_titleL)
        rebuild(PlanEntity());
}

// The card is dropped as well as the data: configure passes nothing to it while m_hasWater is
// false, so a kept card would go on showing the old cups.
void HomeViewController::forgetWater()
{
    m_waterDict = QJsonObject();
    m_hasWater = false;
    dropCell(kWater);
}

void HomeViewController::dropCell(const QString &kind)
{
    // Later: a card may be the one whose callback led here.
    if (QWidget *cell = m_cells.take(kind)) {
        // Deletion waits for the event loop, so the card is hidden at once. It has already left
        // m_cells, and the next makeCell builds a fresh one.
        cell->hide();
        cell->deleteLater();
    }
}

// Measures how long the application was away. Only the first change away from active is stamped:
// inactive at 1000 ms, hidden at 1500 and active at 9000 counts as 8000 ms, not 7500. An active
// state with no stamp before it does nothing.
void HomeViewController::applicationStateChanged(Qt::ApplicationState state)
{
    const qint64 now = Clock::shared().monotonicMs();
    if (state != Qt::ApplicationActive) {
        if (m_inactiveSinceMs < 0)
            m_inactiveSinceMs = now;
        return;
    }
    const qint64 since = m_inactiveSinceMs;
    m_inactiveSinceMs = -1;
    if (since >= 0 && now - since >= homeHeaderView::resumeGapMs)
        reloadAfterGap();
}

void HomeViewController::reloadAfterGap()
{
    // The ring counts on by itself, but the phase may have moved on while nobody watched. A hidden
    // tab asks again when it appears; the sleep seen by the ring and the return of the application
    // after it are one gap, so a plan asked for moments ago is enough.
    if (!isVisible())
        return;
    // A plan asked for at 10000 ms blocks a reload at 14999 but not at 15000. A negative stamp
    // means no request to count, so the reload goes ahead.
    if (m_planRequestedMs >= 0 && Clock::shared().monotonicMs() - m_planRequestedMs < 5000)
        return;
    // The cups may have changed too (on another device, or the day turned).
    relodData();
}

// The callback runs only for an accepted answer, so after a failed read the card keeps the cups it
// had.
void HomeViewController::getWaterData()
{
    HomeApi::waterInfo(this, [this](const WaterDay &water) {
        m_waterDict = water.data;
        m_hasWater = true;
        reloadTable();
    });
}

// Asks the service to switch the phase. A switch that did not happen leaves the screen alone, as
// HomeApi has already told the user. Only a confirmed switch is reported to the header; that one
// and an uncertain one both read the plan and the water again.
void HomeViewController::canclePlain()
{
    // One switch at a time (the request's own option): a second tap while the first is on its way
    // would switch back.
    HomeApi::switchPhase(this, [this](HomeApi::SwitchOutcome outcome) {
        if (outcome == HomeApi::SwitchOutcome::NotSwitched)
            return;
        if (outcome == HomeApi::SwitchOutcome::Switched)
            headerView()->phaseSwitched();
        // After a switch that may have happened, what the service holds now is shown rather than
        // the old phase, so a retry does not switch back unseen.
        getdata();
        getWaterData();
    });
}

// With time left in the phase the user is asked first; once it has run out the switch is sent
// directly. While a switch is on its way the tap is ignored, so no question appears either.
void HomeViewController::phaseButtonTapped(bool timeLeft)
{
    if (isSwitching())
        return;
    if (!timeLeft) {
        canclePlain();
        return;
    }
    // Chooses only the wording of the question. The request names no phase, so the service decides
    // which way it switches.
    const bool fasting = m_plan.isFasting();
    QPointer<HomeViewController> self(this);
    Alert::show(QStringLiteral("小提示"),
                fasting ? QStringLiteral("当前正在断食中，确定开始进食吗？")
                        : QStringLiteral("当前正在进食中，确定开始断食吗？"),
                QList<Alert::Action>{{QStringLiteral("确定"),
                                      Alert::Style::Default,
                                      [self] {
                                          if (self)
                                              self->canclePlain();
                                      },
                                      {}},
                                     {QStringLiteral("取消"), Alert::Style::Cancel, {}, {}}});
}

// Both ways end in the same navigator call; they differ only in the question asked first. The
// question also appears while no answer has come yet, because m_noPlanRunning is set only by the
// service's own word.
void HomeViewController::backButtonClick()
{
    // Nothing to end when the service said no plan runs.
    if (m_noPlanRunning) {
        if (AppNavigator *nav = AppNavigator::shared())
            nav->goplaneListViewandType(QStringLiteral("1"));
        return;
    }
    Alert::show(QStringLiteral("小提示"), QStringLiteral("当前有计划正在进行，确定结束并开始新的计划吗"),
                QList<Alert::Action>{{QStringLiteral("确定"),
                                      Alert::Style::Default,
                                      [] {
                                          if (AppNavigator *nav = AppNavigator::shared())
                                              nav->goplaneListViewandType(QStringLiteral("1"));
                                      },
                                      {}},
                                     {QStringLiteral("取消"), Alert::Style::Cancel, {}, {}}});
}

// Shows two notes in turn: the first one's callback opens the second. The stored flag is set as
// soon as the first is up, so leaving the application halfway does not bring the notes back at the
// next start.
void HomeViewController::showTipView()
{
    QWidget *window = keyWindowWidget();
    const QRect bounds = window ? window->rect() : QRect(QPoint(), ScreenMetrics::size());
    auto *one = new homeTipOneView(bounds, window);
    UserDefaults::standardUserDefaults().setOn(StoredKey::HomeTipShown);
    QPointer<HomeViewController> self(this);
    one->oneTipViewBlcok = [self] {
        QWidget *w = keyWindowWidget();
        // The window is looked up again, since it may have changed size or gone away while the
        // first note was open.
        const QRect frame = w ? w->rect() : QRect(QPoint(), ScreenMetrics::size());
        // The note points at the phase button where this plan's layout put it.
        Button *button = self && w ? self->headerView()->nomvaraeButton() : nullptr;
        // The button's corner is mapped to window coordinates because the note is laid over the
        // window. With no button visible there, the note is made without a target.
        auto *two = button && button->isVisibleTo(w)
                        ? new homeTipTwoView(frame, QRectF(button->mapTo(w, QPoint()), QSizeF(button->size())), w)
                        : new homeTipTwoView(frame, w);
        two->twoTipViewBlcok = [] {};
        two->show();
        two->raise();
    };
    one->show();
    one->raise();
}

void HomeViewController::showTost()
{
    StoreReviewPrompt::shared().requestReview();
}

// The one way a plan gets onto the screen, and it needs the title label to exist. m_plan and
// m_rows are both stored before reloadTable, because configure reads the two together.
void HomeViewController::rebuild(const PlanEntity &plan)
{
    // An empty plan is no plan (none runs, or the account changed): the ring shows no phase.
    if (plan.isEmpty())
        headerView()->showNoPlan();
    else
        headerView()->setDict(plan);
    m_titleL->setText(plan.title());
    m_plan = plan;
    if (!plan.isEmpty())
        m_noPlanRunning = false;
    // The old rows serve as the starting point, so the header height sticks: after plan "17" set
    // 350, a reply with neither that id nor mod "2" keeps 350.
    m_rows = HomeCardRows::build(plan, m_rows.headerHeight, &m_rows);
    reloadTable();
}

int HomeViewController::rowHeight(int row) const
{
    if (row < 0 || row >= m_rows.rows.size())
        return 0;
    const HomeCardRow &r = m_rows.rows.at(row);
    // The food row ignores its height text, since the height depends on the chosen meal: two foods
    // give 340, whatever the row says.
    if (r.cell == kFood)
        return HomeCardRows::foodRowHeight(m_rows, m_foodIndex);
    return r.height.toInt();
}

// Returns the single widget kept for a card kind, making it on first use. This relies on a kind
// occurring at most once in the rows, which HomeCardRows::build keeps to. An unknown kind gives
// null, and reloadTable skips that row.
QWidget *HomeViewController::makeCell(const QString &kind)
{
    QWidget *cell = m_cells.value(kind);
    if (cell)
        return cell;
    QPointer<HomeViewController> self(this);
    if (kind == kWater) {
        auto *c = new homeOneTableViewCell(m_content);
        c->weightSetButtonBlock = [self] {
            if (!self)
                return;
            // Opens on the weight the card shows, so an untouched save keeps it.
            const QVariantMap args{{QStringLiteral("weight"), stringForKey(self->m_waterDict, "current_weight")}};
            QWidget *sheet =
                ScreenRegistry::shared().createView(ScreenNames::homeEditWeightView, keyWindowWidget(), args, [self] {
                    if (self)
                        self->relodData();
                });
            if (sheet) {
                sheet->show();
                sheet->raise();
            }
        };
        c->waterReloadBlock = [self] {
            if (self)
                self->relodData();
        };
        c->watergoVCBlock = [self] {
            if (self)
                self->push(ScreenRegistry::shared().create(ScreenNames::recordWaterViewController));
        };
        c->oneCellBlock = [self] {
            if (!self)
                return;
            // The status is read from m_plan at the tap, not when the card was made, so the page
            // opens with the latest reply.
            self->push(ScreenRegistry::shared().create(
                ScreenNames::BloodSugarViewController,
                {{QStringLiteral("dict"), self->m_plan.bloodGlucoseStatus().toVariantMap()}}));
        };
        cell = c;
    } else if (kind == kHistogram) {
        cell = new homeHistogramTableViewCell(m_content);
    } else if (kind == kPigu) {
        auto *c = new userPlanPiGuTableViewCell(m_content);
        c->pigubuttonBlock = [self] {
            if (self)
                self->push(ScreenRegistry::shared().create(ScreenNames::PiguTipViewController));
        };
        cell = c;
    } else if (kind == kFood) {
        // The food card comes from the registry, and the cast gives null when there is none or it
        // is another type. Nothing is stored then, so the next reload tries again.
        auto *c = qobject_cast<FoodPlanCard *>(
            ScreenRegistry::shared().createView(ScreenNames::userPlanFoofTableViewCell, m_content));
        if (!c)
            return nullptr;
        c->setUserPlanFoofTableViewCellbuttonBlock([self](int meal) {
            if (!self)
                return;
            // A new meal changes both the contents and the height of the food row, so everything
            // below it has to be placed again.
            self->m_foodIndex = meal;
            self->reloadTable();
        });
        c->setUserPlanFoofTableViewCellMoreButtonBlock([self] {
            if (self)
                self->push(ScreenRegistry::shared().create(ScreenNames::TheRecipeViewController));
        });
        cell = c;
    } else {
        return nullptr;
    }
    m_cells.insert(kind, cell);
    return cell;
}

// Fills a card from the current state. The static casts hold because makeCell stores exactly that
// class under each kind; the two have to be changed together.
void HomeViewController::configure(const QString &kind, QWidget *cell)
{
    if (kind == kWater) {
        auto *c = static_cast<homeOneTableViewCell *>(cell);
        const QJsonObject status = m_plan.bloodGlucoseStatus();
        c->hideenView()->setVisible(!status.isEmpty());
        if (!status.isEmpty())
            c->sethidenData(status);
        if (m_hasWater)
            c->setdict(m_waterDict);
    } else if (kind == kHistogram) {
        static_cast<homeHistogramTableViewCell *>(cell)->setdict(m_plan);
    } else if (kind == kPigu) {
        static_cast<userPlanPiGuTableViewCell *>(cell)->setArray(m_plan.fastingPlan());
    } else if (kind == kFood) {
        auto *c = static_cast<FoodPlanCard *>(cell);
        if (m_foodIndex < 1 || m_foodIndex > 3)
            return;
        c->selectMeal(m_foodIndex);
        c->setArray(HomeCardRows::mealList(m_rows, m_foodIndex));
        c->typeSubLabel()->setText(HomeCardRows::foodSubtitle(m_plan, m_foodIndex));
    }
}

// Places the header and stacks the cards under it. With a header of 280, a histogram row of 270
// puts the water card at 550; its 246 puts a food card at 796, and three foods (410) end at 1206,
// so the content is 1222 high. Before viewDidLoad there is no content widget and the call does
// nothing.
void HomeViewController::reloadTable()
{
    if (!m_content)
        return;
    const int w = m_mainTable->width() > 0 ? m_mainTable->width() : ScreenMetrics::width();
    m_headerView->setGeometry(0, 0, w, m_rows.headerHeight);
    int y = m_rows.headerHeight;
    QSet<QWidget *> shown;
    for (int i = 0; i < m_rows.rows.size(); ++i) {
        const QString &kind = m_rows.rows.at(i).cell;
        QWidget *cell = makeCell(kind);
        if (!cell)
            continue;
        configure(kind, cell);
        const int h = rowHeight(i);
        cell->setGeometry(0, y, w, h);
        cell->setVisible(h > 0);
        shown.insert(cell);
        y += h;
    }
    // Cards whose kind is not in the current rows stay cached for later but must be hidden, or
    // they would remain at their old place among the others.
    for (QWidget *cell : std::as_const(m_cells))
        if (!shown.contains(cell))
            cell->hide();
    m_mainTable->setContentSize(QSize(0, y + 16));
}

// Takes over the page: it is pushed, or deleted when the tab has no navigation controller. Null is
// accepted, so callers can pass on what the registry returned without a test.
void HomeViewController::push(ViewController *page)
{
    if (!page)
        return;
    if (NavigationController *nav = navigationController()) {
        page->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(page, true);
    } else {
        page->deleteLater();
    }
}
