/*
 * Runs the statistics tab and its history page as real widgets against a scripted data service,
 * and checks what ends up on screen after replies, clicks, drags, wheel turns and key presses. A
 * case that needs the network scripts its replies first, because the tab asks for totals and
 * history as soon as it appears in a window. Results are then awaited by polling, and a check that
 * nothing changed comes after the network has gone idle, since before that it would pass too
 * early. The cases share one environment, renewed before each of them, whose window takes the
 * screens away afterwards. The last cases change the user identifier or hold replies back, to
 * prove that out-of-date answers never reach the screen.
 */
#include "core/UserIdentity.h"
#include "core/ui/JKBaseNavgationController.h"
#include "home/stats/DataOneView.h"
#include "home/stats/DataThreeView.h"
#include "home/stats/DataTwoView.h"
#include "home/stats/DataViewController.h"
#include "home/stats/HistoryRowView.h"
#include "home/stats/HistoryViewController.h"
#include "home/stats/historyTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/chart/AreaChartView.h"
#include "tests/support/NetworkIdle.h"
#include "tests/support/ScreenTestEnv.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <atomic>
#include <memory>

namespace {

// These strings serve both to script the replies and to recognise a recorded request by its path.
// They carry no query part: the type parameter is read from the request's query separately.
const QByteArray kStats = "/api/home/statisticalData";
const QByteArray kHistory = "/api/task/byHistoryInfo";

// Builds the totals and the chart's points in the shape the service sends. The totals are strings,
// and an empty one would count as "no value" for the card. The number of points is what the cases
// later find as the number of chart categories.
QJsonObject stats(const QString &count, const QString &longest, const QString &streak, int points)
{
    // Dates are padded to two digits and the sums cycle through 12 to 17: i = 0 gives "05-01" with
    // "12", i = 7 gives "05-08" with "13". The values thus stay inside the 0 to 24 ticks of
    // y_list.
    QJsonArray xs;
    for (int i = 0; i < points; ++i)
        xs.append(QJsonObject{{"dat", QStringLiteral("05-%1").arg(i + 1, 2, 10, QChar('0'))},
                              {"sum", QString::number(12 + i % 6)}});
    return QJsonObject{{"jejunitas_count", count},
                       {"jejunitas_maximum_time", longest},
                       {"jejunitas_continuous_time", streak},
                       {"x_list", xs},
                       {"y_list", QJsonArray{"0", "6", "12", "18", "24"}}};
}

// Builds a history with the newest fast first, so the first title carries the row count:
// history(3) starts with 第3次 on 2023-05-20 and ends with 第1次 on 2023-05-18. Cases use that first
// title to tell which reply is shown.
QJsonArray history(int rows)
{
    // The day is 20 - i, so it stays a real date for up to 20 rows; a longer list needs dates of
    // its own, as in everyPastFastIsReachedByScrolling. The type alternates from "1", which gives
    // the newest row the history_duanshi picture.
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{"title", QStringLiteral("第%1次").arg(rows - i)},
                                {"begin_time", QStringLiteral("2023-05-%1 12:00:00").arg(20 - i, 2, 10, QChar('0'))},
                                {"end_time", "2023-05-21 04:00:00"},
                                {"total_time", "16小时"},
                                {"type", i % 2 ? "2" : "1"}});
    return list;
}

// The data service answering by the identifier a request carries: "acc-1" has 26 fasts, any other
// identifier one. With `holdOld` the answers for "acc-1" wait for releaseStalled().
void answerByIdentifier(FakeService &service, bool holdOld)
{
    // Makes one handler from a pair of answers. The inner lambda captures by value because it is
    // called long after the two references and this function's arguments are gone. A request with
    // no uid header falls in the "fresh" branch like any identifier other than "acc-1".
    const auto byUid = [holdOld](const QJsonValue &old, const QJsonValue &fresh) {
        return [=](const FakeRequest &r) {
            const bool isOld = r.header("uid") == "acc-1";
            FakeReply reply = FakeReply::envelope(200, "ok", isOld ? old : fresh);
            // The answer is chosen when the request arrives, not when it is released, so a held
            // reply still carries the old account's figures after the identifier has changed.
            reply.stall = isOld && holdOld;
            return reply;
        };
    };
    service.setHandler("GET", kStats, byUid(stats("26", "20.5", "9", 10), stats("1", "16", "1", 2)));
    service.setHandler("GET", kHistory, byUid(history(5), history(1)));
}

// Searches the whole tree below root and returns the first visible match, or null. The visibility
// test matters because hidden widgets stay in the tree and a click on one would lead nowhere.
Button *buttonNamed(QWidget *root, const QString &name)
{
    for (Button *b : root->findChildren<Button *>())
        if (b->accessibleName() == name && b->isVisible())
            return b;
    return nullptr;
}

} // namespace

