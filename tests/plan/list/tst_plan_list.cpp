/*
 * Drives the plan list screen in a window and checks where taps lead: to a plan's detail page, to
 * the questionnaire, or home. openList puts a new list inside a navigation controller and makes
 * that the window's root; top then tells which page ended up in front. The tests share the window,
 * the controller pointer and the stored defaults, which init and cleanup reset around each run.
 * Flags that steer a test have to be stored before openList, since the tip overlay is decided by
 * the time it returns. Further tests cover the tip, the tabs, the header's tap areas and the card
 * layout.
 */
#include "core/ui/JKBaseNavgationController.h"
#include "plan/detail/PlanButton.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/list/NomvaraViewController.h"
#include "plan/list/PlanCardButton.h"
#include "plan/list/PlanDayView.h"
#include "plan/list/PlanWeekView.h"
#include "plan/list/nomvaraShowImageView.h"
#include "plan/problem/ProblemIdentificationViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TransitionGuard.h"
#include "tests/support/PlanDefaults.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/Taps.h"

#include <QTest>
#include <memory>

class TestPlanList final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { env.stop(); }
    void init();
    void cleanup();

    void planTapRouting_data();
    void planTapRouting();
    void doubleTapOnACardOpensOnePage_data();
    void doubleTapOnACardOpensOnePage();
    void tipOverlayOnlyOnce();
    void doubleClickOnTheTipsCloseOpensNothing();
    void tipGoButtonRouting_data();
    void tipGoButtonRouting();
    void tipGoesWithItsList();
    void backButtonOnlyForTypeOne();
    void headerControlsTakeTheirOwnTaps_data();
    void headerControlsTakeTheirOwnTaps();
    void tabsAndSwipe();
    void everyPlanCardIsTaggedAndFits();

private:
    NomvaraViewController *openList(const QString &type);
    ViewController *top() const;

    ScreenTestEnv env;
    // Belongs to the list opened last: each openList call overwrites it, and cleanup clears it
    // once the window is gone. It is null until a test calls openList.
    JKBaseNavgationController *m_nav = nullptr;
};

void TestPlanList::initTestCase()
{
    // When this fails, Qt Test skips all the test functions, as none can work without the
    // environment.
    QVERIFY(env.start());
    // Detail pages pushed here ask for their plan; any answer will do.
    env.data().setReply("GET", "/api/home/planDetail", FakeReply::envelope(500, QString()));
}

void TestPlanList::init()
{
    // Runs before each data row too, so an ISSUREQ stored by an "answered" row cannot leak into a
    // "not answered" one.
    clearPlanDefaults();
    env.freshWindow();
}

void TestPlanList::cleanup()
{
    // Qt Test calls cleanup even after a failed check, so a screen size set by a test is dropped
    // here and not at the end of that test.
    ScreenMetrics::setScreenSize({});
    env.window.reset();
    m_nav = nullptr;
}

NomvaraViewController *TestPlanList::openList(const QString &type)
{
    auto *list = new NomvaraViewController;
    // The type goes in before the view loads, because the loaded view depends on it: the back
    // button, for one, shows only for type "1".
    list->setType(type);
    m_nav = new JKBaseNavgationController(list);
    env.window->setRootViewController(m_nav);
    // Loading comes after the list has its place in the window, as the tip overlay is laid over
    // that window. On return the buttons, both plan views and any tip are ready for use.
    list->loadViewIfNeeded();
    return list;
}

ViewController *TestPlanList::top() const
{
    // A click may have started a push that is still running; ending it first makes the answer the
    // page that finally shows. Needs an earlier openList call.
    m_nav->finishTransition();
    return m_nav->topViewController();
}

void TestPlanList::planTapRouting_data()
{
    QTest::addColumn<bool>("dayTab");
    QTest::addColumn<int>("planId");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("expectQuestionnaire");

    // Plan 16 on the day tab and 18 on the week tab lead to the questionnaire until ISSUREQ is
    // stored. Plans 12 and 20 stand for those that open their detail page regardless.
    QTest::newRow("day 16, not answered") << true << 16 << false << true;
    QTest::newRow("day 16, answered") << true << 16 << true << false;
    QTest::newRow("day 12, not answered") << true << 12 << false << false;
    QTest::newRow("week 18, not answered") << false << 18 << false << true;
    QTest::newRow("week 18, answered") << false << 18 << true << false;
    QTest::newRow("week 20, not answered") << false << 20 << false << false;
}

