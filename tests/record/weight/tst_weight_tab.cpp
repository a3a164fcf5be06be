// The weight tab against the fake service: its three requests, what each card shows, the period
// buttons, the sheets it opens and how it keeps its state through failures.
#include "WeightTestEnv.h"

#include "core/JXBaseNetworking.h"
#include "core/UserIdentity.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WheelPicker.h"
#include "platform/ui/chart/AreaChartView.h"
#include "record/RecordModule.h"
#include "record/weight/WeightProgressBar.h"
#include "record/weight/WeightViewController.h"
#include "record/weight/editBmiView.h"
#include "record/weight/editWeightView.h"
#include "record/weight/recordWeightView.h"
#include "record/weight/weightOneView.h"
#include "record/weight/weightThreeView.h"
#include "record/weight/weightTwoView.h"
#include "tests/support/NetworkIdle.h"
#include "tests/support/WindowToasts.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

namespace {
// The figures arrive as strings, as the cards must parse them. The content holds markup on
// purpose: requestsAndCards expects the tags to appear as typed, in a plain-text label.
const QByteArray kProgress = R"({"initial_weight":"72.0","current_weight":"68.5","target_weight":"62.0",
    "percentage":"85","progressNum":"已减重3.5kg","content":"<i>继续加油</i>"})";
// There is no height key here, so with this reply the tab falls back to 180. The date 01-01 gives
// the dated sheet 65 days up to the test's today, 03-05.
const QByteArray kBmi = R"({"begin_date":"01-01","target":"23.7","content":"超重"})";

// Builds a trend answer of `points` days from 03-01 on, each 0.1 kg below the one before, with the
// same four axis values whatever the start. trend(7, 70) runs from 70.0 on 03-01 to 69.4 on 03-07.
// Tests tell answers apart by the number of points and the first value.
QByteArray trend(int points, double start)
{
    QByteArray list = "[";
    for (int i = 0; i < points; ++i) {
        // A comma goes before each entry but the first, so the array stays valid JSON for one
        // point and for none.
        if (i)
            list += ",";
        list += QStringLiteral(R"({"date":"03-%1","average_weight":"%2"})")
                    .arg(i + 1, 2, 10, QLatin1Char('0'))
                    .arg(start - i * 0.1, 0, 'f', 1)
                    .toUtf8();
    }
    return R"({"list":["60","65","70","75"],"data_list":)" + list + "]}";
}

// The three replies by the identifier a request carries: "acc-1" has the replies above, any other
// identifier its own. With `holdOld` the answers for "acc-1" wait for releaseStalled().
void answerByIdentifier(FakeService &service, bool holdOld)
{
    // The inner handler runs long after this function has returned, so it captures by value: `[=]`
    // copies the byte arrays behind the two references, and the literals passed in need not
    // outlive the call.
    const auto byUid = [holdOld](const QByteArray &old, const QByteArray &fresh) {
        return [=](const FakeRequest &r) {
            // The choice is made per request from its own header, not from the current identity,
            // so a request sent before a change of user still gets the old user's figures.
            const bool isOld = r.header("uid") == "acc-1";
            FakeReply reply = FakeReply::envelope(200, "ok", QJsonDocument::fromJson(isOld ? old : fresh).object());
            // Only the old identifier's answers are held. Those for the new one go straight out
            // even while the old ones wait.
            reply.stall = isOld && holdOld;
            return reply;
        };
    };
    // The new identifier's answer leaves out progressNum and content. Its 80.0 differs from the
    // 68.5 of kProgress, so a card shows which identifier its figures came from.
    service.setHandler(
        "GET", "/api/weight/getWeightProgress",
        byUid(kProgress,
              R"({"initial_weight":"80.0","current_weight":"80.0","target_weight":"70.0","percentage":"0"})"));
    service.setHandler("GET", "/api/weight/byWeightRecord", byUid(trend(7, 70), trend(2, 80)));
    service.setHandler("GET", "/api/weight/getBmiInfo",
                       byUid(kBmi, R"({"begin_date":"02-01","target":"19.0","content":"正常体重"})"));
}
} // namespace

// Each test function shows a fresh tab through showTab, waits for its answers with the QTRY macros
// and then compares labels, counts and query values. Because the tab asks both on loading and on
// appearing, a normal start means two requests per route, and the counts in the tests build on
// that.
class TestWeightTab final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name: the first two run once around the whole run, init and
    // cleanup around each test function and each data row. The test functions run in the order
    // they are declared.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void registeredAndLaidOut();
    void requestsAndCards();
    void periodsAndComingBack();
    void staleTrendReplyIsDropped();
    void failedRepliesKeepWhatIsShown();
    void unreadableBeginDate();
    void editButtonsOpenSheets();
    void sheetCompletionReloads();
    void heightSheetOpensOnTheUsersHeight();
    void standInHeightIsNeverSavedUntouched();
    void anotherIdentifierEmptiesTheCardsAndAsksForThem();
    void aLateAnswerForTheOldIdentifierIsDropped();
    void unknownFiguresShowAsUnknown();
    void aFailedLoadIsSaidOnce();
    void weightSheetsOpenOnTheUsersWeights();
    void weightSheetsOpenOnDefaultsWhenNothingIsKnown();
    void trendWithoutEntriesSpreadsItsTicks_data();
    void trendWithoutEntriesSpreadsItsTicks();