// QtTest runs the private slots in the order they are declared here, with init() and cleanup()
// around each test function and around each data row of scrollGeometry.
class TestDataTab final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { env.window.reset(); } // each case's screens go with it
    void cleanupTestCase();

    void totalsReplacedOnlyByNonEmptyValues();
    void scrollGeometry_data();
    void scrollGeometry();
    void pagingRestsAtTopOrEnd();
    void appearanceFillsCardsAndChart();
    void failedRepliesChangeNothing();
    void aFailedFirstLoadIsSaidAndShowsNoFigures();
    void historyOpensWithTheListAndLeavesAgain();
    void historyWithoutFastsSaysSo();
    void everyPastFastIsReachedByScrolling();
    void chartDragsSidewaysInsideThePage();
    void statisticsBeyondTheLargestDoubleStillShow();
    void anotherIdentifierEmptiesTheTabAndAsksForIt();
    void aLateAnswerForTheOldIdentifierIsDropped();
    void aLateReadNeverUndoesANewerOne();

private:
    // Opens the history page from its card and waits until it has appeared; null when it did not.
    static HistoryViewController *openHistory(DataViewController *page, JKBaseNavgationController *nav);

    // Shared by all cases: started once in initTestCase() and stopped once in cleanupTestCase().
    // It holds the scripted service, the recorded messages and overlays, and the current window.
    ScreenTestEnv env;
};

// Expects the tab to be alone on the stack, since it takes a count of 2 as the sign that the push
// happened. It reports failure with null because QVERIFY returns without a value and so cannot be
// used in a function with a result; callers must verify the pointer before using it.
HistoryViewController *TestDataTab::openHistory(DataViewController *page, JKBaseNavgationController *nav)
{
    QTest::mouseClick(page->twoView->gobutton(), Qt::LeftButton);
    if (!QTest::qWaitFor([nav] { return nav->count() == 2; }, 5000))
        return nullptr;
    auto *historyPage = qobject_cast<HistoryViewController *>(nav->topViewController());
    // Being on top of the stack comes before having appeared. Waiting for the second keeps later
    // clicks and key presses from landing in the middle of the transition.
    if (!historyPage || !QTest::qWaitFor([historyPage] { return historyPage->isAppeared(); }, 5000))
        return nullptr;
    return historyPage;
}

void TestDataTab::initTestCase()
{
    // Fixes the geometry the later numbers rest on: a height of 667 gives the 539-point page, and
    // a width of 375 gives the chart its 327 points.
    ScreenMetrics::setScreenSize(QSize(375, 667));
    QVERIFY(env.start());
}

void TestDataTab::cleanupTestCase()
{
    env.stop();
}

void TestDataTab::init()
{
    // Cases count requests and errors from zero, for example exactly 2 requests in
    // appearanceFillsCardsAndChart, so they depend on this renewal and not on the order in which
    // they run.
    env.newCase();
}

// Uses the card by itself, without window or service, to pin the merge rule: a value in the new
// dictionary replaces a figure only if it has something to show, so a partial reply cannot blank
// the card.
void TestDataTab::totalsReplacedOnlyByNonEmptyValues()
{
    DataOneView view(QRect(12, 12, 351, 74));
    // The longest time is a JSON number here and is shown with two decimals, 20.5 becoming
    // "20.50", while the two strings are shown as they come.
    view.setDict(
        QJsonObject{{"jejunitas_count", "26"}, {"jejunitas_maximum_time", 20.5}, {"jejunitas_continuous_time", "9"}});
    QCOMPARE(view.leijiLabel->text(), QString("26"));
    QCOMPARE(view.zuijinLabel->text(), QString("20.50"));
    QCOMPARE(view.lianxuLabe->text(), QString("9"));

    // Empty, null and missing values keep what is shown; markup stays text.
    view.setDict(QJsonObject{{"jejunitas_count", ""},
                             {"jejunitas_maximum_time", QJsonValue::Null},
                             {"jejunitas_continuous_time", "<b>10</b>"}});
    QCOMPARE(view.leijiLabel->text(), QString("26"));
    QCOMPARE(view.zuijinLabel->text(), QString("20.50"));
    QCOMPARE(view.lianxuLabe->text(), QString("<b>10</b>"));
    // With automatic text detection a QLabel would render the tags as bold type, so the format has
    // to be plain for text from the service to appear literally.
    QCOMPARE(view.lianxuLabe->textFormat(), Qt::PlainText);
    view.setDict(QJsonObject{});
    QCOMPARE(view.leijiLabel->text(), QString("26"));
}