void TestPlanList::planTapRouting()
{
    QFETCH(bool, dayTab);
    QFETCH(int, planId);
    QFETCH(bool, answered);
    QFETCH(bool, expectQuestionnaire);

    // Marks the tip as already shown, so no overlay comes up over the cards.
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSHOWTIPIMAGE"));
    if (answered)
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSUREQ"));
    NomvaraViewController *list = openList(QStringLiteral("1"));
    PlanCardButton *card = dayTab ? list->dayView->buttonForPlan(planId) : list->weekView->buttonForPlan(planId);
    QVERIFY(card);
    card->click();

    if (expectQuestionnaire) {
        QVERIFY(qobject_cast<ProblemIdentificationViewController *>(top()));
    } else {
        auto *detail = qobject_cast<UserPlanViewController *>(top());
        QVERIFY(detail);
        // The number on the card reaches the detail page as text: 16 becomes "16".
        QCOMPARE(detail->ids(), QString::number(planId));
        QCOMPARE(detail->types(), QStringLiteral("1")); // the list's own type
    }
}

void TestPlanList::doubleTapOnACardOpensOnePage_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("detail page") << true;
    QTest::newRow("questionnaire first") << false;
}

void TestPlanList::doubleTapOnACardOpensOnePage()
{
    QFETCH(bool, answered);
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSHOWTIPIMAGE"));
    if (answered)
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSUREQ"));
    ScopedAnimations animations;
    NomvaraViewController *list = openList(QStringLiteral("1"));
    env.window->show();
    // The taps below go through the window, so it must be on screen before they are sent.
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    // The list was just put up as the root: the window takes taps once its moment is over.
    QTRY_VERIFY(!TransitionGuard::isHolding(env.window.get()));
    PlanCardButton *card = list->dayView->buttonForPlan(16);
    QVERIFY(card);
    // A covered card fails here, with a clear cause, and not later as a page that never opened.
    QVERIFY(receivesTapAt(card, card->rect().center()));
    QVERIFY(doubleTapThroughWindow(card));
    // Waits for the push to end by itself; top() would cut it short and hide what the second tap
    // does while it runs.
    QTRY_VERIFY(!m_nav->isTransitioning());
    // Two means the list plus one page; a second push would make it three.
    QCOMPARE(m_nav->count(), 2);
    if (answered)
        QVERIFY(qobject_cast<UserPlanViewController *>(m_nav->topViewController()));
    else
        QVERIFY(qobject_cast<ProblemIdentificationViewController *>(m_nav->topViewController()));
}

void TestPlanList::tipOverlayOnlyOnce()
{
    NomvaraViewController *list = openList(QStringLiteral("0"));
    QVERIFY(list->tipView);
    // The tip is a child of the window and not of the list, so it covers the whole window,
    // whatever the list's own size.
    QCOMPARE(list->tipView->parentWidget(), env.window.get());
    QCOMPARE(list->tipView->geometry(), env.window->rect());
    // The flag is stored as the tip appears, not when it is closed.
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("ISSHOWTIPIMAGE")), QStringLiteral("1"));

    // Closing only removes it.
    list->tipView->closeButton->click();
    // The pointer becomes null once the tip is gone, which may need the event loop to run, hence
    // the waiting check.
    QTRY_VERIFY(!list->tipView);
    QCOMPARE(m_nav->count(), 1);

    NomvaraViewController *again = openList(QStringLiteral("0"));
    QVERIFY(!again->tipView);
}