private:
    WeightViewController *showTab();
    // Finds the visible sheet of type T among the window's direct children, or returns null. With
    // WeightSheetBase as T it matches a sheet of whatever derived kind, which is how a test shows
    // that none opened.
    template <typename T> T *sheetOnWindow() const
    {
        const QList<T *> found = env.window->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly);
        // A closed sheet may still be a child of the window for a while, so a hidden one does not
        // count as open.
        for (T *s : found)
            if (s->isVisible())
                return s;
        return nullptr;
    }

    // One environment serves the whole run. Its replies, request log and feedback carry over
    // between tests, which is why init sets them again.
    WeightTestEnv env;
    // Set by showTab and used by tests that switch tabs. It is valid only until cleanup gives the
    // window another root.
    TabBarController *tabs = nullptr;
};

// The screens must be registered before a test runs, since showTab creates the tab by its
// registered name. A failed start here makes Qt Test skip the test functions.
void TestWeightTab::initTestCase()
{
    QVERIFY(env.start());
    registerRecordScreens();
}

void TestWeightTab::cleanupTestCase()
{
    env.stop();
}

// Puts the usual answers back on the six routes, since tests replace them freely, and then empties
// the log and the feedback. Counts in a test therefore start from zero.
void TestWeightTab::init()
{
    env.reply("/api/weight/getWeightProgress", kProgress);
    env.reply("/api/weight/byWeightRecord", trend(7, 70));
    env.reply("/api/weight/getBmiInfo", kBmi);
    env.reply("/api/weight/setInitialWeight", "{}");
    env.reply("/api/weight/updateHeightInfo", "{}");
    env.reply("/api/weight/createWeightDetails", "{}");
    env.services.data().clearRequests();
    env.feedback.errors.clear();
    env.feedback.loadingShown = 0;
}

void TestWeightTab::cleanup()
{
    // The tab asks again when it appears; let those answers land before the next test counts.
    QVERIFY(waitForNetworkIdle());
    // findChildren returns a finished list, so deleting the sheets while walking it is fine. They
    // hang on the window and not on the tab, so replacing the root alone would not remove them.
    for (QWidget *child : env.window->findChildren<WeightSheetBase *>())
        delete child;
    // An empty controller takes the tab's place, so no weight tab is on screen when the next test
    // starts counting.
    env.window->setRootViewController(new ViewController);
    tabs = nullptr;
    // Objects released with deleteLater are destroyed now, not at some point during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Creates the tab by name and puts it on the window, which makes it load, appear and start asking.
// It returns without waiting for answers, so a caller has to wait for what it needs. Null means
// the registry gave no screen of this type.
WeightViewController *TestWeightTab::showTab()
{
    auto *tab =
        qobject_cast<WeightViewController *>(ScreenRegistry::shared().create(ScreenNames::WeightViewController));
    if (!tab)
        return nullptr;
    tabs = new TabBarController;
    // The second, empty controller is there to switch to: selecting index 1 hides the weight tab
    // and selecting 0 makes it appear again.
    tabs->setViewControllers({new JKBaseNavgationController(tab), new JKBaseNavgationController(new ViewController)});
    env.window->setRootViewController(tabs);
    return tab;
}

void TestWeightTab::registeredAndLaidOut()
{
    WeightViewController *tab = showTab();
    QVERIFY(tab);
    QTRY_VERIFY(tab->isVisible());
    // 667 - 64 - 49 - 15 on the default screen.
    QCOMPARE(tab->mainScroll()->height(), 539);
    // For a height of 812 the top takes 88 instead of 64 and another 34 goes off the bottom, which
    // leaves 626.
    QCOMPARE(WeightViewController::scrollHeight(812, 44), 812 - 88 - 34 - 49 - 15);
    // The content ends where the third card does: 584 + 168 = 752. That is more than the 539
    // visible, so the cards scroll.
    QCOMPARE(tab->mainScroll()->contentSize(), QSize(0, 752));
    QVERIFY(tab->mainScroll()->isPagingEnabled());
    // Each card is 351 wide, 375 less 12 on both sides, and has 40 above it for its header: 40 +
    // 200 + 40 = 280 for the second card and 280 + 264 + 40 = 584 for the third.
    QCOMPARE(tab->oneView()->geometry(), QRect(12, 40, 351, 200));
    QCOMPARE(tab->twoView()->geometry(), QRect(12, 280, 351, 264));
    QCOMPARE(tab->threeView()->geometry(), QRect(12, 584, 351, 168));
    QCOMPARE(tab->twoView()->chartView()->geometry().size(), QSize(327, 180));
    QVERIFY(tab->editButton(0));
    QVERIFY(tab->editButton(2));
    QVERIFY(!tab->editButton(1)); // the trend header has none
    QCOMPARE(tab->type(), QStringLiteral("1"));
    QVERIFY(tab->twoView()->oneButton()->isSelected());
}

void TestWeightTab::requestsAndCards()
{
    WeightViewController *tab = showTab();
    // The three answers come independently and in no fixed order, so each card is waited for on
    // its own.
    QTRY_COMPARE(tab->oneView()->current_weight_label()->text(), QStringLiteral("68.5kg"));
    QTRY_COMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("23.7"));
    QTRY_COMPARE(tab->twoView()->chartData().categories.size(), 7);
    // Load and first appearance both ask; every request carries the common headers.
    QTRY_COMPARE(env.count("/api/weight/getWeightProgress"), 2);
    QTRY_COMPARE(env.count("/api/weight/byWeightRecord"), 2);
    QTRY_COMPARE(env.count("/api/weight/getBmiInfo"), 2);
    QCOMPARE(env.feedback.loadingShown, 2); // only the progress request shows the overlay
    QCOMPARE(env.last("/api/weight/byWeightRecord").query().value("type"), QStringLiteral("1"));
    // The progress request takes no parameters, unlike the trend request, which carries the period
    // as type.
    QCOMPARE(env.last("/api/weight/getWeightProgress").rawQuery, QByteArray());
    QVERIFY(!env.last("/api/weight/getBmiInfo").header("version").isEmpty());

    weightOneView *one = tab->oneView();
    QCOMPARE(one->initial_label()->text(), QStringLiteral("72.0kg"));
    QCOMPARE(one->target_weight_label()->text(), QStringLiteral("62.0kg"));
    QCOMPARE(one->disparityLabel()->text(), QStringLiteral("已减重3.5kg"));
    // The tags are part of the visible text. A label left to detect rich text would have drawn
    // them as italics.
    QCOMPARE(one->subLabel()->text(), QStringLiteral("<i>继续加油</i>"));
    QCOMPARE(one->subLabel()->textFormat(), Qt::PlainText);
    // At 85 percent the marker is set by its offset, held at 375 - 101 = 274.
    // sheetCompletionReloads covers the low end, where 10 percent gives an offset of 0.
    QCOMPARE(one->progressX(), 375.0 - 101);
    QCOMPARE(one->progressView()->x(), 375 - 101);
    // The percentage of 85 becomes a fraction of 1, compared with a tolerance because it is a
    // floating-point value.
    QVERIFY(qAbs(one->progressNum()->progress() - 0.85) < 1e-6);
    QCOMPARE(tab->weightStr(), QStringLiteral("68.5"));

    QCOMPARE(tab->twoView()->chartData().values.first(), 70.0);
    QCOMPARE(tab->twoView()->chartData().yTicks, (QVector<double>{60, 65, 70, 75}));
    QCOMPARE(tab->twoView()->chartData().valueSuffix, QStringLiteral("kg"));

    QCOMPARE(tab->threeView()->jiaobiaolabel()->text(), QStringLiteral("超重"));
    QCOMPARE(tab->threeView()->valueColor(), colorWithHexString("#FFC117"));
    QCOMPARE(tab->timeStr(), QStringLiteral("01-01"));
    QCOMPARE(tab->heightStr(), QStringLiteral("180"));

    // The middle rule moves the marker by its centre and leaves the offset as it was.
    env.reply("/api/weight/getWeightProgress", R"({"current_weight":"66.0","percentage":"50"})");
    tab->getData();
    QTRY_COMPARE(one->current_weight_label()->text(), QStringLiteral("66.0kg"));
    QCOMPARE(one->progressX(), 375.0 - 101);
    // QRect::center() rounds down and so falls one pixel short of the middle of an even width,
    // hence the + 1. The expected centre is half of 327, 163.5, which rounds to 164.
    QCOMPARE(one->progressView()->geometry().center().x() + 1, qRound(327 * 0.5));
}