void TestDataTab::scrollGeometry_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("statusBar");
    QTest::addColumn<int>("expected");
    // 667 - 128 is 539, the height appearanceFillsCardsAndChart finds on the real page. In the
    // second row the status bar is 24 points taller but the deduction grows by 58, so the rest of
    // the deduction differs between the two screens as well.
    QTest::newRow("status bar 20") << 667 << 20 << 667 - 128;
    QTest::newRow("status bar 44") << 812 << 44 << 812 - 186;
}

void TestDataTab::scrollGeometry()
{
    QFETCH(int, height);
    QFETCH(int, statusBar);
    QFETCH(int, expected);
    QCOMPARE(DataViewController::scrollHeight(height, statusBar), expected);
}

void TestDataTab::pagingRestsAtTopOrEnd()
{
    // 700 points of content in a 539-point window: only the top and the end are resting places.
    ScrollView area;
    // The end lies at 700 - 539 = 161, which is less than a full page down. The second page
    // therefore rests at 161 and not at 539, and the middle between the two resting places is
    // 80.5.
    area.resize(375, 539);
    area.setContentSize(QSize(0, 700));
    area.setPagingEnabled(true);
    auto *label = new QLabel("x", area.contentWidget());
    label->setGeometry(0, 0, 375, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(area.pageCount(), 2);
    // Offset 120 is 41 from the end and 120 from the top, so it counts as page 1. Offset 60 is 60
    // from the top and 101 from the end, so it counts as page 0.
    area.setContentOffset(QPoint(0, 120));
    QCOMPARE(area.currentPage(), 1);
    area.setContentOffset(QPoint(0, 60));
    QCOMPARE(area.currentPage(), 0);
    area.scrollToPage(1, false);
    QCOMPARE(area.contentOffset().y(), 161);
    area.scrollToPage(0, false);
    QCOMPARE(area.contentOffset().y(), 0);

    // A drag comes to rest at the resting place nearest to where it was let go (a quick flick may
    // turn the page earlier, so only drags past the middle are checked here).
    const auto drag = [&](int dy) {
        // Points are fixed in the area's coordinates and mapped to the label anew for each event,
        // because the label moves with the content while it is dragged. A position mapped once
        // would drift by the distance already scrolled.
        const QPoint start(100, 300);
        QTest::mousePress(label, Qt::LeftButton, {}, label->mapFrom(&area, start));
        // Moves in steps of 10 towards the sign of dy, so dy should be a multiple of 10 for the
        // last move to meet the release point. A positive dy moves the pointer up and so scrolls
        // the content down.
        const int step = dy > 0 ? 10 : -10;
        for (int d = step; std::abs(d) <= std::abs(dy); d += step)
            QTest::mouseMove(label, label->mapFrom(&area, start - QPoint(0, d)));
        QTest::mouseRelease(label, Qt::LeftButton, {}, label->mapFrom(&area, start - QPoint(0, dy)));
    };
    // From 0 the drag lets go near 120, past the middle at 80.5, and settles at 161. The drag back
    // lets go near 161 - 120 = 41 and settles at 0. The settling may take time, hence the polling
    // comparisons.
    drag(120);
    QTRY_COMPARE(area.contentOffset().y(), 161);
    drag(-120);
    QTRY_COMPARE(area.contentOffset().y(), 0);
}

void TestDataTab::appearanceFillsCardsAndChart()
{
    // Both replies must be in place before the page gets its window, as its first appearance sends
    // both requests.
    env.data().setReply("GET", kStats, FakeReply::envelope(200, "ok", stats("26", "20.5", "9", 10)));
    env.data().setReply("GET", kHistory, FakeReply::envelope(200, "ok", history(3)));
    Window &window = env.freshWindow();
    auto *page = new DataViewController;
    window.setRootViewController(new JKBaseNavgationController(page));

    QTRY_COMPARE(page->oneView->leijiLabel->text(), QString("26"));
    QTRY_COMPARE(page->dataArray.size(), 3);
    // The card shows the first entry of the list, the newest fast: its begin_time 2023-05-20 is
    // split into "2023-05" and "20", and its type "1" selects the picture.
    QCOMPARE(page->twoView->titleLabel()->text(), QString("第3次"));
    QCOMPARE(page->twoView->yearLabel()->text(), QString("2023-05"));
    QCOMPARE(page->twoView->dayLabel()->text(), QString("20"));
    QCOMPARE(page->twoView->rowView()->backImageName(), QString("history_duanshi"));
    QCOMPARE(page->threeView->chartModel().categories.size(), 10);
    // Ten points ask for a plot 500 wide while the view has 375 - 48 = 327, so the chart can
    // scroll. It opens at its right end, where the latest days are.
    QCOMPARE(page->threeView->chartView->model().minimumPlotWidth(), 500.0);
    QCOMPARE(page->threeView->chartView->model().scrollX(), page->threeView->chartView->model().maxScrollX());
    QCOMPARE(page->threeView->chartView->width(), 375 - 48);
    QCOMPARE(page->mainScroll->height(), 539);

    // Statistics ask with type 1 and the overlay; the history without it.
    const QList<FakeRequest> requests = env.data().requests();
    QCOMPARE(requests.size(), 2);
    for (const FakeRequest &r : requests) {
        if (r.path == kStats)
            QCOMPARE(r.query().value("type"), QString("1"));
        else
            QCOMPARE(r.path, kHistory);
    }
    QCOMPARE(env.feedback.loadingShown, 1);
}

void TestDataTab::failedRepliesChangeNothing()
{
    env.data().setReply("GET", kStats, FakeReply::envelope(200, "ok", stats("5", "16", "2", 7)));
    env.data().setReply("GET", kHistory, FakeReply::envelope(200, "ok", history(2)));
    Window &window = env.freshWindow();
    auto *page = new DataViewController;
    auto *nav = new JKBaseNavgationController(page);
    window.setRootViewController(nav);
    QTRY_COMPARE(page->dataArray.size(), 2);
    QTRY_COMPARE(page->oneView->leijiLabel->text(), QString("5"));

    // A history `value` that is not a list changes nothing: the list the history page opens with
    // still matches the card.
    const QJsonArray before = page->dataArray;
    // A string, an object and a number stand for the kinds of value that are not a list. The
    // object even has a title, so a reader that took it for a single fast would show "x" on the
    // card.
    for (const QJsonValue &odd : {QJsonValue("oops"), QJsonValue(QJsonObject{{"title", "x"}}), QJsonValue(7)}) {
        env.data().setReply("GET", kHistory, FakeReply::envelope(200, "ok", odd));
        // Waiting for one request more than before makes sure the new one has reached the service.
        // Waiting for idle alone could end before the request was sent, and the unchanged card
        // would then prove nothing.
        const int asked = env.data().requestCount();
        page->getHistory();
        QVERIFY(env.data().waitForRequests(asked + 1));
        QVERIFY(waitForNetworkIdle());
        QCOMPARE(page->dataArray, before);
        QCOMPARE(page->twoView->titleLabel()->text(), QString("第2次"));
    }
    QTest::mouseClick(page->twoView->gobutton(), Qt::LeftButton);
    QTRY_COMPARE(nav->count(), 2);
    auto *historyPage = qobject_cast<HistoryViewController *>(nav->topViewController());
    QVERIFY(historyPage);
    QCOMPARE(historyPage->mainTable->numberOfRows(0), 2);
    nav->popViewControllerAnimated(false);
    QTRY_COMPARE(nav->count(), 1);
    // Coming back to the tab is an appearance and asks again. Those requests have to finish before
    // the replies are changed below, or they could pick up the new ones.
    QVERIFY(waitForNetworkIdle());

    // Next appearance: a refused statistics reply and an empty history.
    env.data().setReply("GET", kStats, FakeReply::envelope(500, "服务繁忙"));
    env.data().setReply("GET", kHistory, FakeReply::envelope(200, "ok", QJsonArray{}));
    page->dataArray = QJsonArray{QJsonObject{}}; // replaced once the reply is read
    // Pushing and popping an empty page without animation gives the tab another appearance, which
    // is what makes it ask for the replies set above.
    nav->pushViewController(new JKBaseViewController, false);
    nav->popViewControllerAnimated(false);
    QTRY_VERIFY(page->dataArray.isEmpty());
    QTRY_COMPARE(env.feedback.errors, QStringList{"服务繁忙"});
    // The refused statistics leave totals and chart as they were, with the service's own message
    // shown once. The empty history does empty dataArray, yet the card goes on showing the fast it
    // had.
    QCOMPARE(page->oneView->leijiLabel->text(), QString("5"));
    QCOMPARE(page->threeView->chartModel().categories.size(), 7);
    QCOMPARE(page->twoView->titleLabel()->text(), QString("第2次"));
}

// Out of reach on a first visit: the tab says so once and shows no figure it never had (no zero
// fasts, no "no fasts yet"); the figures come with the next appearance that reaches the service.
void TestDataTab::aFailedFirstLoadIsSaidAndShowsNoFigures()
{
    env.data().setReply("GET", kStats, FakeReply::raw("", "text/plain", 503));
    env.data().setReply("GET", kHistory, FakeReply::raw("", "text/plain", 503));
    Window &window = env.freshWindow();
    auto *page = new DataViewController;
    auto *nav = new JKBaseNavgationController(page);
    window.setRootViewController(nav);
    // Both requests are awaited by count first, so that the idle wait after them covers both
    // failures. Two failed replies still lead to a single message.
    QTRY_COMPARE(env.data().count(kStats), 1);
    QTRY_COMPARE(env.data().count(kHistory), 1);
    QVERIFY(waitForNetworkIdle());
    QTRY_COMPARE(env.feedback.errors, QStringList{"加载失败，请稍后重试"});
    // "--" stands for a figure that is not known. It differs from the "0" shown after a change of
    // identifier, so the two states must not be merged.
    for (QLabel *figure : {page->oneView->leijiLabel, page->oneView->zuijinLabel, page->oneView->lianxuLabe})
        QCOMPARE(figure->text(), QString("--"));
    QCOMPARE(page->twoView->titleLabel()->text(), QString("加载失败"));
    QCOMPARE(page->twoView->startTimeLABLE()->text(), QString("--"));
    // The whole history does not claim there are no fasts either.
    HistoryViewController *historyPage = openHistory(page, nav);
    QVERIFY(historyPage);
    QVERIFY(historyPage->emptyLabel()->isVisible());
    QCOMPARE(historyPage->emptyLabel()->text(), QString("加载失败，请稍后重试"));

    env.data().setReply("GET", kStats, FakeReply::envelope(200, "ok", stats("5", "16", "2", 7)));
    env.data().setReply("GET", kHistory, FakeReply::envelope(200, "ok", history(2)));
    // Leaving the history page makes the tab appear again, and this time the service answers. The
    // error count stays at 1, so the recovery adds no message.
    nav->popViewControllerAnimated(false);
    QTRY_COMPARE(page->oneView->leijiLabel->text(), QString("5"));
    QTRY_COMPARE(page->twoView->titleLabel()->text(), QString("第2次"));
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.feedback.errors.size(), 1);
}

