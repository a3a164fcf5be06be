/*
 * Checks the water page from its calculations up to the live page, picker sheets and wave view,
 * using a fake server in place of the real one. The logic tests are table-driven and need no page,
 * while the page tests open one with openPage(), act through its buttons and compare the labels,
 * recorded requests and feedback messages. init() sets a good reply for the three routes before a
 * page exists, because the page sends its first read while opening. Tests then replace a reply or
 * put a transport fault on a route to see what the page keeps, clears or reports. cleanup() waits
 * for the network before it takes the widgets down.
 */
#include "tests/support/RecordTestEnv.h"

#include "tests/support/NetworkIdle.h"
#include "tests/support/TransportFaults.h"

#include "core/ui/JKBaseNavgationController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WheelPicker.h"
#include "record/water/LXWaveProgressView.h"
#include "record/water/RecordWaterLogic.h"
#include "record/water/recordWaterPickerView.h"
#include "record/water/recordWaterTableViewCell.h"
#include "record/water/recordWaterViewController.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <atomic>
#include <memory>

namespace {
// The figures agree with one another: 1000 of 2000 is 50%, and the missing 1000 is 4 cups of 250.
// Many tests below compare against these numbers, so a change here has to be carried through to
// them.
const QByteArray kWater = R"({"finish_num":"1000","water_total":"2000","volume":"250","need_num":"4",
    "history_list":[{"id":"1","created_at":"2024-03-14 08:10","volume":"250"},
                    {"id":"2","created_at":"2024-03-14 09:02","volume":"250"}]})";
const QByteArray kGet = "/api/water/getWaterInfo";
const QByteArray kCreate = "/api/water/createWaterInfo";
const QByteArray kUpdate = "/api/water/updateWaterInfo";
} // namespace

class TestWater final : public QObject
{
    Q_OBJECT

private:
    RecordTestEnv env;
    // Becomes null when the page is destroyed, which sheetOutlivingPageDoesNotCrash() uses to
    // prove that the page is really gone.
    QPointer<recordWaterViewController> page;

    void openPage()
    {
        page = new recordWaterViewController;
        env.window->setRootViewController(new JKBaseNavgationController(page));
        // Returns once the first read has been dealt with. replyCount() rises for failed loads
        // too, so this also works while a fault is active, but a stalled read would run into the
        // timeout.
        QTRY_VERIFY_WITH_TIMEOUT(page && page->replyCount() >= 1, 5000);
    }
    // Searches the window and not the page, since an open sheet can outlive its page. Gives null
    // when there is no sheet.
    recordWaterPickerView *sheet() const { return env.window->findChild<recordWaterPickerView *>(); }

private slots:
    void initTestCase() { QVERIFY(env.start()); }
    void cleanupTestCase() { env.stop(); }
    void init()
    {
        env.data().clearRequests();
        // Removes routes and handlers set by the previous test before the defaults go in, so a
        // stalling handler or an error reply does not carry over.
        env.data().clearRoutes();
        env.feedback.errors.clear();
        env.reply("GET", kGet, kWater);
        env.reply("GET", kCreate, "{}");
        env.reply("GET", kUpdate, "{}");
    }
    void cleanup()
    {
        // Requests still running could otherwise answer during the next test and disturb its
        // counts.
        QVERIFY(waitForNetworkIdle());
        // Taking away the root controller does not remove an open sheet, so it is deleted by hand.
        // Otherwise sheet() could find the old one in the next test.
        if (auto *s = sheet())
            delete s;
        env.window->setRootViewController(nullptr);
        // Carries out queued deleteLater() calls at once, so the old page is gone before the next
        // one is built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void pickerLists_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("title");
        // With 50 rows from 100 to 5000, the row for a goal is its value / 100 - 1; row 19, for
        // instance, is 2000.
        QTest::newRow("goal") << 10 << 50 << "5000"
                              << "饮水目标";
        QTest::newRow("cup") << 20 << 5 << "500"
                             << "水杯容量";
        // An unknown tag falls back differently in the two functions: the values come from the cup
        // list, the title from the goal. The row pins this combination down.
        QTest::newRow("other tag is a cup list titled as goal") << 7 << 5 << "500"
                                                                << "饮水目标";
    }
    void pickerLists()
    {
        QFETCH(int, tag);
        const QStringList values = RecordWaterLogic::pickerValues(tag);
        QFETCH(int, count);
        QCOMPARE(values.size(), count);
        QCOMPARE(values.first(), QStringLiteral("100"));
        QFETCH(QString, last);
        QCOMPARE(values.last(), last);
        QFETCH(QString, title);
        QCOMPARE(RecordWaterLogic::pickerTitle(tag), title);
    }