void TestWeightTab::periodsAndComingBack()
{
    WeightViewController *tab = showTab();
    // Both starting requests must be in before the route changes, or one of them would take the
    // 30-point answer and the later counts would not hold.
    QTRY_COMPARE(env.count("/api/weight/byWeightRecord"), 2);
    env.reply("/api/weight/byWeightRecord", trend(30, 75));
    tab->twoView()->twoButton()->click();
    // The type changes within the click itself, before the answer arrives, so it is compared
    // without waiting.
    QCOMPARE(tab->type(), QStringLiteral("2"));
    QTRY_COMPARE(env.count("/api/weight/byWeightRecord"), 3);
    QCOMPARE(env.last("/api/weight/byWeightRecord").query().value("type"), QStringLiteral("2"));
    QTRY_COMPARE(tab->twoView()->chartData().categories.size(), 30);
    const AreaChartModel &model = tab->twoView()->chartView()->model();
    // A month is wider than the plot can show at once. The chart opens scrolled fully to the
    // right, on the latest days.
    QCOMPARE(model.scrollX(), model.maxScrollX());

    tab->twoView()->twoButton()->click(); // the selected period again: nothing
    QCOMPARE(tab->type(), QStringLiteral("2"));

    // Leaving the tab and coming back asks for the chosen period again.
    tabs->setSelectedIndex(1);
    // Each appearance asks again, with the period kept in the tab: the fourth trend request still
    // carries type 2 and not the starting 1.
    tabs->setSelectedIndex(0);
    QTRY_COMPARE(env.count("/api/weight/byWeightRecord"), 4);
    QCOMPARE(env.last("/api/weight/byWeightRecord").query().value("type"), QStringLiteral("2"));
    QVERIFY(tab->twoView()->twoButton()->isSelected());

    env.reply("/api/weight/byWeightRecord", R"({"list":[],"data_list":[]})");
    tab->twoView()->threeButton()->click();
    // The chart held 30 points until now, so reaching zero proves that the empty answer was
    // applied.
    QTRY_COMPARE(tab->twoView()->chartData().categories.size(), 0);
    QCOMPARE(env.last("/api/weight/byWeightRecord").query().value("type"), QStringLiteral("3"));
    // With no entries the plot asks for no width of its own, so there is nothing to scroll.
    QCOMPARE(tab->twoView()->chartView()->model().minimumPlotWidth(), 0.0);
}

