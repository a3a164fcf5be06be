/*
 * Runs a live record tab against a fake service, a fake health store and a clock the tests set,
 * then compares what the tab shows and what it asked the service for. A typical test prepares the
 * answer for the day's records, puts the page in the window, clicks the real buttons or calendar
 * cells and waits for labels, request counts or error messages to settle. A few tests skip the
 * page and check the row heights, texts and step sums it builds on, or a single row widget. One
 * environment serves the whole run, so the answers, requests, errors and health data are reset
 * before a test, and windows and held answers are cleared after it.
 */
#include "tests/record/RecordTabEnv.h"

#include "tests/support/NetworkIdle.h"
#include "tests/support/TransportFaults.h"

#include "core/UserIdentity.h"
#include "core/ui/JKBaseNavgationController.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WheelPicker.h"
#include "record/RecordDayData.h"
#include "record/RecordRows.h"
#include "record/RecordStepCounter.h"
#include "record/RecordViewController.h"
#include "record/calendar/EBCalendarDayCell.h"
#include "record/calendar/EBCalendarView.h"
#include "record/calendar/EBCalenderNavigationView.h"
#include "record/calendar/recordSelectTimeView.h"
#include "record/sheets/PickerSheetBase.h"
#include "record/sheets/homeEditWeightView.h"
#include "record/sheets/recordSetWalkView.h"
#include "record/tab/RecordProgressBar.h"
#include "record/tab/RecordTableViewCell.h"
#include "record/tab/recordEatSubView.h"
#include "record/tab/recordEatTableViewCell.h"
#include "record/tab/recordStateSubView.h"
#include "record/tab/recordStateTableViewCell.h"
#include "record/water/recordWaterViewController.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

namespace {
const QByteArray kInfo = "/api/answe/getRecordInfo";
// The default day. Water is 500 of 2000, a share of 0.25, and the first diet record has a gap in
// the middle of its images to show that the third keeps its place. The body record carries markup
// in its content, which must appear as typed, and a null image list.
const QByteArray kDay = R"({"water_list":{"finish_num":"500","water_total":"2000"},
    "step_list":{"target_bushu":"12000"},
    "diet_record":[{"created_at":"2024-03-14 08:20","image_info":["http:\/\/127.0.0.1:1\/a.jpg",null,"http:\/\/127.0.0.1:1\/c.jpg"]},
                   {"created_at":"2024-03-14 12:30","image_info":[]}],
    "physical_record":[{"created_at":"2024-03-14 21:00","title":"开心","mode_url":"","content":"<b>不错</b>",
                        "content_info":["精力充沛","睡得好"],"image_info":null}]})";

// The day's records by the identifier a request carries: "acc-1" has drunk 500 ml and kept diet and
// body records, any other identifier nothing yet. With `holdOld` the answers for "acc-1" wait for
// releaseStalled().
void answerByIdentifier(FakeService &service, bool holdOld)
{
    // The handler runs for each request and reads the identifier from that request's own header,
    // so one route can serve both accounts during a switch. The flag is captured by value because
    // the handler outlives this call.
    service.setHandler("GET", kInfo, [holdOld](const FakeRequest &r) {
        const bool old = r.header("uid") == "acc-1";
        FakeReply reply = FakeReply::envelope(
            200, "ok",
            old ? QJsonDocument::fromJson(kDay).object()
                : QJsonObject{{"water_list", QJsonObject{{"finish_num", "0"}, {"water_total", "1800"}}}});
        // Only the old account's answers are ever held, so the new account can load while an old
        // answer is still outstanding.
        reply.stall = old && holdOld;
        return reply;
    });
}

// Sets the count alone. The sums in stepSum depend on such a sample not counting as typed in by
// the user.
HealthSample sample(double count)
{
    HealthSample s;
    s.quantity = count;
    return s;
}
} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows for the slot it is named after. The helpers above the slots are private
// but not slots, so they are not run as tests.
class TestRecordTab final : public QObject
{
    Q_OBJECT

private:
    // Shared by the whole run. A setting that init() does not reset, such as the clock, must be
    // put back by the test that changes it.
    RecordTabEnv env;
    // Guarded pointers turn null when the page or its navigation controller is destroyed, so a
    // wait can test them before use.
    QPointer<RecordViewController> page;
    QPointer<JKBaseNavgationController> nav;