void TestDataTab::historyWithoutFastsSaysSo()
{
    // A new user: no fast yet. The history page says so, as the tab's card does.
    env.data().setReply("GET", kStats, FakeReply::envelope(200, "ok", stats("0", "0", "0", 7)));
    env.data().setReply("GET", kHistory, FakeReply::envelope(200, "ok", QJsonArray{}));
    Window &window = env.freshWindow();
    auto *page = new DataViewController;
    auto *nav = new JKBaseNavgationController(page);
    window.setRootViewController(nav);
    // An empty list leaves dataArray as it was at the start, so there is no change in it to poll
    // for; the case waits for the network instead.
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(page->twoView->titleLabel()->text(), QString("暂无断食记录"));
    HistoryViewController *historyPage = openHistory(page, nav);
    QVERIFY(historyPage);
    QCOMPARE(historyPage->mainTable->numberOfRows(0), 0);
    QVERIFY(historyPage->emptyLabel());
    QCOMPARE(historyPage->emptyLabel()->text(), QString("暂无断食记录"));
    QVERIFY(historyPage->emptyLabel()->isVisible());
    QVERIFY(historyPage->mainTable->geometry().contains(historyPage->emptyLabel()->geometry()));

    // Fasts arriving while it is open replace the note.
    historyPage->setDataArray(history(2));
    QVERIFY(!historyPage->emptyLabel()->isVisible());
    QCOMPARE(historyPage->mainTable->numberOfRows(0), 2);
}

