// The record tab across midnight: a tab showing today follows the date when it is shown again; a
// day picked in the past stays.
#include "tests/record/RecordTabEnv.h"

#include "tests/support/NetworkIdle.h"

#include "core/ui/JKBaseNavgationController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "record/RecordViewController.h"
#include "record/tab/RecordTableViewCell.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {
const QByteArray kInfo = "/api/answe/getRecordInfo";
// The reply for a normal day; its target of 12000 is the second number in the steps text checked
// below.
const QByteArray kDay =
    R"({"water_list":{"finish_num":"500","water_total":"2000"},"step_list":{"target_bushu":"12000"}})";
const QTimeZone kZone("Asia/Shanghai");
} // namespace

// Each test opens the tab on the evening of 14 March 2024 by a settable clock. Most then move that
// clock or change the reply, and let the tab appear again through showAgain(). What the tab asks
// for is read from the recorded requests, what it shows from the page itself.
class TestRecordDayChange final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(env.startTab()); }
    void cleanupTestCase() { env.stopTab(); }
    void init()
    {
        env.data().clearRequests();
        // Routes go as well as requests, because some tests leave a failing or stalled reply
        // behind that would spoil the next openPage().
        env.data().clearRoutes();
        env.reply("GET", kInfo, kDay);
        env.clock.setNow(QDateTime(QDate(2024, 3, 14), QTime(23, 58), kZone));
    }
    void cleanup()
    {
        // A new root controller makes the window let go of the page. Waiting for its end and for a
        // quiet network keeps its late requests out of the next test.
        env.window->setRootViewController(new ViewController);
        QTRY_VERIFY(page.isNull());
        QVERIFY(waitForNetworkIdle());
    }

    void todayFollowsTheDateWhenShownAgain()
    {
        openPage();
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-14"));
        QVERIFY(page->isNow());

        env.clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(0, 1), kZone));
        // Drops the requests for the 14th made while opening, so the loop below sees only those
        // sent after midnight.
        env.data().clearRequests();
        showAgain();
        QTRY_COMPARE_WITH_TIMEOUT(page->dayTime(), QStringLiteral("2024-03-15"), 5000);
        QVERIFY(waitForNetworkIdle());
        for (const FakeRequest &r : env.requests(kInfo))
            QCOMPARE(r.query().value("date"), QStringLiteral("2024-03-15"));
        QVERIFY(page->isNow());
        QCOMPARE(page->dayLabel()->text(), QStringLiteral("今天"));
        // The water cell's right button is there for today only; the past-day test expects it
        // hidden. isHidden() reads the button's own flag and does not depend on its parents being
        // visible.
        QVERIFY(!waterCell()->rightButton()->isHidden());
    }

    void aPickedPastDayStays()
    {
        openPage();
        page->getDataWithTime(QStringLiteral("2024-03-03"), QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(page->dayTime(), QStringLiteral("2024-03-03"), 5000);
        // Picking a past day turns following off, and this is what must keep the day through the
        // next appearance.
        QVERIFY(!page->followsToday());

        env.clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(0, 1), kZone));
        env.data().clearRequests();
        showAgain();
        // Showing the tab again must still ask the server, only for the picked day. The wait also
        // ensures a request was made before the network is checked for idleness.
        QVERIFY(env.data().waitForRequests(1));
        QVERIFY(waitForNetworkIdle());
        QCOMPARE(env.requests(kInfo).last().query().value("date"), QStringLiteral("2024-03-03"));
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-03"));
        QVERIFY(!page->isNow());
        QVERIFY(waterCell()->rightButton()->isHidden());
    }

    // A picked day asked again as the tab shows once more (the calendar closing) and failing then:
    // the user is still told.
    void aPickedDayAskedAgainStillSaysItFailed()
    {
        openPage();
        // Set only after openPage(), which needs a good answer to finish.
        env.data().setReply("GET", kInfo, FakeReply::envelope(500, ""));
        env.feedback.errors.clear();
        page->getDataWithTime(QStringLiteral("2024-03-03"), QStringLiteral("1"));
        showAgain();
        QVERIFY(waitForNetworkIdle());
        // The whole list is compared, so the pick and the repeat on showing again must together
        // give exactly one message.
        QCOMPARE(env.feedback.errors, QStringList{QStringLiteral("加载失败，请稍后重试")});
        // The day moves only with a successful answer, so the failed pick leaves the tab on the
        // 14th.
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-14"));
    }

    void anAnswerForTodayThatArrivesAfterMidnight()
    {
        openPage();
        // Asked at 23:59:59, answered at 00:00:01: the day it asked for is over by then.
        FakeReply slow = FakeReply::raw(R"({"code":200,"message":"ok","data":{}})");
        // The answer is held until releaseStalled(), which lets the clock pass midnight while the
        // request is open.
        slow.stall = true;
        env.data().setReply("GET", kInfo, slow);
        env.data().clearRequests();
        env.clock.setNow(QDateTime(QDate(2024, 3, 14), QTime(23, 59, 59), kZone));
        showAgain();
        QVERIFY(env.data().waitForRequests(1));
        env.clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(0, 0, 1), kZone));
        // The good reply must be in place before the release: the late answer makes the tab ask
        // again for the 15th, and that request should not meet the stalled reply.
        env.reply("GET", kInfo, kDay);
        env.data().releaseStalled();
        QTRY_COMPARE_WITH_TIMEOUT(page->dayTime(), QStringLiteral("2024-03-15"), 5000);
        QVERIFY(page->isNow());
        QCOMPARE(env.requests(kInfo).last().query().value("date"), QStringLiteral("2024-03-15"));
    }

    // Today's steps are the new day's once the tab follows it, not the count read before midnight.
    void stepsFollowTheDay()
    {
        const QDateTime evening(QDate(2024, 3, 14), QTime(22, 0), kZone);
        // Set before the page opens, since opening reads the steps: 6500 between 22:00 and 22:10.
        env.health.samples = {HealthSample{evening, evening.addSecs(600), 6500, false}};
        openPage();
        QTRY_COMPARE_WITH_TIMEOUT(page->walkNumber(), qint64(6500), 5000);
        QCOMPARE(page->stepsDay(), QStringLiteral("2024-03-14"));

        const QDateTime morning(QDate(2024, 3, 15), QTime(0, 1), kZone);
        env.health.samples = {HealthSample{morning, morning.addSecs(60), 40, false}};
        env.clock.setNow(morning);
        showAgain();
        QTRY_COMPARE_WITH_TIMEOUT(page->dayTime(), QStringLiteral("2024-03-15"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(page->walkNumber(), qint64(40), 5000);
        QCOMPARE(page->stepsDay(), QStringLiteral("2024-03-15"));
        // The count starts at local midnight of the new day, so the evening's 6500 steps cannot be
        // part of it.
        QCOMPARE(env.health.queriedStart, QDateTime(QDate(2024, 3, 15), QTime(0, 0), kZone));
        QCOMPARE(stepsText(), QStringLiteral("40/12000步"));

        // A past day picked in the calendar leaves today's count alone.
        const int queries = env.health.queries;
        page->getDataWithTime(QStringLiteral("2024-03-03"), QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(page->dayTime(), QStringLiteral("2024-03-03"), 5000);
        // The count of health queries stands still: a past day does not read the steps again.
        QCOMPARE(env.health.queries, queries);
        // init() does not reset the health samples, so they are removed here for the tests that
        // follow.
        env.health.samples.clear();
    }

private:
    QString stepsText() const
    {
        auto *cell = qobject_cast<RecordTableViewCell *>(page->mainTable()->cellForRow(0, 1));
        // A missing cell or one of another type gives an empty text, so the comparison fails
        // instead of a null pointer being used.
        return cell ? cell->subLabel()->text() : QString();
    }
    void openPage()
    {
        page = new RecordViewController;
        nav = new JKBaseNavgationController(page);
        env.window->setRootViewController(nav);
        // Data first, then a quiet network: tests clear the request list right after this and must
        // not catch leftovers from the opening.
        QTRY_VERIFY_WITH_TIMEOUT(page && page->hasData(), 5000);
        QVERIFY(waitForNetworkIdle());
    }
    // As after a visit to another tab or page: the tab appears again.
    void showAgain()
    {
        // Covering the page and uncovering it makes it appear again without building a new one.
        // Each size is waited for, so the pop does not start before the push is done.
        nav->pushViewController(new ViewController, false);
        QTRY_COMPARE(nav->viewControllers().size(), 2);
        nav->popViewControllerAnimated(false);
        QTRY_COMPARE(nav->viewControllers().size(), 1);
    }
    RecordTableViewCell *waterCell() const
    {
        return qobject_cast<RecordTableViewCell *>(page->mainTable()->cellForRow(0, 0));
    }

    RecordTabEnv env;
    // Neither pointer owns its object: the window holds the navigation controller, which holds the
    // page. They turn null when those are destroyed, and cleanup() relies on that.
    QPointer<RecordViewController> page;
    QPointer<JKBaseNavgationController> nav;
};

QTEST_MAIN(TestRecordDayChange)
#include "tst_record_day_change.moc"