// A quick double click on the tip's close button: the tip goes at once, and the second click must
// not open the plan card that lay under the button.
void TestPlanList::doubleClickOnTheTipsCloseOpensNothing()
{
    NomvaraViewController *list = openList(QStringLiteral("0"));
    QVERIFY(list->tipView);
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    ScopedAnimations animations;
    QWidget *close = list->tipView->closeButton;
    QVERIFY(doubleTapThroughWindow(close));
    QTRY_VERIFY(!list->tipView);
    QTRY_VERIFY(!TransitionGuard::isHolding(env.window.get()));
    // Read only after the tip has gone and the window is no longer held. One means that just the
    // list is on the stack.
    QCOMPARE(m_nav->count(), 1);
}

void TestPlanList::tipGoButtonRouting_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("not answered") << false;
    QTest::newRow("answered") << true;
}

// The tip's button follows the same rule as the card of plan 16: questionnaire first, or detail
// page 16 once ISSUREQ is stored. The detail page gets the list's type, here "0".
void TestPlanList::tipGoButtonRouting()
{
    QFETCH(bool, answered);
    if (answered)
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSUREQ"));
    NomvaraViewController *list = openList(QStringLiteral("0"));
    QVERIFY(list->tipView);
    list->tipView->goButton->click();
    QTRY_VERIFY(!list->tipView);
    if (answered) {
        auto *detail = qobject_cast<UserPlanViewController *>(top());
        QVERIFY(detail);
        QCOMPARE(detail->ids(), QStringLiteral("16"));
        QCOMPARE(detail->types(), QStringLiteral("0"));
    } else {
        QVERIFY(qobject_cast<ProblemIdentificationViewController *>(top()));
    }
}

void TestPlanList::tipGoesWithItsList()
{
    // A second launch reply replaces the list while its tip is still up.
    QPointer<NomvaraViewController> first = openList(QStringLiteral("0"));
    QPointer<nomvaraShowImageView> tip = first->tipView;
    QVERIFY(tip && tip->isVisible());
    NomvaraViewController *second = openList(QStringLiteral("0"));
    QTRY_VERIFY(!first);
    QTRY_VERIFY(!tip);
    QVERIFY(!second->tipView); // shown once, however it went
    QCOMPARE(top(), second);
}

void TestPlanList::backButtonOnlyForTypeOne()
{
    // Created before the lists, so the exact comparison at the end also shows that opening them
    // made no navigator call of its own.
    RecordingNavigator navigator;
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSHOWTIPIMAGE"));
    NomvaraViewController *list = openList(QStringLiteral("0"));
    QVERIFY(list->backButton->isHidden());

    list = openList(QStringLiteral("1"));
    QVERIFY(!list->backButton->isHidden());
    list->backButton->click();
    QCOMPARE(navigator.calls, QStringList{QStringLiteral("gohome")});
}

void TestPlanList::headerControlsTakeTheirOwnTaps_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("type");
    QTest::newRow("pushed, short") << QSize(375, 667) << "1";
    QTest::newRow("pushed, tall") << QSize(375, 812) << "1";
    QTest::newRow("pushed, narrow") << QSize(320, 568) << "1";
    QTest::newRow("root, tall") << QSize(375, 812) << "0";
}

void TestPlanList::headerControlsTakeTheirOwnTaps()
{
    QFETCH(QSize, screen);
    QFETCH(QString, type);
    ScreenMetrics::setScreenSize(screen);
    // The window from init was made before this row's screen size was set, so a new one is needed.
    env.freshWindow();
    RecordingNavigator navigator;
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSHOWTIPIMAGE"));
    NomvaraViewController *list = openList(type);
    // The controls must be at rest before their points are mapped to the window.
    m_nav->finishTransition();

    QList<QWidget *> controls{list->daybutton, list->weekButton};
    // Type "0" hides the back button, which would fail the visibility check below.
    if (type == QLatin1String("1"))
        controls.prepend(list->backButton);
    // Every point of each control reaches that control, and none overlaps another.
    for (QWidget *control : controls) {
        QVERIFY(control->isVisible());
        // One pixel in from each edge: a control of 40 by 30 is probed from (1, 1) to (38, 28),
        // and at its centre.
        const QRect inner = control->rect().adjusted(1, 1, -1, -1);
        for (const QPoint &point :
             {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight(), inner.center()})
            QVERIFY2(receivesTapAt(control, point), qPrintable(control->accessibleName()));
        QVERIFY(env.window->rect().contains(QRect(control->mapTo(env.window.get(), QPoint()), control->size())));
    }

    // Week comes first because the day tab starts out chosen; tapping day at once would prove
    // nothing.
    tapThroughWindow(list->weekButton);
    QVERIFY(list->weekButton->isSelected());
    tapThroughWindow(list->daybutton);
    QVERIFY(list->isDayTabChosen());
    if (type == QLatin1String("1")) {
        tapThroughWindow(list->backButton);
        QCOMPARE(navigator.calls, QStringList{QStringLiteral("gohome")});
    }
}