void TestDataTab::historyOpensWithTheListAndLeavesAgain()
{
    env.data().setReply("GET", kStats, FakeReply::envelope(200, "ok", stats("5", "16", "2", 7)));
    QJsonArray rows = history(4);
    // A row with gaps: "2023" is too short to hold a month and a day, and end_time and total_time
    // are absent. It must still get its cell, with year and day left empty and the picture chosen
    // by type "2".
    rows.append(QJsonObject{{"title", "短"}, {"begin_time", "2023"}, {"type", "2"}});
    env.data().setReply("GET", kHistory, FakeReply::envelope(200, "ok", rows));
    Window &window = env.freshWindow();
    auto *page = new DataViewController;
    auto *nav = new JKBaseNavgationController(page);
    window.setRootViewController(nav);
    QTRY_COMPARE(page->dataArray.size(), 5);

    HistoryViewController *historyPage = openHistory(page, nav);
    QVERIFY(historyPage);
    QVERIFY(nav->isNavigationBarHidden());
    QCOMPARE(historyPage->dataArray(), rows);
    QCOMPARE(historyPage->mainTable->numberOfRows(0), 5);
    for (int i = 0; i < 5; ++i) {
        // The table builds rows near the visible part only, so each one is scrolled into view
        // before its button and cell are asked for. Five rows of 200 points make 1000, more than
        // the 667-point screen can show.
        QVERIFY(historyPage->mainTable->scrollToRow(0, i));
        QCOMPARE(historyPage->mainTable->rowButton(0, i)->height(), 200);
        auto *cell = qobject_cast<historyTableViewCell *>(historyPage->mainTable->cellForRow(0, i));
        QVERIFY(cell);
        QCOMPARE(cell->titleLabel()->text(), rows[i].toObject().value("title").toString());
    }
    auto *shortRow = qobject_cast<historyTableViewCell *>(historyPage->mainTable->cellForRow(0, 4));
    QCOMPARE(shortRow->yearLabel()->text(), QString());
    QCOMPARE(shortRow->dayLabel()->text(), QString());
    QCOMPARE(shortRow->rowView()->backImageName(), QString("history_jinshi"));
    // The history page asks nothing of its own.
    QCOMPARE(env.data().requestCount(), 2);

    Button *back = buttonNamed(historyPage, QStringLiteral("返回"));
    QVERIFY(back);
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_COMPARE(nav->count(), 1);

    // Esc leaves it too.
    QTest::mouseClick(page->twoView->gobutton(), Qt::LeftButton);
    QTRY_COMPARE(nav->count(), 2);
    // The page must have appeared before Esc is sent, since the count already reads 2 while the
    // push may still be under way.
    QTRY_VERIFY(nav->topViewController()->isAppeared());
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_COMPARE(nav->count(), 1);
}