void TestWeightTab::staleTrendReplyIsDropped()
{
    WeightViewController *tab = showTab();
    QTRY_COMPARE(tab->twoView()->chartData().categories.size(), 7);
    // Loading and appearing each ask once: both must be in before the count is taken.
    QVERIFY(waitForNetworkIdle());
    // The two answers differ both in length and in first value, 30 points from 80.0 against 12
    // from 90.0, so the drawn one can be recognised beyond doubt.
    const QByteArray month = trend(30, 80);
    const QByteArray year = trend(12, 90);
    env.services.data().setHandler("GET", "/api/weight/byWeightRecord", [&](const FakeRequest &r) {
        const QString type = r.query().value("type");
        FakeReply reply = FakeReply::envelope(200, "ok", QJsonDocument::fromJson(type == "2" ? month : year).object());
        // Only the month's answer is held back, which makes it arrive after the year's although it
        // was asked for first.
        reply.stall = type == "2";
        return reply;
    });
    // Counting from here keeps the check free of how many requests the start made.
    const int before = env.count("/api/weight/byWeightRecord");
    tab->twoView()->twoButton()->click();
    // The month's request must have reached the service before the year is chosen. Otherwise there
    // might be no held answer to release later.
    QTRY_COMPARE(env.count("/api/weight/byWeightRecord"), before + 1);
    tab->twoView()->threeButton()->click();
    QTRY_COMPARE(tab->twoView()->chartData().categories.size(), 12);
    // The spy is in place before the release, so the signal of the late reply cannot slip by
    // unseen.
    QSignalSpy finished(&JXBaseNetworking::networkAccessManager(), &QNetworkAccessManager::finished);
    env.services.data().releaseStalled();
    // The late answer for the month is not drawn over the year.
    QVERIFY(finished.wait(5000));
    // Lets work queued by the finished reply run first. Comparing earlier could pass merely
    // because the late answer had not been handled yet.
    QCoreApplication::processEvents();
    QCOMPARE(tab->twoView()->chartData().categories.size(), 12);
    QCOMPARE(tab->twoView()->chartData().values.first(), 90.0);
    // The handler refers to the local month and year by reference, so it is replaced while they
    // still exist.
    env.reply("/api/weight/byWeightRecord", trend(7, 70));
}

void TestWeightTab::failedRepliesKeepWhatIsShown()
{
    WeightViewController *tab = showTab();
    QTRY_COMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("23.7"));
    QTRY_COMPARE(tab->oneView()->current_weight_label()->text(), QStringLiteral("68.5kg"));
    QTRY_COMPARE(env.count("/api/weight/getBmiInfo"), 2);
    QTRY_COMPARE(tab->timeStr(), QStringLiteral("01-01"));
    // Every first answer read (the trend's too) before the routes change: an answer still on its
    // way would be the failing one, or dropped for the newer read.
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(tab->twoView()->chartData().categories.size(), 7);

    // The failing envelopes carry figures of their own, a weight of 1 and the date 02-02. If the
    // tab read the data without looking at the code, they would show up in the comparisons below.
    env.reply("/api/weight/getWeightProgress", R"({"current_weight":"1"})", 500, QStringLiteral("进度出错"));
    env.reply("/api/weight/byWeightRecord", "{}", 401, QStringLiteral("趋势出错"));
    env.reply("/api/weight/getBmiInfo", R"({"begin_date":"02-02","target":"1"})", 500, QStringLiteral("BMI出错"));
    tab->reloadData();
    // Each failure brings its own message, so all three are reported. Failures without a message
    // are the case of aFailedLoadIsSaidOnce, where one notice stands for the three cards.
    QTRY_COMPARE(env.feedback.errors.size(), 3);
    QVERIFY(env.feedback.errors.contains(QStringLiteral("趋势出错"))); // toasts also without the overlay
    QVERIFY(env.feedback.errors.contains(QStringLiteral("BMI出错")));
    QCOMPARE(tab->oneView()->current_weight_label()->text(), QStringLiteral("68.5kg"));
    QCOMPARE(tab->weightStr(), QStringLiteral("68.5"));
    QCOMPARE(tab->twoView()->chartData().categories.size(), 7);
    QCOMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("23.7"));
    QCOMPARE(tab->timeStr(), QStringLiteral("01-01"));

    // A band outside the table keeps the colours; an answer that is not JSON changes nothing.
    env.reply("/api/weight/getBmiInfo", R"({"begin_date":"01-15","target":"31.0","content":"肥胖"})");
    tab->getBMIinfo();
    QTRY_COMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("31.0"));
    QCOMPARE(tab->threeView()->valueColor(), colorWithHexString("#FFC117"));
    QCOMPARE(tab->threeView()->badgeColor(), colorWithHexString("#FFC117"));
    env.services.data().setReply("GET", "/api/weight/getWeightProgress", FakeReply::raw("not json", "text/plain"));
    // The label already shows the expected text, so waiting on it would prove nothing. The request
    // is counted and the network left to settle before the text is compared.
    const int before = env.count("/api/weight/getWeightProgress");
    tab->getData();
    QTRY_COMPARE(env.count("/api/weight/getWeightProgress"), before + 1);
    QVERIFY(waitForNetworkIdle()); // the answer read, not only asked for
    QCOMPARE(tab->oneView()->current_weight_label()->text(), QStringLiteral("68.5kg"));
}

void TestWeightTab::unreadableBeginDate()
{
    // The date comes as a number instead of a string. The rest of the answer is still used,
    // timeStr stays empty, and the dated sheet then has only one day to offer.
    env.reply("/api/weight/getBmiInfo", R"({"begin_date":315,"target":"20.1","content":"正常体重"})");
    WeightViewController *tab = showTab();
    QTRY_COMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("20.1"));
    QCOMPARE(tab->timeStr(), QString());
    tab->threeView()->addRecordButton()->click();
    recordWeightView *sheet = sheetOnWindow<recordWeightView>();
    QVERIFY(sheet);
    QCOMPARE(sheet->dayArray().size(), 1); // today only
    QCOMPARE(sheet->dayPicker()->rows(), QStringList{QStringLiteral("03-05")});
}