void TestPlanList::tabsAndSwipe()
{
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSHOWTIPIMAGE"));
    NomvaraViewController *list = openList(QStringLiteral("0"));
    const int w = ScreenMetrics::width();
    QVERIFY(list->isDayTabChosen());
    // isVisibleTo asks whether the marker would show if the list did, so the result does not
    // depend on the window being on screen.
    QVERIFY(list->dayGreenView->isVisibleTo(list));
    QVERIFY(!list->weekGreenView->isVisibleTo(list));
    QCOMPARE(list->daybutton->titleFont().pixelSize(), 20);
    QCOMPARE(list->weekButton->titleFont().pixelSize(), 14);

    list->daybutton->click(); // already chosen: nothing moves
    QCOMPARE(list->mainScrollview->contentOffset(), QPoint(0, 0));

    list->weekButton->click();
    // The pages lie side by side, each one screen wide: day at offset 0, week at w.
    QCOMPARE(list->mainScrollview->contentOffset(), QPoint(w, 0));
    QVERIFY(!list->isDayTabChosen());
    QVERIFY(list->weekButton->isSelected());
    QCOMPARE(list->weekButton->titleFont().pixelSize(), 20);

    // A swipe that rests on the day page chooses the day tab; a resting point between pages changes nothing.
    list->scrollViewDidEndDecelerating(w / 2);
    QVERIFY(!list->isDayTabChosen());
    list->mainScrollview->setContentOffset(QPoint(0, 0));
    list->scrollViewDidEndDecelerating(0);
    QVERIFY(list->isDayTabChosen());
    QVERIFY(!list->weekGreenView->isVisibleTo(list));
    // The position passed in decides: the test last put the scroll view at 0, yet w chooses the
    // week tab.
    list->scrollViewDidEndDecelerating(w);
    QVERIFY(list->weekButton->isSelected());
}

void TestPlanList::everyPlanCardIsTaggedAndFits()
{
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("ISSHOWTIPIMAGE"));
    NomvaraViewController *list = openList(QStringLiteral("0"));
    const int w = ScreenMetrics::width();
    // Integer arithmetic, multiplied before it is divided. At a width of 375 the heights are 856 +
    // 194 = 1050 and 899 + 161 = 1060; at 320 the day view is 730 + 194 = 924.
    QCOMPARE(list->dayView->height(), w * 856 / 375 + 194);
    QCOMPARE(list->weekView->height(), w * 899 / 375 + 161);
    for (PlanListView *view :
         {static_cast<PlanListView *>(list->dayView), static_cast<PlanListView *>(list->weekView)}) {
        // With no cards the loop below would pass without checking anything.
        QVERIFY(!view->buttons().isEmpty());
        for (PlanCardButton *card : view->buttons()) {
            QVERIFY(card->tag() > 0);
            QVERIFY(!card->accessibleName().isEmpty());
            // QRect::bottom() is the last row inside the card, so "less than" still lets a card
            // end flush with the view: in a height of 1050 it may be 1049.
            QVERIFY2(card->geometry().bottom() < view->height(), qPrintable(card->accessibleName()));
        }
    }
    // The routing tests look these two plans up by number, so each must be on its own tab.
    QVERIFY(list->dayView->buttonForPlan(16));
    QVERIFY(list->weekView->buttonForPlan(18));
}

QTEST_MAIN(TestPlanList)
#include "tst_plan_list.moc"