    // Shows the page as the root of a navigation controller and returns once a first day has been
    // taken in. Steps come by a separate route and may still be missing then. A test whose first
    // load is meant to fail cannot use this, because the data it waits for never comes.
    void openPage()
    {
        page = new RecordViewController;
        nav = new JKBaseNavgationController(page);
        env.window->setRootViewController(nav);
        QTRY_VERIFY_WITH_TIMEOUT(page && page->hasData(), kOnlyAHangMs);
    }
    QJsonObject day() const { return QJsonDocument::fromJson(kDay).object(); }
    // Load and first appearance both asked; both answered.
    void settle()
    {
        // Waiting for a reply first rules out a network that is idle only because nothing has been
        // asked yet. Failed replies count too, so this also works after a load that went wrong.
        QTRY_VERIFY_WITH_TIMEOUT(page->replyCount() >= 1, kOnlyAHangMs);
        QVERIFY(waitForNetworkIdle(kOnlyAHangMs));
    }
    // Collects the five add buttons, three from the first section and two from the second. The
    // cells are looked up afresh on each call, since a row in the second section changes its class
    // when records come or go.
    QList<QAbstractButton *> rightButtons() const
    {
        QList<QAbstractButton *> buttons;
        for (int section = 0; section < 2; ++section)
            for (int row = 0; row < (section == 0 ? 3 : 2); ++row) {
                QWidget *cell = page->mainTable()->cellForRow(section, row);
                // A cell that is not the plain kind is taken to be a record list without a check.
                // A third kind of row would need its own branch here.
                if (auto *plain = qobject_cast<RecordTableViewCell *>(cell))
                    buttons << plain->rightButton();
                else
                    buttons << static_cast<RecordListCellBase *>(cell)->rightButton();
            }
        return buttons;
    }
    // Not the opposite of addButtonsHidden(): with some buttons hidden and others not, both return
    // false. isHidden() reads the button's own state, so a covered or unshown parent does not
    // affect the result.
    bool addButtonsShown() const
    {
        for (QAbstractButton *b : rightButtons())
            if (b->isHidden())
                return false;
        return true;
    }
    bool addButtonsHidden() const
    {
        for (QAbstractButton *b : rightButtons())
            if (!b->isHidden())
                return false;
        return true;
    }
    // Counts the record views in the row, not the records. The two agree for a short day, but a
    // long day has views only for the part in view. A row without records is a plain cell and
    // gives 0.
    int dietShown() const
    {
        auto *diet = qobject_cast<recordEatTableViewCell *>(page->mainTable()->cellForRow(1, 0));
        return diet ? int(diet->recordViews().size()) : 0;
    }
    // Returns null when the row is showing records. Tests use the result directly only where the
    // reply they set up leaves the row plain.
    RecordTableViewCell *plainCell(int section, int row) const
    {
        return qobject_cast<RecordTableViewCell *>(page->mainTable()->cellForRow(section, row));
    }
    // Goes the way a user does: open the calendar, then click a cell. Dates and cells are matched
    // by index, so the two lists must stay parallel, and the day is looked for in the month the
    // calendar opens on.
    void pickDay(int dayOfMonth)
    {
        QTest::mouseClick(page->moreButton(), Qt::LeftButton);
        recordSelectTimeView *popup = page->selectTimeView();
        QVERIFY(popup);
        const QList<EBCalendarModel> &dates = popup->calendarView()->dates();
        for (int i = 0; i < dates.size(); ++i)
            if (dates.at(i).day == dayOfMonth)
                QTest::mouseClick(popup->calendarView()->cells().at(i), Qt::LeftButton);
    }

private slots:
    void initTestCase() { QVERIFY(env.startTab()); }
    void cleanupTestCase() { env.stopTab(); }
    // Runs before each test and each of its data rows. The default reply is set after the routes
    // are cleared, otherwise it would be wiped with them. Without samples the step count is 0
    // unless a test adds some.
    void init()
    {
        env.data().clearRequests();
        env.data().clearRoutes();
        env.feedback.errors.clear();
        env.reply("GET", kInfo, kDay);
        env.health.samples = {};
        env.health.available = true;
        env.health.authorize = true;
    }
    void cleanup()
    {
        // Held answers are let go first, because the wait for an idle network cannot end while one
        // is outstanding.
        env.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        // Calendars and sheets are direct children of the window, not of the page, so dropping the
        // page would leave them behind. A leftover sheet could then be the one findChild returns
        // in the next test.
        for (QWidget *w : env.window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (qobject_cast<recordSelectTimeView *>(w) || qobject_cast<recordSetWalkView *>(w) ||
                qobject_cast<homeEditWeightView *>(w))
                delete w;
        env.window->setRootViewController(nullptr);
        // Runs pending deleteLater() calls now, so that widgets of this test are gone before the
        // next one starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A row without records is 106 high. With records it is 90 plus 110 for each diet record or
    // 175 for each body record: 3 * 110 + 90 = 420 and 2 * 175 + 90 = 440.
    void rowHeights_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("diet");
        QTest::addColumn<int>("body");
        QTest::newRow("no records") << QByteArray("{}") << 106 << 106;
        QTest::newRow("three diet, two body")
            << QByteArray(R"({"diet_record":[{},{},{}],"physical_record":[{},{}]})") << 420 << 440;
        // A text or an object where a list belongs is read as no records, so the row keeps its
        // plain height.
        QTest::newRow("wrong types read as empty")
            << QByteArray(R"({"diet_record":"x","physical_record":{"a":1}})") << 106 << 106;
    }
    void rowHeights()
    {
        QFETCH(QByteArray, json);
        const RecordDayData data = RecordDayData::fromData(QJsonDocument::fromJson(json).object());
        // The water, step and weight rows have a fixed height, whatever records the day holds.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(RecordRows::rowHeight(data, 0, row), 106);
        QTEST(RecordRows::rowHeight(data, 1, 0), "diet");
        QTEST(RecordRows::rowHeight(data, 1, 1), "body");
    }

    // The bars' shares are plain quotients and are not capped at 1: 2500 of 2000 gives 1.25. Goals
    // and amounts may come as text or as numbers and give the same result.
    void barTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("steps");
        QTest::addColumn<QString>("water");
        QTest::addColumn<double>("waterShare");
        QTest::addColumn<QString>("stepText");
        QTest::addColumn<double>("stepShare");
        QTest::newRow("quarter and a bit over half")
            << QByteArray(
                   R"({"water_list":{"finish_num":"500","water_total":"2000"},"step_list":{"target_bushu":"12000"}})")
            << qint64(6500) << "500/2000ML" << 0.25 << "6500/12000步" << 6500.0 / 12000.0;
        // A goal of zero gives a share of 0 instead of a division by zero, while the text still
        // shows the zero.
        QTest::newRow("zero goals give empty bars")
            << QByteArray(R"({"water_list":{"finish_num":"500","water_total":"0"},"step_list":{"target_bushu":"0"}})")
            << qint64(6500) << "500/0ML" << 0.0 << "6500/0步" << 0.0;
        // Missing water figures leave blanks around the slash. The step count comes from the
        // health data and not from the reply, so it still reads 0.
        QTest::newRow("missing lists") << QByteArray("{}") << qint64(0) << "/ML" << 0.0 << "0/步" << 0.0;
        QTest::newRow("numbers in the reply")
            << QByteArray(R"({"water_list":{"finish_num":2500,"water_total":2000},"step_list":{"target_bushu":8000}})")
            << qint64(100) << "2500/2000ML" << 1.25 << "100/8000步" << 100.0 / 8000.0;
    }
    void barTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, steps);
        const RecordDayData data = RecordDayData::fromData(QJsonDocument::fromJson(json).object());
        QTEST(RecordRows::waterText(data), "water");
        QTEST(RecordRows::waterFraction(data), "waterShare");
        QTEST(RecordRows::stepsText(data, steps), "stepText");
        QTEST(RecordRows::stepsFraction(data, steps), "stepShare");
    }

    void recordTexts()
    {
        // Each state is followed by a space, the last one too, hence the trailing space.
        // longRepliesShowEveryRecord relies on this when it counts two characters per state.
        QCOMPARE(RecordRows::stateText(QStringList{"精力充沛", "睡得好"}), QStringLiteral("精力充沛 睡得好 "));
        QCOMPARE(RecordRows::stateText({}), QString());
        // Four entries go in and three slots come out: the null keeps its slot as an empty text,
        // so the third image does not move up, and the fourth entry is dropped.
        const RecordImages urls =
            DietRecord::fromEntry(QJsonObject{{"image_info", QJsonArray{"http://x/1.jpg", QJsonValue::Null,
                                                                        "http://x/3.jpg", "http://x/4.jpg"}}})
                .images;
        QCOMPARE(urls, (RecordImages{"http://x/1.jpg", "", "http://x/3.jpg"}));
    }

    // A tag is the section times ten plus the row, so the rows checked here carry 0, 1, 2, 10 and
    // 11. Tag 12 belongs to no row and must lead to no action.
    void actionsByTag()
    {
        QCOMPARE(RecordRows::actionForTag(RecordRows::tagFor(0, 0)), RecordRows::Action::Water);
        QCOMPARE(RecordRows::actionForTag(RecordRows::tagFor(0, 1)), RecordRows::Action::Steps);
        QCOMPARE(RecordRows::actionForTag(RecordRows::tagFor(0, 2)), RecordRows::Action::Weight);
        QCOMPARE(RecordRows::actionForTag(RecordRows::tagFor(1, 0)), RecordRows::Action::Diet);
        QCOMPARE(RecordRows::actionForTag(RecordRows::tagFor(1, 1)), RecordRows::Action::Body);
        QCOMPARE(RecordRows::actionForTag(12), RecordRows::Action::None);
    }

    void stepSum()
    {
        // Samples are cut to whole steps before they are added: 1200 + 300 = 1500, while adding
        // first would give 1501. The negative sample and the one that is not a number are skipped;
        // counting the -5 would give 1495.
        QCOMPARE(RecordStepCounter::sum({sample(1200.9), sample(300.2), sample(-5), sample(qQNaN())}), qint64(1500));
        QCOMPARE(RecordStepCounter::sum({}), qint64(0));
        // Steps typed in by the user are left out, so the result is 800 and not 5800.
        HealthSample typedIn = sample(5000);
        typedIn.userEntered = true;
        QCOMPARE(RecordStepCounter::sum({sample(800), typedIn}), qint64(800));
        // The day's bounds are taken in the time zone of the given moment and stay on its date,
        // from 00:00:00 to 23:59:59.
        const QDateTime now(QDate(2024, 3, 14), QTime(9, 30), QTimeZone("Asia/Shanghai"));
        QCOMPARE(RecordStepCounter::startOfDay(now).time(), QTime(0, 0, 0));
        QCOMPARE(RecordStepCounter::endOfDay(now).time(), QTime(23, 59, 59));
        QCOMPARE(RecordStepCounter::endOfDay(now).date(), now.date());
    }

    void loadsTodayAndFillsRows()
    {
        // 4000 + 2500.7 must show as 6500, the fraction dropped.
        env.health.samples = {sample(4000), sample(2500.7)};
        openPage();
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-14"));
        QVERIFY(page->isNow());
        const QList<FakeRequest> sent = env.requests(kInfo);
        QVERIFY(!sent.isEmpty());
        // The page may ask more than once while it opens, so the date is checked on each request
        // and not just on the first.
        for (const FakeRequest &r : sent)
            QCOMPARE(r.query().value("date"), QStringLiteral("2024-03-14"));
        QVERIFY(sent.first().hasHeader("CustomOnlyKey"));

        // The steps may arrive after the day's reply, so they need a wait of their own before the
        // step row is read.
        QTRY_COMPARE_WITH_TIMEOUT(page->walkNumber(), qint64(6500), 5000);
        // The health store must be asked from local midnight; a start in another zone would count
        // steps of a different day.
        QCOMPARE(env.health.queriedStart, QDateTime(QDate(2024, 3, 14), QTime(0, 0), QTimeZone("Asia/Shanghai")));
        QCOMPARE(plainCell(0, 0)->subLabel()->text(), QStringLiteral("500/2000ML"));
        QCOMPARE(plainCell(0, 0)->progressV()->progress(), 0.25);
        QVERIFY(!plainCell(0, 0)->progressV()->isHidden());
        QCOMPARE(plainCell(0, 1)->subLabel()->text(), QStringLiteral("6500/12000步"));
        // The weight row has no goal to measure against, so its bar is hidden and its subtitle is
        // a fixed sentence.
        QVERIFY(plainCell(0, 2)->progressV()->isHidden());
        QCOMPARE(plainCell(0, 2)->subLabel()->text(), QStringLiteral("看见每天的体重变化"));
        QCOMPARE(plainCell(0, 2)->rightButton()->tag(), 2);

        auto *diet = qobject_cast<recordEatTableViewCell *>(page->mainTable()->cellForRow(1, 0));
        QVERIFY(diet);
        QCOMPARE(diet->recordViews().size(), 2);
        auto *first = qobject_cast<recordEatSubView *>(diet->recordViews().first());
        QCOMPARE(first->timeLabe()->text(), QStringLiteral("2024-03-14 08:20"));
        // The null entry hides the middle image only. The third stays in its own slot and does not
        // slide into the gap.
        QVERIFY(!first->image(0)->isHidden());
        QVERIFY(first->image(1)->isHidden());
        QVERIFY(!first->image(2)->isHidden());
        // Records start 63 below the top of the row and follow each other every 110, so the second
        // sits at 173.
        QCOMPARE(diet->recordViews().at(1)->y(), 63 + 110);

        auto *body = qobject_cast<recordStateTableViewCell *>(page->mainTable()->cellForRow(1, 1));
        QVERIFY(body);
        auto *state = qobject_cast<recordStateSubView *>(body->recordViews().first());
        QCOMPARE(state->zhuangtaiLabel()->text(), QStringLiteral("精力充沛 睡得好 "));
        // Content is shown as plain text, so markup in a record appears literally and is not
        // rendered.
        QCOMPARE(state->subLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(state->subLabel()->text(), QStringLiteral("<b>不错</b>"));
        QCOMPARE(state->xinqinglabel()->text(), QStringLiteral("开心"));
        QVERIFY(state->image(0)->isHidden());
    }

    void refillDropsOldRecordViews()
    {
        // The parent owns the cell and deletes it at the end of the test. It is larger than the
        // cell's 420, so nothing is cut off for lack of room.
        QWidget list;
        list.resize(375, 667);
        auto &cell = *new recordEatTableViewCell(&list);
        // 420 is the full height for three diet records, 3 * 110 + 90, so each of them gets a
        // view.
        cell.resize(375, 420);
        cell.setArray(RecordList<DietRecord>(QJsonArray{QJsonObject{}, QJsonObject{}, QJsonObject{}}));
        QCOMPARE(cell.findChildren<recordEatSubView *>().size(), 3);
        cell.setArray(RecordList<DietRecord>(QJsonArray{QJsonObject{}}));
        QCoreApplication::processEvents();
        // findChildren also finds hidden views, so the two surplus ones must really be gone and
        // not merely be out of sight.
        QCOMPARE(cell.findChildren<recordEatSubView *>().size(), 1);
    }

    // A long day's diet or body-state row made as the tab makes it (sized to every record and
    // filled before the list places it), then placed under a screen-high clip and scrolled through:
    // every record view ever made is counted, shown or spare.
    void longRowsMakeViewsOnlyForWhatIsInView_data()
    {
        // The pitch is the distance from one record to the next, the same 110 and 175 that the row
        // heights are built on.
        QTest::addColumn<bool>("diet");
        QTest::addColumn<int>("pitch");
        QTest::newRow("diet") << true << 110;
        QTest::newRow("body state") << false << 175;
    }
    void longRowsMakeViewsOnlyForWhatIsInView()
    {
        QFETCH(bool, diet);
        QFETCH(int, pitch);
        constexpr int records = 20000;
        QJsonArray array;
        for (int i = 0; i < records; ++i)
            array.append(QJsonObject{{"created_at", QStringLiteral("R%1").arg(i)}, {"title", "t"}, {"content", "c"}});
        // Just one of the two typed pointers is set. They are needed for setArray, which takes a
        // different record type for each; the rest of the test goes through the common base.
        auto *dietCell = diet ? new recordEatTableViewCell : nullptr;
        auto *bodyCell = diet ? nullptr : new recordStateTableViewCell;
        RecordListCellBase *cell = diet ? static_cast<RecordListCellBase *>(dietCell) : bodyCell;
        // Every view a row makes is a child of its back view.
        struct Made : QObject
        {
            int count = 0;
            // Counts additions and never subtracts, so a view that was made and later destroyed
            // still shows up. Returning false lets the event go on to the back view.
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::ChildAdded)
                    ++count;
                return false;
            }
        } made;
        // Installed before the cell is filled, so no view can be made uncounted.
        cell->backView()->installEventFilter(&made);
        // 63 above the records and 27 below them make up the fixed 90. For diet that is 110 *
        // 20000 + 90 = 2200090 pixels, far more than could reasonably be filled with widgets.
        cell->resize(375, 63 + pitch * records + 27);
        if (diet)
            dietCell->setArray(RecordList<DietRecord>(array));
        else
            bodyCell->setArray(RecordList<BodyRecord>(array));
        // Filling the row before it is placed must make no views; otherwise all 20000 would be
        // built while nothing limits what is in view.
        QCOMPARE(made.count, 0);

        // The list: a screen-high clip whose content moves as it scrolls.
        QWidget clip;
        clip.resize(375, 667);
        auto *content = new QWidget(&clip);
        content->resize(375, cell->height());
        cell->setParent(content);
        // Qt hides a widget when it is given a new parent, so the cell has to be shown again.
        cell->show();
        clip.show();
        QCoreApplication::processEvents();
        const qsizetype inView = cell->recordViews().size();
        // A height of 667 has room for about six diet records or four body records; 12 leaves
        // slack for partly visible ones and a margin.
        QVERIFY(inView > 0 && inView <= 12);
        QCOMPARE(made.count, inView);
        // Each step of 1500 is more than two screens, so none of the records in view before a move
        // is still in view after it. Rows that made new views instead of reusing old ones would go
        // far past the limit of 24.
        for (int y = 0; y < cell->height(); y += 1500)
            content->move(0, -y);
        content->move(0, 0);
        QVERIFY2(made.count <= 2 * 12, qPrintable(QString::number(made.count)));
        QVERIFY(cell->recordViews().size() <= 12);
        // Back at the top, the reused views must again stand for the records from index 0 on.
        QCOMPARE(cell->recordIndexes().first(), 0);
        // Counts the views that exist now, shown or spare, unlike the filter's running total of
        // views ever made.
        const auto kept = [cell, diet] {
            return diet ? cell->findChildren<recordEatSubView *>().size()
                        : cell->findChildren<recordStateSubView *>().size();
        };
        QVERIFY2(kept() <= 2 * cell->recordViews().size(), qPrintable(QString::number(kept())));
        // A clip that was tall once and is short again keeps no more spares than it shows.
        clip.resize(375, 6000);
        // At a height of 6000 about 54 diet or 34 body records fit, so both kinds pass 24.
        // Shrinking the clip afterwards leaves a surplus that the row has to give up.
        QVERIFY(cell->recordViews().size() > 24);
        clip.resize(375, 667);
        QVERIFY(cell->recordViews().size() <= 12);
        QVERIFY2(kept() <= 2 * cell->recordViews().size(), qPrintable(QString::number(kept())));
    }

    void plainDietRowWithoutRecords()
    {
        // The reply has neither diet nor body records, so both rows of the second section fall
        // back to the plain cell.
        env.reply("GET", kInfo, R"({"water_list":{"finish_num":"0","water_total":"2000"}})");
        openPage();
        RecordTableViewCell *diet = plainCell(1, 0);
        QVERIFY(diet);
        QCOMPARE(diet->subLabel()->text(), QStringLiteral("今天吃了什么"));
        QCOMPARE(diet->rightButton()->tag(), 10);
        QCOMPARE(page->mainTable()->rowButton(1, 0)->height(), 106);
        QCOMPARE(plainCell(1, 1)->rightButton()->tag(), 11);
        // The body-state row has no subtitle: its title sits level with its icon and button.
        RecordTableViewCell *body = plainCell(1, 1);
        QVERIFY(body->subLabel()->text().isEmpty());
        // Without a subtitle the title must be centred on the icon's line rather than keep the
        // upper place it has in a two-line row.
        QCOMPARE(body->titleLabel()->geometry().center().y(), body->iconIamge()->geometry().center().y());
    }

    void otherCodeKeepsPreviousDay()
    {
        openPage();
        env.reply("GET", kInfo, "{}", 500, "系统繁忙");
        // The reply count also rises for a refused answer, which lets the test wait for the
        // failure itself. The old records would look the same before and after it.
        const int before = page->replyCount();
        page->getDataWithTime(page->dayTime(), "0");
        QTRY_VERIFY_WITH_TIMEOUT(page->replyCount() > before, 5000);
        // The refused reply carries an empty object. Two diet records still present means it did
        // not replace the day on screen.
        QCOMPARE(page->records().diet.size(), 2);
        QVERIFY(qobject_cast<recordEatTableViewCell *>(page->mainTable()->cellForRow(1, 0)));
        QCOMPARE(env.feedback.errors, QStringList{QStringLiteral("系统繁忙")});
    }

    void pastDayIsReadOnly()
    {
        openPage();
        // The first load is finished before the requests are cleared, so the request found later
        // must come from the pick.
        QTRY_COMPARE_WITH_TIMEOUT(page->replyCount(), 1, 5000);
        env.data().clearRequests();
        pickDay(3);
        // The calendar may already be deleted or only hidden; either counts as closed.
        QVERIFY(!page->selectTimeView() || !page->selectTimeView()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(page->dayTime(), QStringLiteral("2024-03-03"), 5000);
        QVERIFY(!page->isNow());
        QTRY_VERIFY_WITH_TIMEOUT(env.count(kInfo) >= 1, 5000);
        QCOMPARE(env.requests(kInfo).last().query().value("date"), QStringLiteral("2024-03-03"));
        QTRY_COMPARE_WITH_TIMEOUT(page->replyCount(), 2, 5000);
        // The default reply serves any date, so the past day comes with records too. Both plain
        // rows and record rows are therefore checked for hidden buttons.
        for (int row = 0; row < 3; ++row)
            QVERIFY(plainCell(0, row)->rightButton()->isHidden());
        auto *diet = qobject_cast<recordEatTableViewCell *>(page->mainTable()->cellForRow(1, 0));
        QVERIFY(diet && diet->rightButton()->isHidden());
        auto *body = qobject_cast<recordStateTableViewCell *>(page->mainTable()->cellForRow(1, 1));
        QVERIFY(body && body->rightButton()->isHidden());

        // Picking today again makes the day editable.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pickDay(14);
        QTRY_VERIFY_WITH_TIMEOUT(page->isNow(), 5000);
        QVERIFY(!plainCell(0, 0)->rightButton()->isHidden());
    }

    void futureDayCanBePicked()
    {
        openPage();
        // The 28th lies after the clock's today, the 14th. It may be picked, but it does not count
        // as today.
        pickDay(28);
        QTRY_COMPARE_WITH_TIMEOUT(page->dayTime(), QStringLiteral("2024-03-28"), 5000);
        QVERIFY(!page->isNow());
    }

    void rightButtonsOpenPagesAndSheets()
    {
        openPage();
        QTest::mouseClick(plainCell(0, 0)->rightButton(), Qt::LeftButton);
        QTRY_COMPARE(nav->viewControllers().size(), 2);
        QCOMPARE(nav->topViewController()->metaObject()->className(), "recordWaterViewController");
        // The stack has to be back to one page before the next button is clicked, since the step
        // and weight sheets open over the tab itself.
        nav->popViewControllerAnimated(false);
        QTRY_COMPARE(nav->viewControllers().size(), 1);

        QTest::mouseClick(plainCell(0, 1)->rightButton(), Qt::LeftButton);
        auto *walk = env.window->findChild<recordSetWalkView *>();
        QVERIFY(walk && walk->isVisible());
        // The saving route is set before the confirm button is clicked, so that the sheet's
        // request finds an answer and can complete.
        env.reply("GET", "/api/home/reportPedometer", "{}");
        env.data().clearRequests();
        QTest::mouseClick(walk->sureButtonWidget(), Qt::LeftButton);
        // The sheet's completion reloads the day shown.
        QTRY_VERIFY_WITH_TIMEOUT(env.count(kInfo) == 1, 5000);
        QCOMPARE(env.requests(kInfo).first().query().value("date"), QStringLiteral("2024-03-14"));

        QTest::mouseClick(plainCell(0, 2)->rightButton(), Qt::LeftButton);
        QVERIFY(env.window->findChild<homeEditWeightView *>());
    }

    void stepSheetOpensOnTheUsersTarget()
    {
        env.reply("GET", kInfo,
                  R"({"water_list":{"finish_num":"500","water_total":"2000"},"step_list":{"target_bushu":"8000"}})");
        env.reply("GET", "/api/home/reportPedometer", "{}");
        openPage();
        settle();
        QTest::mouseClick(plainCell(0, 1)->rightButton(), Qt::LeftButton);
        // The sheet may delete itself once the save succeeds, so it is held by a guarded pointer
        // and the last check accepts either deleted or hidden.
        QPointer<recordSetWalkView> walk = env.window->findChild<recordSetWalkView *>();
        QVERIFY(walk && walk->isVisible());
        // The picker must open on the target from the reply. Confirming without touching the wheel
        // then sends the same 8000 back and leaves the user's target unchanged.
        QCOMPARE(walk->weightArray().value(walk->walkPicker()->currentRow()), QStringLiteral("8000"));
        QTest::mouseClick(walk->sureButtonWidget(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(env.count("/api/home/reportPedometer"), 1, 5000);
        QCOMPARE(env.last("/api/home/reportPedometer").query().value("target"), QStringLiteral("8000"));
        QTRY_VERIFY_WITH_TIMEOUT(walk.isNull() || !walk->isVisible(), 5000);
    }

    // A sheet opened on today's records and completed after midnight reloads the new today, not
    // the day that was shown when it opened.
    void sheetCompletedAfterMidnightAsksForTheNewDay_data()
    {
        QTest::addColumn<bool>("steps");
        QTest::newRow("steps") << true;
        QTest::newRow("weight") << false;
    }
    void sheetCompletedAfterMidnightAsksForTheNewDay()
    {
        QFETCH(bool, steps);
        const QDateTime morning = env.clock.now();
        // Thirty seconds before midnight; the 60 seconds added later bring the clock to 00:00:30
        // on the 15th.
        env.clock.setNow(QDateTime(QDate(2024, 3, 14), QTime(23, 59, 30), QTimeZone("Asia/Shanghai")));
        // Restores the shared clock even when a failing check returns early, as later tests expect
        // the 14th.
        const auto restore = qScopeGuard([&] { env.clock.setNow(morning); });
        openPage();
        settle();
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-14"));
        QTest::mouseClick(plainCell(0, steps ? 1 : 2)->rightButton(), Qt::LeftButton);
        PickerSheetBase *sheet = steps ? static_cast<PickerSheetBase *>(env.window->findChild<recordSetWalkView *>())
                                       : env.window->findChild<homeEditWeightView *>();
        QVERIFY(sheet && sheet->isVisible());
        env.reply("GET", steps ? "/api/home/reportPedometer" : "/api/weight/setCurrentWeight", "{}");
        env.data().clearRequests();
        env.clock.advanceSeconds(60);
        QTest::mouseClick(sheet->sureButtonWidget(), Qt::LeftButton);
        QTRY_VERIFY(env.count(kInfo) >= 1);
        // The date is worked out when the sheet completes. Reusing the day shown when it opened
        // would ask for the 14th.
        QCOMPARE(env.requests(kInfo).first().query().value("date"), QStringLiteral("2024-03-15"));
        QVERIFY(waitForNetworkIdle());
        // The reload moves the page itself on to the new day, so it still counts as today and not
        // as a past day.
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-15"));
        QVERIFY(page->isNow());
    }

    void dietAndBodyButtonsPush_data()
    {
        QTest::addColumn<bool>("withRecords");
        QTest::newRow("plain rows") << false;
        QTest::newRow("record rows") << true;
    }
    void dietAndBodyButtonsPush()
    {
        QFETCH(bool, withRecords);
        // An empty reply makes both rows plain; otherwise the default day gives record rows. The
        // add button must lead to the same page from either kind of cell.
        if (!withRecords)
            env.reply("GET", kInfo, "{}");
        openPage();
        const auto button = [this](int row) -> QAbstractButton * {
            QWidget *cell = page->mainTable()->cellForRow(1, row);
            if (auto *plain = qobject_cast<RecordTableViewCell *>(cell))
                return plain->rightButton();
            return static_cast<RecordListCellBase *>(cell)->rightButton();
        };
        QTest::mouseClick(button(0), Qt::LeftButton);
        QTRY_COMPARE(nav->viewControllers().size(), 2);
        // The diet and body pages are recognised by class name, so this test needs no header for
        // them.
        QCOMPARE(nav->topViewController()->metaObject()->className(), "RecordDietViewController");
        nav->popViewControllerAnimated(false);
        QTRY_COMPARE(nav->viewControllers().size(), 1);
        QTest::mouseClick(button(1), Qt::LeftButton);
        QTRY_COMPARE(nav->viewControllers().size(), 2);
        QCOMPARE(nav->topViewController()->metaObject()->className(), "RecordBodyViewController");
    }

    void stepsStayZeroWithoutAccess()
    {
        // Samples are present but access is refused, so any count other than 0 would mean they
        // were read without permission. The goal of 12000 comes from the reply and is still shown.
        env.health.authorize = false;
        env.health.samples = {sample(5000)};
        openPage();
        QCoreApplication::processEvents();
        QCOMPARE(page->walkNumber(), qint64(0));
        QCOMPARE(plainCell(0, 1)->subLabel()->text(), QStringLiteral("0/12000步"));
    }

    void failedPickLeavesTheScreenAsItWas_data()
    {
        // A code other than 0 is sent as a regular answer with that code and message, and the
        // fault column of that row is ignored. With 0 the fault decides how the request breaks.
        QTest::addColumn<int>("code"); // 0: a transport fault
        QTest::addColumn<QString>("message");
        QTest::addColumn<TransportFault>("fault");
        QTest::addColumn<QString>("toast");
        const QString loadFailed = QStringLiteral("加载失败，请稍后重试");
        QTest::newRow("refused with a message") << 500 << "系统繁忙" << TransportFault::HttpError << "系统繁忙";
        // An empty message would give an empty notice, so the general text takes its place, the
        // same one as for transport faults.
        QTest::newRow("refused without one") << 500 << "" << TransportFault::HttpError << loadFailed;
        QTest::newRow("http error") << 0 << "" << TransportFault::HttpError << loadFailed;
        QTest::newRow("not json") << 0 << "" << TransportFault::NotJson << loadFailed;
        QTest::newRow("connection refused") << 0 << "" << TransportFault::Refused << loadFailed;
        QTest::newRow("timed out") << 0 << "" << TransportFault::TimedOut << loadFailed;
    }
    void failedPickLeavesTheScreenAsItWas()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(TransportFault, fault);
        QFETCH(QString, toast);
        openPage();
        settle();
        // Returns the owner of the fault, which lasts until it is reset. For an answer with a code
        // there is nothing to own: it returns null, and that reply stays in place until another is
        // set.
        const auto failNextPick = [&]() -> std::unique_ptr<TransportFaultScope> {
            if (code)
                env.data().setReply("GET", kInfo, FakeReply::envelope(code, message));
            return code ? nullptr : std::make_unique<TransportFaultScope>(env.data(), "GET", kInfo, fault);
        };

        // Today shown; picking another day fails: today stays, label, records and buttons alike.
        auto scope = failNextPick();
        const int before = page->replyCount();
        pickDay(3);
        QTRY_VERIFY_WITH_TIMEOUT(page->replyCount() > before, 5000);
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-14"));
        QVERIFY(page->isNow());
        // The label shows the word for today only while today is shown and a date otherwise, so it
        // would reveal a pick that was applied too early.
        QCOMPARE(page->dayLabel()->text(), QStringLiteral("今天"));
        QCOMPARE(dietShown(), 2);
        QVERIFY(addButtonsShown());
        // Exactly one notice is expected, so a failure reported twice fails here as well.
        QCOMPARE(env.feedback.errors, QStringList{toast});
        scope.reset();
        QVERIFY(waitForNetworkIdle());

        // A past day shown; picking today fails: the past day stays, read only.
        env.reply("GET", kInfo, kDay);
        // The 3rd gets an empty day of its own, so its 0 diet records can be told apart from the 2
        // of today.
        env.data().setReply("GET", kInfo, {{"date", "2024-03-03"}}, FakeReply::envelope(200, "ok", QJsonObject{}));
        pickDay(3);
        QTRY_COMPARE_WITH_TIMEOUT(page->dayTime(), QStringLiteral("2024-03-03"), 5000);
        QCOMPARE(page->dayLabel()->text(), QStringLiteral("2024-03-03"));
        QCOMPARE(dietShown(), 0);
        QVERIFY(addButtonsHidden());
        QVERIFY(waitForNetworkIdle());
        env.feedback.errors.clear();
        scope = failNextPick();
        const int again = page->replyCount();
        // The route for the 3rd does not match this date, so the request meets the failure just
        // set up.
        pickDay(14);
        QTRY_VERIFY_WITH_TIMEOUT(page->replyCount() > again, 5000);
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-03"));
        QVERIFY(!page->isNow());
        QCOMPARE(page->dayLabel()->text(), QStringLiteral("2024-03-03"));
        QCOMPARE(dietShown(), 0);
        QVERIFY(addButtonsHidden());
        QCOMPARE(env.feedback.errors, QStringList{toast});
        scope.reset();
        QVERIFY(waitForNetworkIdle());
    }

    // Today's records out of reach on a first visit: the tab says so, and the water and step
    // target it never had show as unknown, not as blanks; they come with the next appearance.
    void aFailedFirstLoadIsSaidAndShowsNoFigures()
    {
        // The fault is in place before the page exists, so the very first load meets it.
        // openPage() is not used because it waits for data.
        auto fault = std::make_unique<TransportFaultScope>(env.data(), "GET", kInfo, TransportFault::Refused);
        page = new RecordViewController;
        nav = new JKBaseNavgationController(page);
        env.window->setRootViewController(nav);
        settle();
        QVERIFY(!page->hasData());
        QTRY_COMPARE(env.feedback.errors, QStringList{QStringLiteral("加载失败，请稍后重试")});
        // Figures never received show as dashes, unlike a reply that lacks them, which gives
        // blanks. The step count is known to be 0; only its goal is missing.
        QCOMPARE(plainCell(0, 0)->subLabel()->text(), QStringLiteral("--/--ML"));
        QCOMPARE(plainCell(0, 1)->subLabel()->text(), QStringLiteral("0/--步"));

        fault.reset();
        // Pushing a page and popping it makes the tab appear again, and that appearance is what
        // triggers the new load.
        nav->pushViewController(new JKBaseViewController, false);
        nav->popViewControllerAnimated(false);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasData(), kOnlyAHangMs);
        QVERIFY(waitForNetworkIdle());
        QCOMPARE(plainCell(0, 0)->subLabel()->text(), QStringLiteral("500/2000ML"));
        // Still the one notice from the failed load: the later success adds none.
        QCOMPARE(env.feedback.errors.size(), 1);
    }

    void newestAnswerWins()
    {
        openPage();
        settle();
        // The held answer is a full day with 2 diet records and 500 of water, so it would be plain
        // to see if it were shown after all.
        FakeReply slow = FakeReply::envelope(200, "ok", day());
        slow.stall = true;
        env.data().setReply("GET", kInfo, {{"date", "2024-03-03"}}, slow);
        env.data().setReply(
            "GET", kInfo, {{"date", "2024-03-05"}},
            FakeReply::envelope(
                200, "ok", QJsonObject{{"water_list", QJsonObject{{"finish_num", "555"}, {"water_total", "2000"}}}}));
        env.data().clearRequests();
        pickDay(3);
        // The request for the 3rd must have reached the service before the next pick, or there
        // would be no earlier answer to come late.
        QVERIFY(env.data().waitForRequests(1));
        // Runs pending deletions, so a first calendar waiting to be deleted cannot be mistaken for
        // the one the next pick opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pickDay(5);
        QTRY_COMPARE_WITH_TIMEOUT(plainCell(0, 0)->subLabel()->text(), QStringLiteral("555/2000ML"), 5000);
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-05"));
        // The earlier day's answer comes last and is dropped.
        env.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        QCoreApplication::processEvents();
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-05"));
        QCOMPARE(plainCell(0, 0)->subLabel()->text(), QStringLiteral("555/2000ML"));
        // The day of the 5th has no diet records. A 2 here would mean the late answer had been
        // taken in.
        QCOMPARE(dietShown(), 0);
    }

    void reloadsWhenAPushedPageReturns()
    {
        openPage();
        settle();
        QCOMPARE(dietShown(), 2);
        QTest::mouseClick(plainCell(0, 0)->rightButton(), Qt::LeftButton);
        QTRY_COMPARE(nav->viewControllers().size(), 2);
        // Meanwhile a record was added: the tab shows it once the page is left.
        env.reply("GET", kInfo,
                  R"({"diet_record":[{"created_at":"a"},{"created_at":"b"},{"created_at":"c"}],
                      "water_list":{"finish_num":"750","water_total":"2000"}})");
        // Open requests are finished and forgotten first, so that the single request counted below
        // can only be the reload on return.
        QVERIFY(waitForNetworkIdle());
        env.data().clearRequests();
        auto *water = qobject_cast<recordWaterViewController *>(nav->topViewController());
        QVERIFY(water);
        water->backAction();
        QTRY_COMPARE(nav->viewControllers().size(), 1);
        // Three records and 750 of water exist only in the changed reply, so seeing them shows
        // that the tab asked again and did not redraw what it had.
        QTRY_COMPARE_WITH_TIMEOUT(dietShown(), 3, 5000);
        QCOMPARE(env.count(kInfo), 1);
        QCOMPARE(env.requests(kInfo).first().query().value("date"), QStringLiteral("2024-03-14"));
        QCOMPARE(plainCell(0, 0)->subLabel()->text(), QStringLiteral("750/2000ML"));
    }

    void sheetsSayWhenSavingFails_data()
    {
        QTest::addColumn<bool>("steps");
        QTest::addColumn<TransportFault>("fault");
        // Two sheets times three faults make six rows. The notice is the same for each, whichever
        // way the transport fails.
        for (bool steps : {true, false}) {
            QTest::addRow("%s, http error", steps ? "steps" : "weight") << steps << TransportFault::HttpError;
            QTest::addRow("%s, refused", steps ? "steps" : "weight") << steps << TransportFault::Refused;
            QTest::addRow("%s, timed out", steps ? "steps" : "weight") << steps << TransportFault::TimedOut;
        }
    }
    void sheetsSayWhenSavingFails()
    {
        QFETCH(bool, steps);
        QFETCH(TransportFault, fault);
        openPage();
        settle();
        QTest::mouseClick(plainCell(0, steps ? 1 : 2)->rightButton(), Qt::LeftButton);
        PickerSheetBase *sheet = steps ? static_cast<PickerSheetBase *>(env.window->findChild<recordSetWalkView *>())
                                       : env.window->findChild<homeEditWeightView *>();
        QVERIFY(sheet && sheet->isVisible());
        // A sheet that closed itself on failure might be deleted, so it is watched through a
        // guarded pointer. It must stay open to let the user try again.
        QPointer<PickerSheetBase> alive(sheet);
        const QByteArray path = steps ? "/api/home/reportPedometer" : "/api/weight/setCurrentWeight";
        {
            // The fault ends with this block, and the refusal set further down then reaches the
            // sheet as a normal answer.
            TransportFaultScope scope(env.data(), "GET", path, fault);
            QTest::mouseClick(sheet->sureButtonWidget(), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(env.feedback.errors, QStringList{QStringLiteral("网络异常，保存失败，请重试")},
                                      5000);
            QVERIFY(alive && alive->isVisible());
        }
        QVERIFY(waitForNetworkIdle());
        // Refused without a message: said too.
        env.feedback.errors.clear();
        // The service did answer this time, so the notice no longer blames the network; with no
        // message to pass on, the sheet uses its own text.
        env.data().setReply("GET", path, FakeReply::envelope(500, QString()));
        QTest::mouseClick(sheet->sureButtonWidget(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(env.feedback.errors, QStringList{QStringLiteral("保存失败，请重试")}, 5000);
        QVERIFY(alive && alive->isVisible());
    }

    void longRepliesShowEveryRecord()
    {
        // Thousands of records of one day: each is shown when the list reaches it, and the rows hold
        // views for the records in view only.
        QJsonArray diet;
        QJsonArray body;
        QJsonArray states;
        for (int i = 0; i < 5000; ++i) {
            diet.append(QJsonObject{{"created_at", QStringLiteral("D%1").arg(i)},
                                    {"image_info", QJsonArray{"http://127.0.0.1:1/a.jpg"}}});
            body.append(QJsonObject{{"created_at", QStringLiteral("B%1").arg(i)}, {"title", "t"}, {"content", "c"}});
            states.append("s");
        }
        // A JSON array hands out copies, so the last record is taken out, given its 5000 states
        // and put back in its place.
        QJsonObject lastBody = body.last().toObject();
        lastBody.insert("content_info", states);
        body.replace(body.size() - 1, lastBody);
        const QJsonObject info{{"diet_record", diet}, {"physical_record", body}};
        env.reply("GET", kInfo, QJsonDocument(info).toJson(QJsonDocument::Compact));
        openPage();
        settle();
        TableView *table = page->mainTable();
        // 110 * 5000 + 90 = 550090 for diet, and 175 * 5000 + 90 = 875090 for body. The table
        // reserves the full height although only a few record views exist.
        QCOMPARE(table->rectForRow(1, 0).height(), 110 * 5000 + 90);
        QCOMPARE(table->rectForRow(1, 1).height(), 175 * 5000 + 90);
        auto *dietCell = qobject_cast<recordEatTableViewCell *>(table->cellForRow(1, 0));
        QVERIFY(dietCell);
        QCOMPARE(dietCell->recordCount(), 5000);
        // The row knows all 5000 records but has views for at most 12 of them; with spares the
        // limit is 24.
        QVERIFY(dietShown() > 0 && dietShown() <= 12);
        // Spares included: every view the row holds.
        QVERIFY(dietCell->findChildren<recordEatSubView *>().size() <= 24);
        QCOMPARE(qobject_cast<recordEatSubView *>(dietCell->recordViews().first())->timeLabe()->text(), QString("D0"));

        // Down to the last body-state record.
        table->setContentOffset(table->maxOffset());
        auto *bodyCell = qobject_cast<recordStateTableViewCell *>(table->cellForRow(1, 1));
        QVERIFY(bodyCell);
        QCOMPARE(bodyCell->recordCount(), 5000);
        QVERIFY(bodyCell->recordViews().size() <= 12);
        QVERIFY(bodyCell->findChildren<recordStateSubView *>().size() <= 24);
        // The last index and the text B4999 together show that the final record can be reached and
        // that its view was filled with the right data.
        QCOMPARE(bodyCell->recordIndexes().last(), 4999);
        auto *lastView = qobject_cast<recordStateSubView *>(bodyCell->recordViews().last());
        QCOMPARE(lastView->timeLabe()->text(), QString("B4999"));
        // Each state is one letter followed by a space, so 5000 states give 10000 characters; none
        // may be cut off.
        QCOMPARE(lastView->zhuangtaiLabel()->text().size(), 5000 * 2);
    }

    // Logged in as another user while a past day is shown: the old account's day goes at once, and
    // the tab asks for today's records of the new identifier.
    void anotherIdentifierEmptiesTheDayAndAsksForIt()
    {
        UserIdentity::setUid(QStringLiteral("acc-1"));
        answerByIdentifier(env.data(), false);
        openPage();
        settle();
        // The old account gets the same records for any date, so the past day has 2 diet records
        // that must vanish on the switch.
        pickDay(10);
        QTRY_COMPARE(page->dayTime(), QStringLiteral("2024-03-10"));
        QCOMPARE(dietShown(), 2);
        QVERIFY(waitForNetworkIdle());
        env.data().clearRequests();

        // The checks up to the label run without a wait in between, so the old account's day must
        // be gone by the time setUid() returns, not only when the new answer arrives.
        UserIdentity::setUid(QStringLiteral("acc-2"));
        QVERIFY(!page->hasData());
        QVERIFY(page->records() == RecordDayData());
        QCOMPARE(plainCell(0, 0)->subLabel()->text(), QStringLiteral("/ML"));
        QCOMPARE(dietShown(), 0);
        QVERIFY(!qobject_cast<recordStateTableViewCell *>(page->mainTable()->cellForRow(1, 1)));
        QCOMPARE(page->dayLabel()->text(), QStringLiteral("今天"));

        QTRY_VERIFY_WITH_TIMEOUT(page->hasData(), 5000);
        QVERIFY(waitForNetworkIdle());
        QCOMPARE(plainCell(0, 0)->subLabel()->text(), QStringLiteral("0/1800ML"));
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-14"));
        QVERIFY(addButtonsShown());
        // One request and no more: the switch goes straight to today for the new account and does
        // not first repeat the past day that was shown.
        const QList<FakeRequest> asked = env.requests(kInfo);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().header("uid"), QByteArray("acc-2"));
        QCOMPARE(asked.first().query().value("date"), QStringLiteral("2024-03-14"));
    }

    // A hidden tab: the day it asked for the old identifier just before the change answers after it
    // and is dropped; the tab asks nothing until it is shown, then for the new identifier.
    void aLateDayForTheOldIdentifierIsDropped()
    {
        UserIdentity::setUid(QStringLiteral("acc-1"));
        answerByIdentifier(env.data(), false);
        page = new RecordViewController;
        auto *tabs = new TabBarController;
        tabs->setViewControllers(
            {new JKBaseNavgationController(page), new JKBaseNavgationController(new ViewController)});
        env.window->setRootViewController(tabs);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasData(), 5000);
        QVERIFY(waitForNetworkIdle());
        tabs->setSelectedIndex(1);
        // The tab must really be hidden before the switch, since a visible one would ask for the
        // new identifier at once.
        QTRY_VERIFY(!page->isVisible());

        answerByIdentifier(env.data(), true);
        env.data().clearRequests();
        // Asked directly, because the hidden tab would not load by itself. The answer is held by
        // the handler set just before.
        page->getDataWithTime(QStringLiteral("2024-03-14"), QStringLiteral("0"));
        // The request has to be on its way with the old identifier before the identifier changes.
        QVERIFY(env.data().waitForRequests(1));
        const int replies = page->replyCount();
        UserIdentity::setUid(QStringLiteral("acc-2"));
        env.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        QVERIFY(!page->hasData());
        // A dropped answer is not even counted as a reply, and the request count of 1 shows that
        // nothing was asked for the new identifier while hidden.
        QCOMPARE(page->replyCount(), replies);
        QCOMPARE(env.data().requestCount(), 1);

        // Showing the tab again starts the load that was put off, now under the new identifier.
        tabs->setSelectedIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasData(), 5000);
        QCOMPARE(plainCell(0, 0)->subLabel()->text(), QStringLiteral("0/1800ML"));
        QCOMPARE(env.last(kInfo).header("uid"), QByteArray("acc-2"));
    }

    void calendarCloseButtonPicksNothing()
    {
        openPage();
        QTest::mouseClick(page->moreButton(), Qt::LeftButton);
        QPointer<recordSelectTimeView> popup = page->selectTimeView();
        QVERIFY(popup);
        // A blank before the first day does nothing.
        QTest::mouseClick(popup->calendarView()->cells().first(), Qt::LeftButton);
        // The 1st of March 2024 is a Friday, so the first cell is blank whether weeks start on
        // Sunday or Monday. Clicking it must neither pick a day nor close the calendar.
        QVERIFY(popup && popup->isVisible());
        // Despite its name, this button closes the calendar here, and the day shown stays the
        // same.
        QTest::mouseClick(popup->calendarView()->navigationView()->lastMonthButton(), Qt::LeftButton);
        QTRY_VERIFY(popup.isNull() || !popup->isVisible());
        QCOMPARE(page->dayTime(), QStringLiteral("2024-03-14"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the test class, with its Q_OBJECT, is declared in a source file and not in a header.
QTEST_MAIN(TestRecordTab)
#include "tst_record_tab.moc"