void TestWeightTab::editButtonsOpenSheets()
{
    WeightViewController *tab = showTab();

    // Before any reply the height sheet shows placeholders instead of stale or made-up values.
    tab->changeButtonClick(2);
    editBmiView *early = sheetOnWindow<editBmiView>();
    QVERIFY(early);
    QCOMPARE(early->curteenWeightLable()->text(), QStringLiteral("--kg"));
    early->closeButtonWidget()->click();
    // Closing takes some time, so the test waits until the sheet is gone. The next search for a
    // sheet must not find this one.
    QTRY_VERIFY(!sheetOnWindow<editBmiView>());

    // The sheets take their values from the tab when they open, so both must have arrived before
    // the buttons are pressed.
    QTRY_COMPARE(tab->heightStr(), QStringLiteral("180"));
    QTRY_COMPARE(tab->weightStr(), QStringLiteral("68.5"));

    tab->editButton(0)->click();
    editWeightView *weights = sheetOnWindow<editWeightView>();
    QVERIFY(weights);
    // The sheet covers the whole window and not just the tab's own area.
    QCOMPARE(weights->geometry(), env.window->rect());
    weights->closeButtonWidget()->click();
    QTRY_VERIFY(!sheetOnWindow<editWeightView>());

    tab->editButton(2)->click();
    editBmiView *height = sheetOnWindow<editBmiView>();
    QVERIFY(height);
    QCOMPARE(height->curteenWeightLable()->text(), QStringLiteral("68.5kg"));
    QCOMPARE(height->heithtTextF()->text(), QStringLiteral("180"));
    height->closeButtonWidget()->click();
    QTRY_VERIFY(!sheetOnWindow<editBmiView>());

    tab->changeButtonClick(1); // no sheet for another tag
    QVERIFY(!sheetOnWindow<WeightSheetBase>());

    tab->threeView()->addRecordButton()->click();
    recordWeightView *dated = sheetOnWindow<recordWeightView>();
    QVERIFY(dated);
    QCOMPARE(dated->begin_date(), QStringLiteral("01-01"));
    // Both ends count: 31 days of January, 29 of February and 5 of March make 65.
    QCOMPARE(dated->dayArray().size(), 65);
}

void TestWeightTab::sheetCompletionReloads()
{
    WeightViewController *tab = showTab();
    QTRY_COMPARE(env.count("/api/weight/getBmiInfo"), 2);
    QTRY_COMPARE(tab->weightStr(), QStringLiteral("68.5"));
    // Another period is chosen first, so that the reload after saving can be seen to keep it and
    // not go back to type 1.
    tab->twoView()->threeButton()->click();
    QTRY_COMPARE(env.count("/api/weight/byWeightRecord"), 3);

    env.reply("/api/weight/getWeightProgress", R"({"current_weight":"67.9","percentage":"10"})");
    tab->threeView()->addRecordButton()->click();
    recordWeightView *dated = sheetOnWindow<recordWeightView>();
    QVERIFY(dated);
    // The sheet saves first and its completion then makes the tab ask again for all three cards.
    // That adds one to each count: BMI goes from 2 to 3, and the trend from 3 to 4.
    dated->saveButtonWidget()->click();
    QTRY_COMPARE(tab->oneView()->current_weight_label()->text(), QStringLiteral("67.9kg"));
    QTRY_COMPARE(env.count("/api/weight/getBmiInfo"), 3);
    QTRY_COMPARE(env.count("/api/weight/byWeightRecord"), 4);
    QCOMPARE(env.last("/api/weight/byWeightRecord").query().value("type"), QStringLiteral("3"));
    QCOMPARE(tab->oneView()->progressX(), 0.0);
    QTRY_VERIFY(!sheetOnWindow<recordWeightView>());

    tab->editButton(2)->click();
    editBmiView *height = sheetOnWindow<editBmiView>();
    // The sheet opens with the weight from the reload, 67.9, and not the 68.5 the tab started
    // with.
    QCOMPARE(height->curteenWeightLable()->text(), QStringLiteral("67.9kg"));
    height->heithtTextF()->setText(QStringLiteral("171"));
    height->saveButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/weight/getBmiInfo"), 4);
    QCOMPARE(env.last("/api/weight/updateHeightInfo").query().value("height"), QStringLiteral("171"));
    QTRY_VERIFY(!sheetOnWindow<editBmiView>());
}

void TestWeightTab::heightSheetOpensOnTheUsersHeight()
{
    // The service keeps the height with two decimals; the sheet shows it as it takes it and saves it untouched.
    env.reply("/api/weight/getBmiInfo",
              R"({"begin_date":"01-01","height":"175.50","target":"22.2","content":"正常体重"})");
    WeightViewController *tab = showTab();
    // The trailing zero goes when the tab reads the height: 175.50 becomes 175.5, and the same
    // text is shown and sent.
    QTRY_COMPARE(tab->heightStr(), QStringLiteral("175.5"));
    tab->editButton(2)->click();
    editBmiView *height = sheetOnWindow<editBmiView>();
    QVERIFY(height);
    QCOMPARE(height->heithtTextF()->text(), QStringLiteral("175.5"));
    height->saveButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/weight/updateHeightInfo"), 1);
    QCOMPARE(env.last("/api/weight/updateHeightInfo").query().value("height"), QStringLiteral("175.5"));
    QTRY_VERIFY(!sheetOnWindow<editBmiView>());
    QVERIFY(env.feedback.errors.isEmpty());
}