    void updateParameters_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("volume");
        // Just one of the two parameters carries a value and the other stays an empty string. A
        // goal fills water_total, a cup fills volume.
        QTest::newRow("goal row 0") << 10 << 0 << "100"
                                    << "";
        QTest::newRow("goal last row") << 10 << 49 << "5000"
                                       << "";
        QTest::newRow("cup row 4") << 20 << 4 << ""
                                   << "500";
        // The cup list has 5 rows, so row 9 is out of range and gives the value of row 0, "100".
        // The index is not clamped to the last row, which would give "500".
        QTest::newRow("row past the end reads row 0") << 20 << 9 << ""
                                                      << "100";
        QTest::newRow("negative row reads row 0") << 10 << -1 << "100"
                                                  << "";
    }
    void updateParameters()
    {
        QFETCH(int, tag);
        QFETCH(int, row);
        // Only the list and the row are passed in, so the choice between goal and cup has to come
        // from the list. The chosen value cannot decide it, as both lists start with "100".
        const JXParameters p = RecordWaterLogic::updateParameters(RecordWaterLogic::pickerValues(tag), row);
        // Both keys have to be present even though one is empty.
        QCOMPARE(p.size(), 2);
        QTEST(p.value("water_total"), "total");
        QTEST(p.value("volume"), "volume");
    }

    void progressFromReply_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("percent");
        // Figures may come as strings or as numbers, and both forms must give the same kind of
        // result: "1000" / "2000" is 0.5, and 500 / 2000 is 0.25.
        QTest::newRow("half") << QByteArray(R"({"finish_num":"1000","water_total":"2000"})") << 0.5 << "50%";
        QTest::newRow("numbers") << QByteArray(R"({"finish_num":500,"water_total":2000})") << 0.25 << "25%";
        // Progress is not capped at the goal: 3000 / 2000 stays 1.5 and reads 150%.
        QTest::newRow("over the goal") << QByteArray(R"({"finish_num":"3000","water_total":"2000"})") << 1.5 << "150%";
        // A goal that is zero, missing or negative gives 0 progress, which keeps the division from
        // yielding infinity or a negative share.
        QTest::newRow("goal zero") << QByteArray(R"({"finish_num":"300","water_total":"0"})") << 0.0 << "0%";
        QTest::newRow("goal missing") << QByteArray(R"({"finish_num":"300"})") << 0.0 << "0%";
        QTest::newRow("goal negative") << QByteArray(R"({"finish_num":"300","water_total":"-5"})") << 0.0 << "0%";
    }
    void progressFromReply()
    {
        QFETCH(QByteArray, json);
        const double p = RecordWaterLogic::progress(QJsonDocument::fromJson(json).object());
        QTEST(p, "progress");
        QTEST(RecordWaterLogic::percentText(p), "percent");
    }

    void percentTruncates()
    {
        // 0.999 is 99.9%, shown as 99%, so the label does not claim 100% before the goal is
        // reached.
        QCOMPARE(RecordWaterLogic::percentText(0.999), QStringLiteral("99%"));
        QCOMPARE(RecordWaterLogic::percentText(std::numeric_limits<double>::infinity()), QStringLiteral("0%"));
    }

    void waveView()
    {
        QWidget host;
        host.resize(300, 300);
        LXWaveProgressView wave(QRect(0, 0, 230, 200), &host);
        QCOMPARE(wave.size(), QSize(200, 200)); // a square of the smaller side
        QCOMPARE(wave.progressLabel()->text(), QStringLiteral("0%"));
        // yHeight() is the height of the water surface measured from the top, so it falls as
        // progress rises: 200 at 0, 100 at 0.5, and below zero once progress passes 1.
        QCOMPARE(wave.yHeight(), 200.0);

        wave.setProgress(0.5);
        QCOMPARE(wave.progressLabel()->text(), QStringLiteral("50%"));
        QCOMPARE(wave.yHeight(), 100.0);
        // The waves have an amplitude of 5 at partial progress and lie flat at exactly 0 and
        // exactly 1, as the checks further down show. Above 1 the amplitude is 5 again.
        QCOMPARE(wave.currentAmplitude(), 5.0);
        // Not shown: no frames are scheduled.
        QVERIFY(!wave.isTimerRunning());
        // Showing or hiding the parent is enough to start or stop the timer; the test never calls
        // show() on the wave itself.
        host.show();
        QVERIFY(wave.isTimerRunning());
        host.hide();
        QVERIFY(!wave.isTimerRunning());
        host.show();
        QVERIFY(wave.isTimerRunning());

        const double before = wave.offset();
        // Steps one frame by hand, so the paths are built and the offset moves by exactly 1.0
        // without waiting for the timer.
        wave.waveAnimation();
        QCOMPARE(wave.offset(), before + 1.0);
        QVERIFY(!wave.firstWavePath().isEmpty());
        QVERIFY(!wave.secondWavePath().isEmpty());
        // Filled below the surface at half height, empty above it.
        QVERIFY(wave.firstWavePath().contains(QPointF(100, 150)));
        // The surface lies at 100 and swings by 5, so the points at 150 and 60 are well clear of
        // the wave and the result does not depend on its phase.
        QVERIFY(!wave.firstWavePath().contains(QPointF(100, 60)));
        QCOMPARE(wave.firstWavePath().boundingRect().bottom(), 200.0);

        wave.setProgress(1.0);
        QCOMPARE(wave.currentAmplitude(), 0.0);
        wave.setProgress(0.0);
        QCOMPARE(wave.currentAmplitude(), 0.0);
        wave.setProgress(1.5);
        QCOMPARE(wave.progressLabel()->text(), QStringLiteral("150%"));
        QCOMPARE(wave.currentAmplitude(), 5.0);
        QVERIFY(wave.yHeight() < 0);
        // NaN is stored as 0. Left as it is, it would fail every comparison and spread into the
        // surface height and the label.
        wave.setProgress(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(wave.progress(), 0.0);
        QCOMPARE(wave.progressLabel()->text(), QStringLiteral("0%"));

        wave.setIsShowSingleWave(true);
        wave.setProgress(0.3);
        // The second path still holds the shape from the earlier frame, so a new frame has to run
        // before it can be seen to be empty.
        wave.waveAnimation();
        QVERIFY(wave.secondWavePath().isEmpty());
    }

    void pageLoadsLabelsAndHistory()
    {
        openPage();
        QCOMPARE(env.count(kGet), 1);
        const FakeRequest r = env.requests(kGet).first();
        // The read is sent without any query parameters.
        QCOMPARE(r.rawQuery, QByteArray());
        QVERIFY(r.hasHeader("CustomOnlyKey") && r.hasHeader("appVersion"));
        QCOMPARE(page->zongLabel()->text(), QStringLiteral("2000ml"));
        QCOMPARE(page->beiLabel()->text(), QStringLiteral("250ml"));
        QCOMPARE(page->beishuLabel()->text(), QStringLiteral("还需在喝4杯"));
        QCOMPARE(page->progressView()->progress(), 0.5);
        QCOMPARE(page->progressView()->progressLabel()->text(), QStringLiteral("50%"));
        QCOMPARE(page->dataArray().size(), 2);
        // The arguments are section and row, so this is the second history entry, the one from
        // 09:02.
        auto *cell = qobject_cast<recordWaterTableViewCell *>(page->mainTabel()->cellForRow(0, 1));
        QVERIFY(cell);
        QCOMPARE(cell->timeLabel()->text(), QStringLiteral("2024-03-14 09:02"));
        QCOMPARE(cell->numBerLabel()->text(), QStringLiteral("250ml"));
        QCOMPARE(page->viewtop(), 500);
    }

    void otherCodeRefillsLabelsButKeepsProgress()
    {
        openPage();
        QCOMPARE(page->progressView()->progress(), 0.5);
        // The refused reply still carries data, and 1800 of 2000 would be 0.9. Progress staying at
        // 0.5 therefore shows that it was left alone and not merely recalculated to the same
        // value.
        env.reply("GET", kGet, R"({"finish_num":"1800","water_total":"2000","volume":"300"})", 500, "服务繁忙");
        page->getData();
        QTRY_COMPARE_WITH_TIMEOUT(page->replyCount(), 2, 5000);
        QCOMPARE(page->progressView()->progress(), 0.5);
        QCOMPARE(page->beiLabel()->text(), QStringLiteral("300ml"));
        // need_num is absent from this reply, so the label shows a placeholder. The missing
        // history_list likewise empties the list.
        QCOMPARE(page->beishuLabel()->text(), QStringLiteral("还需在喝--杯"));
        QCOMPARE(page->dataArray().size(), 0);
        // A refused load is not a day without water.
        QCOMPARE(page->emptyLabel()->text(), QStringLiteral("加载失败，请稍后重试"));
        QCOMPARE(env.feedback.errors, QStringList{QStringLiteral("服务繁忙")});
    }

    // A read still on its way when a newer one is sent (a cup drunk, a sheet saved) is out of date:
    // its late answer never replaces what the newer one shows.
    void aLateReadNeverUndoesANewerOne()
    {
        // Shared with the handler so that it can tell the first read from later ones. The first
        // gets an older, empty day and is held back; the others get kWater at once.
        auto asked = std::make_shared<std::atomic<int>>(0);
        env.data().setHandler("GET", kGet, [asked](const FakeRequest &) {
            const bool first = asked->fetch_add(1) == 0;
            FakeReply reply = FakeReply::envelope(
                200, "ok",
                QJsonDocument::fromJson(first ? R"({"finish_num":"0","water_total":"2000","volume":"200",
                                                    "need_num":"8","history_list":[]})"
                                              : kWater)
                    .object());
            // Holds the answer back until releaseStalled() is called.
            reply.stall = first;
            return reply;
        });
        // openPage() is not used here because it waits for a first reply, and that one is being
        // held back.
        page = new recordWaterViewController;
        env.window->setRootViewController(new JKBaseNavgationController(page));
        // The first read has to reach the server before the click. Otherwise the read sent after
        // the drink might be taken for the first and stall instead.
        QVERIFY(env.data().waitForRequests(1));
        QTest::mouseClick(page->drinkButton(), Qt::LeftButton);
        QTRY_COMPARE(page->replyCount(), 1);
        QCOMPARE(page->dataArray().size(), 2);

        env.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        // The late answer is not even counted. Had it been applied, the page would show no
        // entries, 200ml and 0 progress.
        QCOMPARE(page->replyCount(), 1);
        QCOMPARE(page->dataArray().size(), 2);
        QCOMPARE(page->beiLabel()->text(), QStringLiteral("250ml"));
        QCOMPARE(page->progressView()->progress(), 0.5);
    }

    void drinkRefetchesOnlyOnSuccess()
    {
        openPage();
        QTest::mouseClick(page->drinkButton(), Qt::LeftButton);
        // The second reply belongs to the read that follows a successful drink, which makes 2
        // reads and 1 creation in all.
        QTRY_COMPARE_WITH_TIMEOUT(page->replyCount(), 2, 5000);
        QCOMPARE(env.count(kCreate), 1);
        QCOMPARE(env.count(kGet), 2);

        env.reply("GET", kCreate, "{}", 400, "今天已达上限");
        // Taken just before the click, so the wait below ends with the request of this click and
        // not with an earlier one.
        const int sent = env.data().requestCount();
        QTest::mouseClick(page->drinkButton(), Qt::LeftButton);
        QVERIFY(env.data().waitForRequests(sent + 1));
        QTRY_COMPARE_WITH_TIMEOUT(env.feedback.errors.size(), 1, 5000);
        // Gives a wrongly sent read the chance to go out before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(env.count(kGet), 2);
    }

    void pickerSheets_data()
    {
        QTest::addColumn<bool>("goal");
        QTest::addColumn<int>("row");   // chosen; -1: saved untouched
        QTest::addColumn<int>("opens"); // the row the sheet opens on: the user's own value
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("volume");
        // The loaded goal is 2000, which is row 2000 / 100 - 1 = 19. Saved untouched it sends 2000
        // again.
        QTest::newRow("goal untouched keeps the goal") << true << -1 << 19 << "2000"
                                                       << "";
        QTest::newRow("goal row 0") << true << 0 << 19 << "100"
                                    << "";
        // 250 ml lies between two rows: shown on the nearer, saved untouched it stays 250.
        QTest::newRow("cup untouched keeps the cup") << false << -1 << 1 << ""
                                                     << "250";
        // Once a row is chosen, its value replaces the loaded 250: row 4 of the cup list is 500.
        QTest::newRow("cup row 4") << false << 4 << 1 << ""
                                   << "500";
    }
    void pickerSheets()
    {
        QFETCH(bool, goal);
        QFETCH(int, row);
        openPage();
        QTest::mouseClick(goal ? page->goalButton() : page->cupButton(), Qt::LeftButton);
        recordWaterPickerView *s = sheet();
        QVERIFY(s);
        QCOMPARE(s->titlelabel()->text(), goal ? QStringLiteral("饮水目标") : QStringLiteral("水杯容量"));
        QCOMPARE(s->arr().size(), goal ? 50 : 5);
        // The sheet's own row and the wheel's row have to agree from the start. For a cup of 250
        // the rows 200 and 300 are equally far away, and the sheet opens on the lower one, row 1.
        QTEST(s->pickerRow(), "opens");
        QTEST(s->onePicker()->currentRow(), "opens");
        // A negative row stands for saving without touching the wheel, so selectRow() is left out;
        // calling it would count as a choice.
        if (row >= 0)
            s->selectRow(row);
        // The sheet may be deleted after a successful save, so from here on only the guarded
        // pointer is used and either outcome, deleted or hidden, is accepted.
        QPointer<recordWaterPickerView> guard(s);
        QTest::mouseClick(s->sureButtonWidget(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull() || !guard->isVisible(), 5000);
        // value(0) gives a default request if nothing was sent, so the checks below fail cleanly
        // instead of reading past the end of the list.
        const FakeRequest r = env.requests(kUpdate).value(0);
        QVERIFY(r.query().contains("water_total") && r.query().contains("volume"));
        QTEST(r.query().value("water_total"), "total");
        QTEST(r.query().value("volume"), "volume");
        // The page refreshes after the save.
        QTRY_COMPARE_WITH_TIMEOUT(env.count(kGet), 2, 5000);
    }

    void failedSaveKeepsSheetOpen()
    {
        openPage();
        env.reply("GET", kUpdate, "{}", 500, "保存失败");
        QTest::mouseClick(page->cupButton(), Qt::LeftButton);
        recordWaterPickerView *s = sheet();
        QVERIFY(s);
        // Row 2 differs from row 1, on which the sheet opens for a 250 cup, so a choice lost after
        // the failure would be noticed.
        s->selectRow(2);
        QTest::mouseClick(s->sureButtonWidget(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(env.feedback.errors.size(), 1, 5000);
        QCoreApplication::processEvents();
        // It has to be the same sheet object and still visible; a newly opened one would have lost
        // the user's choice.
        QVERIFY(sheet() == s && s->isVisible());
        QCOMPARE(s->pickerRow(), 2);
        // Only the read from opening the page: a failed save must not refresh it.
        QCOMPARE(env.count(kGet), 1);
        // Closing sends nothing.
        QTest::mouseClick(s->closeButtonWidget(), Qt::LeftButton);
        QVERIFY(!s->isVisible());
        QCOMPARE(env.count(kUpdate), 1);
    }

    // The rows come from the shared helper, so the test runs once for each kind of transport fault
    // it lists.
    void failedSaveSaysSo_data() { TransportFaultScope::addRows(); }
    void failedSaveSaysSo()
    {
        QFETCH(TransportFault, fault);
        openPage();
        QTest::mouseClick(page->goalButton(), Qt::LeftButton);
        recordWaterPickerView *s = sheet();
        QVERIFY(s);
        // Row 24 is a goal of 2500, away from row 19 on which the sheet opens.
        s->selectRow(24);
        {
            // The fault applies to the update route for the length of this block only. The message
            // is awaited inside it, so the save has failed before the route goes back to normal.
            TransportFaultScope scope(env.data(), "GET", kUpdate, fault);
            QTest::mouseClick(s->sureButtonWidget(), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(env.feedback.errors, QStringList{QStringLiteral("网络异常，保存失败，请重试")},
                                      5000);
        }
        QVERIFY(sheet() == s && s->isVisible());
        QCOMPARE(s->pickerRow(), 24);
        // A refusal without a message is said too; the choice stays for another try.
        QVERIFY(waitForNetworkIdle());
        // The next check compares the whole list, so the network message has to be cleared first.
        env.feedback.errors.clear();
        // The server answers this time but gives no reason, so the sheet falls back to its own
        // text. That text differs from the one for a broken connection.
        env.data().setReply("GET", kUpdate, FakeReply::envelope(500, QString()));
        QTest::mouseClick(s->sureButtonWidget(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(env.feedback.errors, QStringList{QStringLiteral("保存失败，请重试")}, 5000);
        QVERIFY(sheet() == s && s->isVisible());
        QCOMPARE(s->pickerRow(), 24);
    }

    void failedDrinkSaysSo_data() { TransportFaultScope::addRows(); }
    void failedDrinkSaysSo()
    {
        QFETCH(TransportFault, fault);
        openPage();
        // Lives until the end of the test, so the drink request cannot succeed while the message
        // is awaited.
        TransportFaultScope scope(env.data(), "GET", kCreate, fault);
        QTest::mouseClick(page->drinkButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(env.feedback.errors, QStringList{QStringLiteral("网络异常，保存失败，请重试")}, 5000);
        // A drink that was not saved must not move the progress.
        QCOMPARE(page->progressView()->progress(), 0.5);
    }

    void longHistoryListsEveryCup()
    {
        // The loop writes the index as both id and created_at, so the time label of a row tells
        // which cup it shows: the last one reads 4999.
        QByteArray list;
        for (int i = 0; i < 5000; ++i)
            list += (i ? "," : "") + QByteArray("{\"id\":\"") + QByteArray::number(i) + "\",\"created_at\":\"" +
                    QByteArray::number(i) + "\",\"volume\":\"250\"}";
        env.reply("GET", kGet, R"({"finish_num":"1000","water_total":"2000","history_list":[)" + list + "]}");
        openPage();
        // All entries are kept as data, while the limit on rowsMade() at the end concerns only the
        // row widgets.
        QCOMPARE(page->dataArray().size(), 5000);
        TableView *table = page->mainTabel();
        QCOMPARE(table->numberOfRows(0), 5000);
        auto *first = qobject_cast<recordWaterTableViewCell *>(table->cellForRow(0, 0));
        QVERIFY(first);
        // The last cup is reached; the list holds a screenful of rows, not one per cup.
        QVERIFY(table->scrollToRow(0, 4999));
        // Asked for after scrolling, since the table makes rows for what is in view and reuses few
        // of them.
        auto *last = qobject_cast<recordWaterTableViewCell *>(table->cellForRow(0, 4999));
        QVERIFY(last);
        bool shown = false;
        // Looks through all labels of the cell, so the check does not depend on which one holds
        // the time.
        for (QLabel *l : last->findChildren<QLabel *>())
            shown = shown || l->text() == QStringLiteral("4999");
        QVERIFY(shown);
        QVERIFY2(table->rowsMade() <= 30, qPrintable(QString::number(table->rowsMade())));
    }

    void sheetOutlivingPageDoesNotCrash()
    {
        openPage();
        QTest::mouseClick(page->goalButton(), Qt::LeftButton);
        // Guarded, because the sheet may delete itself after the save further down.
        QPointer<recordWaterPickerView> s = sheet();
        QVERIFY(s);
        env.window->setRootViewController(nullptr);
        // Forces the page's deletion now. Without it the page might still exist when the save is
        // tapped and the case would not be tested.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        QTest::mouseClick(s->sureButtonWidget(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(s.isNull() || !s->isVisible(), 5000);
        // The save itself goes through, but no page is left to refresh, so the read from opening
        // stays the only one.
        QCOMPARE(env.count(kGet), 1);
    }

    void failedLoadSaysSoAndShowsFiguresAsUnknown_data() { TransportFaultScope::addRows(); }
    void failedLoadSaysSoAndShowsFiguresAsUnknown()
    {
        QFETCH(TransportFault, fault);
        {
            // The fault has to be in place before the page is created, because the first read is
            // sent on opening. openPage() still returns, as a failed load counts as a reply.
            TransportFaultScope scope(env.data(), "GET", kGet, fault);
            openPage();
        }
        QCOMPARE(env.feedback.errors, QStringList{QStringLiteral("网络连接失败，请检查网络后重试")});
        QCOMPARE(page->zongLabel()->text(), QStringLiteral("--ml"));
        QCOMPARE(page->beiLabel()->text(), QStringLiteral("--ml"));
        QCOMPARE(page->beishuLabel()->text(), QStringLiteral("还需在喝--杯"));
        // With nothing loaded yet the label shows dashes; 0% would claim that no water was drunk.
        QCOMPARE(page->progressView()->progressLabel()->text(), QStringLiteral("--"));
        QCOMPARE(page->emptyLabel()->text(), QStringLiteral("加载失败，请稍后重试"));
        QVERIFY(!page->emptyLabel()->isHidden());

        // Reached again, the page shows the day.
        QVERIFY(waitForNetworkIdle());
        env.reply("GET", kGet, kWater);
        page->getData();
        // The count is cumulative: 1 for the failed opening, 2 for this read and 3 for the later
        // failure.
        QTRY_COMPARE_WITH_TIMEOUT(page->replyCount(), 2, 5000);
        QCOMPARE(page->zongLabel()->text(), QStringLiteral("2000ml"));
        QCOMPARE(page->progressView()->progressLabel()->text(), QStringLiteral("50%"));
        QVERIFY(page->emptyLabel()->isHidden());

        // A later failure is said and keeps what the page shows.
        env.feedback.errors.clear();
        {
            // The same fault now strikes a page that already holds good figures, which must stay
            // instead of turning back into dashes.
            TransportFaultScope scope(env.data(), "GET", kGet, fault);
            page->getData();
            QTRY_COMPARE_WITH_TIMEOUT(page->replyCount(), 3, 5000);
        }
        QCOMPARE(env.feedback.errors, QStringList{QStringLiteral("网络连接失败，请检查网络后重试")});
        QCOMPARE(page->zongLabel()->text(), QStringLiteral("2000ml"));
        QCOMPARE(page->progressView()->progressLabel()->text(), QStringLiteral("50%"));
        // A connection failure keeps the history, unlike the refused reply in
        // otherCodeRefillsLabelsButKeepsProgress(), which empties it.
        QCOMPARE(page->dataArray().size(), 2);
    }

    void slidingPanelToggles()
    {
        openPage();
        QVERIFY(!page->upbutton()->isSelected());
        QTest::mouseClick(page->upbutton(), Qt::LeftButton);
        // The panel's top moves between 500 when closed and 0 when open. It is read right after
        // the click, so the value has to change at once and not at the end of an animation.
        QCOMPARE(page->viewtop(), 0);
        QVERIFY(page->upbutton()->isSelected());
        QTest::mouseClick(page->upbutton(), Qt::LeftButton);
        QCOMPARE(page->viewtop(), 500);
        QVERIFY(!page->upbutton()->isSelected());
    }
};

// Provides main() with the application object that the widgets need. The generated .moc file has
// to be included after the class, since its Q_OBJECT declaration is in this source file.
QTEST_MAIN(TestWater)
#include "tst_water.moc"