void TestDataTab::everyPastFastIsReachedByScrolling()
{
    // Five months of daily fasts: scrolling down the history reaches the very first one, and the
    // page never holds a row of widgets per fast.
    QJsonArray rows;
    for (int i = 0; i < 150; ++i)
        rows.append(QJsonObject{{"title", QStringLiteral("第%1次断食").arg(150 - i)},
                                {"begin_time", "2023-05-20 12:00:00"},
                                {"end_time", "2023-05-21 04:00:00"},
                                {"total_time", "16小时"},
                                {"type", i % 2 ? "2" : "1"}});
    env.data().setReply("GET", kStats, FakeReply::envelope(200, "ok", stats("150", "16", "2", 7)));
    env.data().setReply("GET", kHistory, FakeReply::envelope(200, "ok", rows));
    Window &window = env.freshWindow();
    auto *page = new DataViewController;
    auto *nav = new JKBaseNavgationController(page);
    window.setRootViewController(nav);
    QTRY_COMPARE(page->dataArray.size(), 150);

    HistoryViewController *historyPage = openHistory(page, nav);
    QVERIFY(historyPage);
    TableView *table = historyPage->mainTable;
    QCOMPARE(table->numberOfRows(0), 150);

    // The title shown on screen in a row that lies inside the table's view.
    auto shownTitles = [table] {
        QStringList titles;
        for (TableRow *row : table->builtRows()) {
            const QRect inView(row->mapTo(table, QPoint()), row->size());
            auto *cell = qobject_cast<historyTableViewCell *>(row->content());
            if (cell && row->isVisible() && inView.intersects(table->rect()))
                titles << cell->titleLabel()->text();
        }
        return titles;
    };
    QVERIFY(shownTitles().contains(QStringLiteral("第150次断食")));
    // Keeps the highest number of rows made at any step, so a burst in the middle of the scrolling
    // is caught and not just the state at the end.
    int made = table->rowsMade();
    // The step limit turns a table that stops early into a failure instead of an endless loop. At
    // 200 points a row the 150 rows are 30000 points high, so 1000 steps suffice if a step scrolls
    // about 30 points.
    for (int step = 0; step < 1000 && !shownTitles().contains(QStringLiteral("第1次断食")); ++step) {
        const QPointF at(table->width() / 2.0, table->height() / 2.0);
        // An angle of -240 is two notches of an ordinary wheel, turned towards the user. The pixel
        // distance is left null, so the table has to scroll by the angle.
        QWheelEvent wheel(at, table->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(table, &wheel);
        made = std::max(made, table->rowsMade());
    }
    QVERIFY(shownTitles().contains(QStringLiteral("第1次断食")));
    // Rows scrolled away were reused: a screenful and a margin, not one per fast.
    QVERIFY2(made <= 10, qPrintable(QString::number(made)));
    QVERIFY(table->builtRows().size() <= 10);
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_COMPARE(nav->count(), 1);
}

void TestDataTab::chartDragsSidewaysInsideThePage()
{
    env.data().setReply("GET", kStats, FakeReply::envelope(200, "ok", stats("5", "16", "2", 30)));
    env.data().setReply("GET", kHistory, FakeReply::envelope(200, "ok", history(1)));
    Window &window = env.freshWindow();
    auto *page = new DataViewController;
    window.setRootViewController(new JKBaseNavgationController(page));
    AreaChartView *chart = page->threeView->chartView;
    QTRY_COMPARE(chart->model().count(), 30);
    // Bring the chart into view, then drag it to the right: older days come in.
    page->mainScroll->setContentOffset(page->mainScroll->maxOffset());
    const double end = chart->model().scrollX();
    // Without room to scroll the drag could not move anything, so the plot must first prove wider
    // than its view.
    QVERIFY(end > 0);
    const QPoint start(200, 90);
    QTest::mousePress(chart, Qt::LeftButton, {}, start);
    for (int dx = 10; dx <= 120; dx += 10)
        QTest::mouseMove(chart, start + QPoint(dx, 0));
    QTest::mouseRelease(chart, Qt::LeftButton, {}, start + QPoint(120, 0));
    // The drag covers 120 points, and the chart must have followed by more than half of that. The
    // bound leaves room for the distance a drag may need before it is recognised.
    QVERIFY2(chart->model().scrollX() < end - 60, qPrintable(QString::number(chart->model().scrollX())));
}

void TestDataTab::statisticsBeyondTheLargestDoubleStillShow()
{
    // A span past the largest double and no ticks of its own: the tab opens and draws.
    env.data().setReply("GET", kStats,
                        FakeReply::raw(R"({"code":200,"data":{"x_list":[{"dat":"a","sum":1e308},)"
                                       R"({"dat":"b","sum":-1e308}]}})"));
    env.data().setReply("GET", kHistory, FakeReply::envelope(200, "ok", history(1)));
    Window &window = env.freshWindow();
    auto *page = new DataViewController;
    window.setRootViewController(new JKBaseNavgationController(page));
    AreaChartView *chart = page->threeView->chartView;
    QTRY_COMPARE(chart->model().count(), 2);
    QVERIFY(chart->model().ticks().size() <= AreaChartModel::kMaxTicks);
    page->mainScroll->setContentOffset(page->mainScroll->maxOffset());
    // Grabbing the window paints it, so the chart's drawing code runs with these values and not
    // just its model.
    QVERIFY(!window.grab().isNull());
    QVERIFY(waitForNetworkIdle());
}

// Logged in as another user while the history page is open: every figure of the old account goes at
// once, and the tab (its history page included) shows what the service says for the new one.
void TestDataTab::anotherIdentifierEmptiesTheTabAndAsksForIt()
{
    UserIdentity::setUid(QStringLiteral("acc-1"));
    answerByIdentifier(env.data(), false);
    Window &window = env.freshWindow();
    auto *page = new DataViewController;
    auto *nav = new JKBaseNavgationController(page);
    window.setRootViewController(nav);
    QTRY_COMPARE(page->oneView->leijiLabel->text(), QString("26"));
    QTRY_COMPARE(page->dataArray.size(), 5);
    HistoryViewController *historyPage = openHistory(page, nav);
    QVERIFY(historyPage);
    // The answers for the first account must all be in before the log is cleared, so that what is
    // counted afterwards belongs to the second.
    QVERIFY(waitForNetworkIdle());
    env.data().clearRequests();

    UserIdentity::setUid(QStringLiteral("acc-2"));
    // Compared at once and without polling: setUid() must have emptied the tab by the time it
    // returns. A polling check would let the event loop run and could meet the new account's
    // answers instead.
    for (QLabel *figure : {page->oneView->leijiLabel, page->oneView->zuijinLabel, page->oneView->lianxuLabe})
        QCOMPARE(figure->text(), QString("0"));
    QCOMPARE(page->twoView->titleLabel()->text(), QString("暂无断食记录"));
    QCOMPARE(page->twoView->startTimeLABLE()->text(), QString("--"));
    QVERIFY(page->threeView->chartModel().categories.isEmpty());
    QVERIFY(page->dataArray.isEmpty());
    QCOMPARE(historyPage->mainTable->numberOfRows(0), 0);

    // The history page is the tab shown: both are asked for again, for the new identifier.
    QTRY_COMPARE(historyPage->dataArray().size(), 1);
    QTRY_COMPARE(page->oneView->leijiLabel->text(), QString("1"));
    QVERIFY(waitForNetworkIdle());
    // One request of each kind shows that the change is handled once, although both the tab and
    // its open history page depend on it.
    QCOMPARE(env.data().count(kStats), 1);
    QCOMPARE(env.data().count(kHistory), 1);
    for (const FakeRequest &r : env.data().requests())
        QCOMPARE(r.header("uid"), QByteArray("acc-2"));
    QCOMPARE(page->twoView->titleLabel()->text(), QString("第1次"));
    QCOMPARE(page->threeView->chartModel().categories.size(), 2);
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_COMPARE(nav->count(), 1);
}

// A hidden tab: what it asked for the old identifier just before the change answers after it and is
// dropped; the tab asks nothing until it is shown, then for the new identifier.
void TestDataTab::aLateAnswerForTheOldIdentifierIsDropped()
{
    UserIdentity::setUid(QStringLiteral("acc-1"));
    answerByIdentifier(env.data(), false);
    Window &window = env.freshWindow();
    auto *page = new DataViewController;
    auto *tabs = new TabBarController;
    tabs->setViewControllers({new JKBaseNavgationController(page), new JKBaseNavgationController(new ViewController)});
    window.setRootViewController(tabs);
    QTRY_COMPARE(page->dataArray.size(), 5);
    QVERIFY(waitForNetworkIdle());
    // Selecting the other tab hides the page without destroying it, so it still hears of the
    // change of identifier but has no reason to ask.
    tabs->setSelectedIndex(1);
    QTRY_VERIFY(!page->isVisible());

    answerByIdentifier(env.data(), true);
    env.data().clearRequests();
    page->getData();
    page->getHistory();
    // Both requests must have reached the service while the identifier is still "acc-1". Changing
    // it earlier could send them out under the new one, and nothing would be held back.
    QVERIFY(env.data().waitForRequests(2));
    UserIdentity::setUid(QStringLiteral("acc-2"));
    env.data().releaseStalled();
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(page->oneView->leijiLabel->text(), QString("0"));
    QCOMPARE(page->twoView->titleLabel()->text(), QString("暂无断食记录"));
    QVERIFY(page->threeView->chartModel().categories.isEmpty());
    QVERIFY(page->dataArray.isEmpty());
    // Still the two requests sent by hand, so neither the change of identifier nor the dropped
    // answers made the hidden tab ask.
    QCOMPARE(env.data().requestCount(), 2);

    tabs->setSelectedIndex(0);
    QTRY_COMPARE(page->oneView->leijiLabel->text(), QString("1"));
    QTRY_COMPARE(page->dataArray.size(), 1);
    QVERIFY(waitForNetworkIdle());
    const QList<FakeRequest> requests = env.data().requests();
    QCOMPARE(requests.size(), 4);
    // Requests 0 and 1 are the held ones for the old account; 2 and 3 come from showing the tab
    // again and must carry the new identifier.
    for (int i = 2; i < requests.size(); ++i)
        QCOMPARE(requests.at(i).header("uid"), QByteArray("acc-2"));
}

// The tab asks again on every appearance: an answer to an earlier ask that arrives after a newer
// one was shown is out of date and dropped, for the totals and the history alike.
void TestDataTab::aLateReadNeverUndoesANewerOne()
{
    const auto firstHeld = [](const QJsonValue &old, const QJsonValue &fresh) {
        // The counter is shared through a pointer so that copies of the handler go on with one
        // count, and because a lambda that is not mutable cannot change a captured number. Each
        // call of firstHeld makes its own counter, so statistics and history are counted apart.
        auto asked = std::make_shared<std::atomic<int>>(0);
        return [=](const FakeRequest &) {
            // fetch_add returns the value before adding: 0 for the first request, which gets the
            // old answer and is held, then 1 and up, which get the fresh answer at once.
            const bool first = asked->fetch_add(1) == 0;
            FakeReply reply = FakeReply::envelope(200, "ok", first ? old : fresh);
            reply.stall = first;
            return reply;
        };
    };
    env.data().setHandler("GET", kStats, firstHeld(stats("1", "16", "1", 2), stats("26", "20.5", "9", 10)));
    env.data().setHandler("GET", kHistory, firstHeld(history(1), history(5)));
    Window &window = env.freshWindow();
    auto *page = new DataViewController;
    window.setRootViewController(new JKBaseNavgationController(page));
    // The requests of the first appearance must arrive before the next ones are made. Otherwise a
    // later ask could be served as the first, and the order this case is about would be reversed.
    QTRY_VERIFY(env.data().count(kStats) >= 1 && env.data().count(kHistory) >= 1);

    page->getData();
    page->getHistory();
    QTRY_COMPARE(page->oneView->leijiLabel->text(), QString("26"));
    QTRY_COMPARE(page->dataArray.size(), 5);

    // Now the older answers arrive last. If they were accepted, the total would fall from 26 to 1
    // and the list from 5 rows to 1, so the same values are checked again once the network is
    // idle.
    env.data().releaseStalled();
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(page->oneView->leijiLabel->text(), QString("26"));
    QCOMPARE(page->threeView->chartModel().categories.size(), 10);
    QCOMPARE(page->dataArray.size(), 5);
    QCOMPARE(page->twoView->titleLabel()->text(), QString("第5次"));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so moc's output has
// to be included here, after the class, for its slots to be found and linked.
QTEST_MAIN(TestDataTab)
#include "tst_data_tab.moc"