void TestWeightTab::standInHeightIsNeverSavedUntouched()
{
    // No height known: the sheet offers 180 but does not save it as the user's.
    clearToasts();
    WeightViewController *tab = showTab();
    QTRY_COMPARE(tab->heightStr(), QStringLiteral("180"));
    tab->editButton(2)->click();
    editBmiView *height = sheetOnWindow<editBmiView>();
    QVERIFY(height);
    QCOMPARE(height->heithtTextF()->text(), QStringLiteral("180"));
    height->saveButtonWidget()->click();
    QVERIFY(toastTexts().contains(QStringLiteral("请输入你的身高")));
    // The refused save puts the focus in the height field and leaves the sheet open, ready for
    // typing. Waiting here also gives a wrongly sent request time to show in the count.
    QTRY_VERIFY(height->heithtTextF()->hasFocus());
    QCOMPARE(env.count("/api/weight/updateHeightInfo"), 0);
    QVERIFY(height->isVisible());

    // Typed by the user, the same number is theirs.
    height->heithtTextF()->selectAll();
    QTest::keyClicks(height->heithtTextF(), QStringLiteral("180"));
    height->saveButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/weight/updateHeightInfo"), 1);
    QCOMPARE(env.last("/api/weight/updateHeightInfo").query().value("height"), QStringLiteral("180"));
    QTRY_VERIFY(!sheetOnWindow<editBmiView>());
}

// Logged in as another user: the old account's weights, trend and BMI go at once (the sheets' prefills
// with them), and the tab shown asks for the new identifier's.
void TestWeightTab::anotherIdentifierEmptiesTheCardsAndAsksForThem()
{
    // The identifier is set before the tab exists, so that its first requests already carry acc-1.
    UserIdentity::setUid(QStringLiteral("acc-1"));
    answerByIdentifier(env.services.data(), false);
    WeightViewController *tab = showTab();
    QTRY_COMPARE(tab->oneView()->current_weight_label()->text(), QStringLiteral("68.5kg"));
    QTRY_COMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("23.7"));
    QTRY_COMPARE(tab->twoView()->chartData().categories.size(), 7);
    QTRY_COMPARE(tab->timeStr(), QStringLiteral("01-01"));
    // The log is emptied only when nothing is on its way, so that it later holds just what the
    // change of identifier caused.
    QVERIFY(waitForNetworkIdle());
    env.services.data().clearRequests();

    // The cards are emptied within this call. The comparisons that follow do not wait, so they see
    // the tab before an answer for acc-2 can be read.
    UserIdentity::setUid(QStringLiteral("acc-2"));
    weightOneView *one = tab->oneView();
    for (QLabel *weight : {one->initial_label(), one->current_weight_label(), one->target_weight_label()})
        QCOMPARE(weight->text(), QStringLiteral("--kg"));
    QVERIFY(one->disparityLabel()->text().isEmpty());
    QVERIFY(one->subLabel()->text().isEmpty());
    QCOMPARE(one->progressNum()->progress(), 0.0);
    QVERIFY(tab->twoView()->chartData().categories.isEmpty());
    QCOMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("--"));
    QVERIFY(tab->threeView()->jiaobiaolabel()->isHidden());
    // The band's colour goes with the value: the figure returns to the ordinary text colour.
    QCOMPARE(tab->threeView()->valueColor(), Theme::color(Theme::Colour::TextPrimary));
    QVERIFY(tab->weightStr().isEmpty());
    QVERIFY(tab->heightStr().isEmpty());
    QVERIFY(tab->timeStr().isEmpty());

    QTRY_COMPARE(one->current_weight_label()->text(), QStringLiteral("80.0kg"));
    QTRY_COMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("19.0"));
    QTRY_COMPARE(tab->twoView()->chartData().categories.size(), 2);
    QVERIFY(waitForNetworkIdle());
    const QList<FakeRequest> asked = env.services.data().requests();
    // The change asks once per card. Three requests in all, each under the new identifier, also
    // show that the load was not doubled.
    QCOMPARE(asked.size(), 3);
    for (const FakeRequest &r : asked)
        QCOMPARE(r.header("uid"), QByteArray("acc-2"));
    QCOMPARE(env.last("/api/weight/byWeightRecord").query().value("type"), QStringLiteral("1"));
}

// A hidden tab: what it asked for the old identifier just before the change answers after it and is
// dropped; the tab asks nothing until it is shown, then for the new identifier.
void TestWeightTab::aLateAnswerForTheOldIdentifierIsDropped()
{
    UserIdentity::setUid(QStringLiteral("acc-1"));
    answerByIdentifier(env.services.data(), false);
    WeightViewController *tab = showTab();
    QTRY_COMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("23.7"));
    QVERIFY(waitForNetworkIdle());
    tabs->setSelectedIndex(1);
    QTRY_VERIFY(!tab->isVisible());

    // The holding handlers go in only now, since the tab needed its first answers to get through.
    answerByIdentifier(env.services.data(), true);
    env.services.data().clearRequests();
    // A direct reload works while the tab is hidden. It stands for requests still open when the
    // user changes.
    tab->reloadData();
    // The service must have all three requests before the identifier changes, or they could leave
    // with the new one and would not be held.
    QVERIFY(env.services.data().waitForRequests(3));
    UserIdentity::setUid(QStringLiteral("acc-2"));
    env.services.data().releaseStalled();
    QVERIFY(waitForNetworkIdle());
    // The figures are the unknown ones, not the old 68.5: the change emptied the cards, and the
    // late answers did not fill them again.
    QCOMPARE(tab->oneView()->current_weight_label()->text(), QStringLiteral("--kg"));
    QCOMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("--"));
    QVERIFY(tab->twoView()->chartData().categories.isEmpty());
    QVERIFY(tab->timeStr().isEmpty());
    // Still only the three old requests: the hidden tab has not asked for acc-2 yet.
    QCOMPARE(env.services.data().requestCount(), 3);

    tabs->setSelectedIndex(0);
    QTRY_COMPARE(tab->oneView()->current_weight_label()->text(), QStringLiteral("80.0kg"));
    QTRY_COMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("19.0"));
    QVERIFY(waitForNetworkIdle());
    const QList<FakeRequest> asked = env.services.data().requests();
    QCOMPARE(asked.size(), 6);
    // Entries 0 to 2 are the old identifier's held requests. The three from index 3 on came with
    // the appearance.
    for (int i = 3; i < asked.size(); ++i)
        QCOMPARE(asked.at(i).header("uid"), QByteArray("acc-2"));
}

// A user with no weights and no height: empty or missing figures show as "--", no bare unit and
// no figure of the app's own.
void TestWeightTab::unknownFiguresShowAsUnknown()
{
    env.reply("/api/weight/getWeightProgress",
              R"({"initial_weight":"","current_weight":"","target_weight":"","percentage":"0","progressNum":"",)"
              R"("content":"还没有体重记录"})");
    env.reply("/api/weight/byWeightRecord", R"({"list":["58","60","62","64"],"data_list":[]})");
    env.reply("/api/weight/getBmiInfo", R"({"begin_date":"05-01","height":"","target":"","content":""})");
    WeightViewController *tab = showTab();
    weightOneView *one = tab->oneView();
    // The weights read --kg before an answer too, so the wait is on the message, which only the
    // answer can bring. The date does the same for the BMI card below.
    QTRY_COMPARE(one->subLabel()->text(), QStringLiteral("还没有体重记录"));
    QCOMPARE(one->initial_label()->text(), QStringLiteral("--kg"));
    QCOMPARE(one->current_weight_label()->text(), QStringLiteral("--kg"));
    QCOMPARE(one->target_weight_label()->text(), QStringLiteral("--kg"));
    QCOMPARE(one->disparityLabel()->text(), QString());
    QTRY_COMPARE(tab->timeStr(), QStringLiteral("05-01"));
    QCOMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("--"));
    // isVisibleTo asks whether the badge itself is hidden within the card, whatever the state of
    // the window around it.
    QVERIFY(!tab->threeView()->jiaobiaolabel()->isVisibleTo(tab->threeView()));
    QTRY_VERIFY(tab->twoView()->chartData().categories.isEmpty());

    // Keys left out read the same; a known figure shows beside the unknown ones.
    env.reply("/api/weight/getWeightProgress", R"({"current_weight":"70.0"})");
    tab->getData();
    QTRY_COMPARE(one->current_weight_label()->text(), QStringLiteral("70.0kg"));
    QCOMPARE(one->initial_label()->text(), QStringLiteral("--kg"));
    QCOMPARE(one->target_weight_label()->text(), QStringLiteral("--kg"));
}

// Out of reach: the three cards fail together and the tab says so once, showing no figure it never
// had; the next appearance that fails says it again.
void TestWeightTab::aFailedLoadIsSaidOnce()
{
    for (const char *path : {"/api/weight/getWeightProgress", "/api/weight/byWeightRecord", "/api/weight/getBmiInfo"})
        env.services.data().setReply("GET", path, FakeReply::raw("", "text/plain", 503));
    WeightViewController *tab = showTab();
    QTRY_VERIFY(env.count("/api/weight/getBmiInfo") >= 1);
    QVERIFY(waitForNetworkIdle());
    // The whole list is compared, so a second notice would fail the test as well. Loading and
    // appearing both ask here, yet only one notice is expected.
    QTRY_COMPARE(env.feedback.errors, QStringList{QStringLiteral("加载失败，请稍后重试")});
    QCOMPARE(tab->oneView()->current_weight_label()->text(), QStringLiteral("--kg"));
    QCOMPARE(tab->threeView()->bmiLabel()->text(), QStringLiteral("--"));

    tabs->setSelectedIndex(1);
    QTRY_VERIFY(!tab->isVisible());
    tabs->setSelectedIndex(0);
    QTRY_COMPARE(env.feedback.errors.size(), 2);
    // The count may reach 2 while other failures are still coming in. Once the network is quiet it
    // must still be 2.
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.feedback.errors.size(), 2);
}

// The class is declared in this source file, so its generated meta-object code has to be included
// here, after the declaration. The members defined below it still belong to the same class and
// link as usual.
QTEST_MAIN(TestWeightTab)
#include "tst_weight_tab.moc"

void TestWeightTab::weightSheetsOpenOnTheUsersWeights()
{
    env.reply("/api/weight/getWeightProgress",
              R"({"initial_weight":"80.0","current_weight":"75.5","target_weight":"70.0","percentage":"45"})");
    WeightViewController *tab = showTab();
    // The target is read from the same answer as the other weights, so once it is there the sheet
    // can open on them.
    QTRY_COMPARE(tab->targetWeightStr(), QStringLiteral("70.0"));

    tab->editButton(0)->click();
    editWeightView *goal = sheetOnWindow<editWeightView>();
    QVERIFY(goal);
    // The picker's row is looked up in the weight list, so the check is on the kilograms shown and
    // not on a row number.
    QCOMPARE(goal->weightArray().value(goal->onePicek()->currentRow()), QStringLiteral("80"));
    QCOMPARE(goal->weightArray().value(goal->threePicker()->currentRow()), QStringLiteral("70"));
    QCOMPARE(goal->twoPiceker()->currentRow(), 0);
    // Saved untouched, the goal stays as it is.
    goal->saveButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/weight/setInitialWeight"), 1);
    QCOMPARE(env.last("/api/weight/setInitialWeight").query().value("initial_weight"), QStringLiteral("80.0"));
    QCOMPARE(env.last("/api/weight/setInitialWeight").query().value("target_weight"), QStringLiteral("70.0"));
    QTRY_VERIFY(!sheetOnWindow<editWeightView>());

    // A changed target is sent with the initial weight the user has.
    tab->editButton(0)->click();
    goal = sheetOnWindow<editWeightView>();
    QVERIFY(goal);
    // Rows start at 30 kg, so row 38 is 68 and the target is sent as 68.0.
    goal->pickRow(goal->threePicker(), 38);
    goal->saveButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/weight/setInitialWeight"), 2);
    QCOMPARE(env.last("/api/weight/setInitialWeight").query().value("initial_weight"), QStringLiteral("80.0"));
    QCOMPARE(env.last("/api/weight/setInitialWeight").query().value("target_weight"), QStringLiteral("68.0"));
    QTRY_VERIFY(!sheetOnWindow<editWeightView>());

    // The dated weight opens on the weight last recorded.
    tab->threeView()->addRecordButton()->click();
    recordWeightView *dated = sheetOnWindow<recordWeightView>();
    QVERIFY(dated);
    // The weight 75.5 is split over two pickers: 75 - 30 gives row 45, and the decimal gives row
    // 5.
    QCOMPARE(dated->weightSelectRow(), 45);
    QCOMPARE(dated->flotSelectRow(), 5);
    dated->saveButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/weight/createWeightDetails"), 1);
    QCOMPARE(env.last("/api/weight/createWeightDetails").query().value("weight"), QStringLiteral("75.5"));
}

void TestWeightTab::weightSheetsOpenOnDefaultsWhenNothingIsKnown()
{
    // A guest: no weights at all. The sheets open on 60.0 and a save sends what they show.
    env.reply("/api/weight/getWeightProgress",
              R"({"initial_weight":"","current_weight":"","target_weight":"","percentage":"0"})");
    WeightViewController *tab = showTab();
    QTRY_VERIFY(env.count("/api/weight/getWeightProgress") >= 1);
    // The labels look the same with and without this answer, so a quiet network is the sign that
    // it has been read.
    QVERIFY(waitForNetworkIdle());
    tab->editButton(0)->click();
    editWeightView *goal = sheetOnWindow<editWeightView>();
    QVERIFY(goal);
    // Row 30 on a list starting at 30 kg is 60.
    QCOMPARE(goal->oneSelectRow(), 30);
    QCOMPARE(goal->threeSelectRow(), 30);
    goal->saveButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/weight/setInitialWeight"), 1);
    QCOMPARE(env.last("/api/weight/setInitialWeight").query().value("initial_weight"), QStringLiteral("60.0"));
    QCOMPARE(env.last("/api/weight/setInitialWeight").query().value("target_weight"), QStringLiteral("60.0"));
    QTRY_VERIFY(!sheetOnWindow<editWeightView>());

    // Only the current weight known: the initial weight starts from it, the target stays 60.0,
    // and the goal is sent, since it was never set.
    env.reply("/api/weight/getWeightProgress", R"({"current_weight":"82.3"})");
    tab->reloadData();
    QTRY_COMPARE(tab->weightStr(), QStringLiteral("82.3"));
    tab->editButton(0)->click();
    goal = sheetOnWindow<editWeightView>();
    QVERIFY(goal);
    // Nothing is changed in the sheet, yet it sends 82.3 as the initial weight and 60.0 as the
    // target.
    goal->saveButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/weight/setInitialWeight"), 2);
    QCOMPARE(env.last("/api/weight/setInitialWeight").query().value("initial_weight"), QStringLiteral("82.3"));
    QCOMPARE(env.last("/api/weight/setInitialWeight").query().value("target_weight"), QStringLiteral("60.0"));
}

// Each row runs the test once, with init and cleanup around it, so each period starts from a fresh
// tab.
void TestWeightTab::trendWithoutEntriesSpreadsItsTicks_data()
{
    QTest::addColumn<QString>("period");
    QTest::newRow("week") << "1";
    QTest::newRow("month") << "2";
    QTest::newRow("year") << "3";
}

void TestWeightTab::trendWithoutEntriesSpreadsItsTicks()
{
    QFETCH(QString, period);
    // What a guest gets: the axis and no weights.
    env.reply("/api/weight/byWeightRecord", R"({"list":["60","65","70","75"],"data_list":[]})");
    WeightViewController *tab = showTab();
    QTRY_VERIFY(env.count("/api/weight/byWeightRecord") >= 2); // loading and appearing
    QVERIFY(waitForNetworkIdle());
    // A week needs no click, since the tab starts on type 1.
    if (period == QLatin1String("2"))
        tab->twoView()->twoButton()->click();
    else if (period == QLatin1String("3"))
        tab->twoView()->threeButton()->click();
    QTRY_COMPARE(env.last("/api/weight/byWeightRecord").query().value("type"), period);
    QVERIFY(waitForNetworkIdle());
    const AreaChartModel &model = tab->twoView()->chartView()->model();
    QTRY_COMPARE(model.ticks().size(), 4);
    // The lowest tick sits on the plot's foot and the highest on its top, the others evenly between.
    QCOMPARE(model.yForValue(60), model.plotBottom());
    QCOMPARE(model.yForValue(75), model.plotTop());
    // Four ticks leave three gaps. The y values grow downwards, so bottom less top is positive,
    // and 65 lies a third of the way from 60 to 75, one step above the foot.
    const double step = (model.plotBottom() - model.plotTop()) / 3;
    // The lower bound makes sure that the ticks are really spread out. With a plot of no height
    // the comparisons around it would hold as well.
    QVERIFY(step > 20);
    QCOMPARE(model.yForValue(65), model.plotBottom() - step);
}
