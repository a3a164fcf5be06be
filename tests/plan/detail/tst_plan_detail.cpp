/*
 * Drives the plan detail page in a window against a fake service and checks what its rows show,
 * what the start form carries and what the user is told when loading or starting fails. A typical
 * test builds a plan reply, opens it with `openPage`, works the rows and sends the start through
 * `startAndWait` or a tap. The rows write their values into the page's start state, which feeds
 * the form, so the order of those writes decides what is sent. `init` sets an accepting start
 * reply and a new window for each test; failure cases override that reply afterwards.
 */
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "plan/detail/PlanButton.h"
#include "plan/detail/UserPlanViewController.h"
#include "plan/detail/userPlaineatTimeTableViewCell.h"
#include "plan/detail/userPlanEatTableViewCell.h"
#include "plan/detail/userPlanHeaderView.h"
#include "plan/detail/userPlanTargetSelfTableViewCell.h"
#include "plan/detail/userPlanTargetTimeTableViewCell.h"
#include "plan/detail/userPlanTargetWeekTableViewCell.h"
#include "plan/detail/userPlanTimeWeekTableViewCell.h"
#include "plan/food/userPlanFoofTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/WheelPicker.h"
#include "tests/support/NetworkIdle.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/Taps.h"
#include "tests/support/TransportFaults.h"
#include "tests/support/WindowToasts.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QTest>
#include <ctime>
#include <memory>

namespace {

const QByteArray kDetail = "/api/home/planDetail";
const QByteArray kStart = "/api/home/addPlanning";

// Text that doesn't parse gives an empty object, so a slip in a literal shows up as missing rows
// and not as a parse error.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A day plan whose goal of type "3" gives the goal hours row. The empty dietary setting leaves out
// the eating window, so the form's hours come from the goal row alone.
QJsonObject dayPlanGoalHours()
{
    return json(R"({"id":"16","type":"1","detail_info":{"title":"16:8 轻断食","label":"推荐","tip1":"a"},
        "experts_comment":{"name":"林悦","content":"<b>not bold</b>"},
        "goal":{"type":"3","target_content":"每天断食16小时"},"dietary_setting":{},
        "diet_plan":[{"type":"1","num":"420","list":[{"name":"粥"}]}],"daily_goal":{"name1":"喝水"}})");
}

// A day plan with both a goal hours row and an eating window row. `eatType` "1" gives the fixed
// row and "2" the adjustable one; the length is passed as JSON so that a test can choose its type.
QJsonObject dayPlanWindow(const char *eatType, const QJsonValue &length)
{
    QJsonObject data = json(R"({"id":"12","type":"1","goal":{"type":"3"},
        "dietary_setting":{"daily_starttime":"2024-05-01 12:00","daily_endtime":"2024-05-01 20:00"}})");
    // `toObject` returns a copy, so the changed object has to be inserted back below.
    QJsonObject dietary = data.value("dietary_setting").toObject();
    dietary.insert("type", QString::fromLatin1(eatType));
    dietary.insert("daily_durationtime", length);
    data.insert("dietary_setting", dietary);
    return data;
}

// A week plan with both weights known and neither an eating window nor fasting hours to send.
QJsonObject weekPlan()
{
    return json(R"({"id":"18","type":"2","goal":{"type":"1","current_weight":"65.0","target_weight":"61.0"},
        "dietary_setting":{"type":"1","weekly_histogram":"file:///etc/passwd"}})");
}

// Returns the first row of the given class, or null when the plan has none. A reload replaces the
// rows, so look the row up again afterwards instead of keeping the pointer.
template <typename T> T *rowOf(UserPlanViewController *page)
{
    for (QWidget *row : page->rowWidgets()) {
        if (auto *cell = qobject_cast<T *>(row))
            return cell;
    }
    return nullptr;
}

} // namespace

// Lets QTest carry a FakeReply in a data column, as the refused start rows do. It has to stand
// outside any namespace and before that use.
Q_DECLARE_METATYPE(FakeReply)

class TestPlanDetail final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { env.stop(); }
    void init();
    void cleanup();

    void rowsFromReplyAndPlainText();
    void startButtonWaitsForPlanId();
    void startDayPlanWithGoalHours();
    void startDayPlanWithEatingWindow_data();
    void startDayPlanWithEatingWindow();
    void startWeekPlanSendsEmptyTimes();
    void weekGoalWithoutWeightsSaysSo();
    void weekScheduleShowsWhatTheReplyCarries_data();
    void weekScheduleShowsWhatTheReplyCarries();
    void lastRowConfiguredDecidesAfterRebuild();
    void serviceLengthIsSentAsGiven_data();
    void serviceLengthIsSentAsGiven();
    void pickedWindowSurvivesMealChoice();
    void goalChoiceStartsAtOnce_data();
    void goalChoiceStartsAtOnce();
    void gohomeOnlyOn200_data();
    void gohomeOnlyOn200();
    void refusedStartSaysWhyAndKeepsThePage_data();
    void refusedStartSaysWhyAndKeepsThePage();
    void unreachableStartSaysWhyAndKeepsThePage_data();
    void unreachableStartSaysWhyAndKeepsThePage();
    void slowStartIgnoresTheButton();
    void timedOutStartThatRunsGoesHome_data();
    void timedOutStartThatRunsGoesHome();
    void failedDetailReplyLeavesPage();
    void detailNeverLoadedIsSaidAndLoadsAgain();
    void foodCardMealsAndMore();
    void foodCardRefilledWithAShorterMeal();
    void headerExpandHeight();
    void topBarColourOnScroll();

private:
    // `types` ends up in the form's user_act: "1" is sent as "1", and the default gives "0".
    UserPlanViewController *openPage(const QJsonObject &data, const QString &types = QStringLiteral("0"));
    FakeRequest startAndWait(UserPlanViewController *page);
    void checkFailedStart(UserPlanViewController *page, const QString &why);

    ScreenTestEnv env;
    // Set whenever a page is opened and nulled in `cleanup` with its window, so no test reaches
    // the previous test's stack.
    JKBaseNavgationController *m_nav = nullptr;
};

void TestPlanDetail::initTestCase()
{
    // The window times have no zone, and the epoch seconds expected below hold just for UTC+8.
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    QVERIFY(env.start());
}

void TestPlanDetail::init()
{
    env.newCase();
    // Accepting is the default; a test that needs a refusal, a delay or a stall sets its own reply
    // for the same path.
    env.data().setReply("POST", kStart, FakeReply::envelope(200));
    env.freshWindow();
}

void TestPlanDetail::cleanup()
{
    env.window.reset();
    m_nav = nullptr;
}

// Puts a page for the given reply into the window and returns once its rows are built. The page's
// id is taken from the reply, so data without an id opens a page with an empty one.
UserPlanViewController *TestPlanDetail::openPage(const QJsonObject &data, const QString &types)
{
    env.data().setReply("GET", kDetail, FakeReply::envelope(200, "ok", data));
    // The wait compares with this count, so a request made earlier can't satisfy it.
    const int before = env.data().requestsTo(kDetail).size();
    auto *page = new UserPlanViewController;
    page->setTypes(types);
    page->setIds(data.value("id").toString());
    m_nav = new JKBaseNavgationController(page);
    env.window->setRootViewController(m_nav);
    // QTRY macros leave the function with a bare `return`, which doesn't compile where a pointer
    // is returned, so each sits in a lambda. A timeout therefore marks the test as failed, but
    // `openPage` still carries on and returns the page.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(env.data().requestsTo(kDetail).size() > before, 3000); }();
    // A request that has arrived says nothing about its reply; row heights are there once the page
    // has used it.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->heightArray().isEmpty(), 3000); }();
    return page;
}

// Clicks start and returns the request that this click caused. On a timeout it returns an empty
// request, so the caller's comparisons with expected values fail. It doesn't wait for the reply to
// be handled.
FakeRequest TestPlanDetail::startAndWait(UserPlanViewController *page)
{
    const int before = env.data().requestsTo(kStart).size();
    page->startButton()->click();
    if (!QTest::qWaitFor([&] { return env.data().requestsTo(kStart).size() > before; }, 3000))
        return {};
    return env.data().requestsTo(kStart).last();
}

void TestPlanDetail::rowsFromReplyAndPlainText()
{
    UserPlanViewController *page = openPage(dayPlanGoalHours());
    QCOMPARE(env.data().requestsTo(kDetail).last().query().value("id"), QStringLiteral("16"));
    QCOMPARE(page->rowWidgets().size(), 3); // goal hours, food card, daily goals
    QVERIFY(rowOf<userPlanTargetTimeTableViewCell>(page));
    // The food card is the second row and has a fixed height.
    QCOMPARE(page->rowWidgets().at(1)->height(), 410);
    QCOMPARE(page->headerView()->headerName->text(), QStringLiteral("16:8 轻断食"));
    // The sample comment contains `<b>` tags; as plain text they are shown as typed and not as
    // bold.
    QCOMPARE(page->headerView()->contentLabel->textFormat(), Qt::PlainText);
    QCOMPARE(page->plan_id(), QStringLiteral("16"));
}

void TestPlanDetail::startButtonWaitsForPlanId()
{
    QJsonObject data = dayPlanGoalHours();
    data.remove("id");
    UserPlanViewController *page = openPage(data);
    QVERIFY(!page->startButton()->isEnabled());
    // Calls the handler directly, since a disabled button would swallow a click. This shows that
    // the handler itself refuses to start without a plan id.
    page->gobuttonclick();
    // Without this wait the check for no requests could pass before a wrong one had arrived.
    QVERIFY(waitForRequestsSettled());
    QVERIFY(env.data().requestsTo(kStart).isEmpty());
}

void TestPlanDetail::startDayPlanWithGoalHours()
{
    UserPlanViewController *page = openPage(dayPlanGoalHours(), QStringLiteral("1"));
    auto *goal = rowOf<userPlanTargetTimeTableViewCell>(page);
    QVERIFY(goal);
    QCOMPARE(goal->duanshiLabel->text(), QStringLiteral("12小时"));
    QVERIFY(page->startButton()->isEnabled());
    // Two steps from 12 give 14 fasting hours, which leaves 10 for eating.
    goal->oneJIaButton();
    goal->oneJIaButton();
    QCOMPARE(goal->jinshilable->text(), QStringLiteral("10小时"));

    const FakeRequest request = startAndWait(page);
    const QMap<QString, QString> form = request.form();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(form.value("plan_id"), QStringLiteral("16"));
    QCOMPARE(form.value("type"), QStringLiteral("1"));
    QCOMPARE(form.value("estimated_duration"), QStringLiteral("14"));
    QCOMPARE(form.value("user_act"), QStringLiteral("1"));
    // Checked first because `value` gives an empty string for a missing key too; the times must be
    // sent, but empty.
    QVERIFY(form.contains("estimated_start"));
    QCOMPARE(form.value("estimated_start"), QString());
    QCOMPARE(form.value("estimated_end"), QString());
    QVERIFY(request.hasHeader("appVersion"));

    // The user's hours survive a rebuild of the rows.
    page->Getdata();
    // The reload makes a new row, and the changed pointer shows that it has happened. From here
    // `goal` is just compared, not used.
    QTRY_VERIFY(rowOf<userPlanTargetTimeTableViewCell>(page) && rowOf<userPlanTargetTimeTableViewCell>(page) != goal);
    QCOMPARE(rowOf<userPlanTargetTimeTableViewCell>(page)->timeIndex(), 14);
    QCOMPARE(page->startState().hourtime, QStringLiteral("14"));
}

void TestPlanDetail::startDayPlanWithEatingWindow_data()
{
    QTest::addColumn<QString>("eatType");
    QTest::newRow("fixed window") << QStringLiteral("1");
    QTest::newRow("adjustable window") << QStringLiteral("2");
}

void TestPlanDetail::startDayPlanWithEatingWindow()
{
    QFETCH(QString, eatType);
    UserPlanViewController *page = openPage(dayPlanWindow(qPrintable(eatType), "8"));
    // The two rows share the base EatingWindowCell; the cast gives both branches of the
    // conditional one type.
    EatingWindowCell *window = eatType == QLatin1String("1")
                                   ? static_cast<EatingWindowCell *>(rowOf<userPlanEatTableViewCell>(page))
                                   : rowOf<userPlaineatTimeTableViewCell>(page);
    QVERIFY(window);
    // Written at the rebuild from what the row shows: the eating window came after the goal row.
    QCOMPARE(page->startState().type, QString());
    // The 8 comes from the eating window; the goal row's own 12 has been overwritten.
    QCOMPARE(page->startState().hourtime, QStringLiteral("8"));
    QCOMPARE(window->onePicker->currentText(), QStringLiteral("12"));
    QCOMPARE(window->twoPiceker->currentText(), QStringLiteral("00"));

    // The rows of the pickers are the hour and the minute themselves, so 20 and 30 mean 20:30.
    // Eight hours later is 04:30 the next day.
    window->pickerViewDidSelectRow(window->onePicker, 20);
    window->pickerViewDidSelectRow(window->twoPiceker, 30);
    QCOMPARE(window->startLabel->text(), QStringLiteral("2024-05-01 20:30"));
    QCOMPARE(window->endLabel->text(), QStringLiteral("2024-05-02 04:30"));
    QString hours = QStringLiteral("8");
    // Just the adjustable row has steps. One step up gives 9 hours and moves the end from 04:30 to
    // 05:30.
    if (auto *adjustable = qobject_cast<userPlaineatTimeTableViewCell *>(window)) {
        adjustable->jiabuTTON();
        QCOMPARE(adjustable->timeLabel->text(), QStringLiteral("9小时"));
        QCOMPARE(window->endLabel->text(), QStringLiteral("2024-05-02 05:30"));
        hours = QStringLiteral("9");
    }

    const QMap<QString, QString> form = startAndWait(page).form();
    QCOMPARE(form.value("type"), QString());
    // 2024-05-01 20:30 in UTC+8.
    QCOMPARE(form.value("estimated_start"), QStringLiteral("1714566600"));
    // The end follows from the hours sent: 1714595400 for 8 hours and 1714599000 for 9.
    QCOMPARE(form.value("estimated_end"), QString::number(1714566600 + hours.toLongLong() * 3600));
    QCOMPARE(form.value("estimated_duration"), hours);
    QCOMPARE(form.value("user_act"), QStringLiteral("0"));
}

void TestPlanDetail::startWeekPlanSendsEmptyTimes()
{
    UserPlanViewController *page = openPage(weekPlan());
    QCOMPARE(page->rowWidgets().size(), 4);
    auto *goal = rowOf<userPlanTargetWeekTableViewCell>(page);
    QVERIFY(goal);
    QCOMPARE(goal->curtentLabel->text(), QStringLiteral("65.0"));
    const QMap<QString, QString> form = startAndWait(page).form();
    QCOMPARE(form.value("plan_id"), QStringLiteral("18"));
    // The keys stay in the form of a week plan though they have no value. Presence is checked
    // first because a missing key would also read as empty.
    for (const char *key : {"type", "estimated_start", "estimated_end", "estimated_duration"}) {
        QVERIFY2(form.contains(key), key);
        QCOMPARE(form.value(key), QString());
    }
}

// A user who gave no weights yet: the goal shows that none is known, not two blank places.
void TestPlanDetail::weekGoalWithoutWeightsSaysSo()
{
    UserPlanViewController *page = openPage(json(R"({"id":"18","type":"2",
        "goal":{"type":"1","current_weight":"","start_date":"2024-05-01"},
        "dietary_setting":{"type":"1"}})"));
    auto *goal = rowOf<userPlanTargetWeekTableViewCell>(page);
    QVERIFY(goal);
    // The current weight is an empty text in this reply and the target weight is left out; both
    // must show as "--".
    QCOMPARE(goal->curtentLabel->text(), QStringLiteral("--"));
    QCOMPARE(goal->targetLabel->text(), QStringLiteral("--"));
    QCOMPARE(goal->nowDaylabel->text(), QStringLiteral("2024-05-01"));
}

void TestPlanDetail::weekScheduleShowsWhatTheReplyCarries_data()
{
    QTest::addColumn<QString>("picture"); // path on the fake service, "" for none
    QTest::addColumn<bool>("shown");
    QTest::newRow("no picture") << "" << false;
    QTest::newRow("picture") << "/img/week.png" << true;
    QTest::newRow("picture missing") << "/img/gone.png" << false;
}

void TestPlanDetail::weekScheduleShowsWhatTheReplyCarries()
{
    QFETCH(QString, picture);
    QFETCH(bool, shown);
    // The picture is drawn and encoded in memory, so the test needs no image file.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    env.data().setReply("GET", "/img/week.png", FakeReply::raw(png, "image/png"));
    // A picture that the reply names but the service can't deliver has to end in the same note as
    // no picture at all.
    env.data().setReply("GET", "/img/gone.png", FakeReply::raw("", "text/plain", 404));

    QJsonObject data = weekPlan();
    // The picture needs a full address, so the service's base address goes in front; with no
    // picture the key is there but empty.
    QJsonObject dietary{{"type", "1"},
                        {"daily_content", "每周两天控制热量"},
                        {"daily_durationtime", "8"},
                        {"weekly_histogram", picture.isEmpty() ? QString() : env.data().baseUrl() + picture}};
    data.insert("dietary_setting", dietary);
    UserPlanViewController *page = openPage(data);
    auto *week = rowOf<userPlanTimeWeekTableViewCell>(page);
    QVERIFY(week);
    QCOMPARE(week->height(), 352);

    // The texts the reply carries are rows of the card.
    QStringList texts;
    for (QLabel *label : week->findChildren<QLabel *>()) {
        // The window isn't shown in this test, so `isVisible` would be false for every label.
        // `isVisibleTo` asks whether the label would show once the card does.
        if (label->isVisibleTo(week))
            texts << label->text();
    }
    QVERIFY2(texts.contains(QStringLiteral("每周两天控制热量")), qPrintable(texts.join('|')));
    QVERIFY2(texts.contains(QStringLiteral("8小时")), qPrintable(texts.join('|')));

    // The picture when it comes, else a neutral note in its place rather than a blank area.
    if (shown) {
        // The picture loads after the row is built, so wait until it is both visible and filled.
        QTRY_VERIFY(week->imageV->isVisibleTo(week) && !week->imageV->image().isNull());
        QVERIFY(!week->emptyView()->isVisibleTo(week));
    } else {
        QTRY_VERIFY(week->emptyView()->isVisibleTo(week));
        QVERIFY(!week->imageV->isVisibleTo(week));
        // The note must have a name for screen readers too.
        QVERIFY(!week->emptyView()->accessibleName().isEmpty());
    }
}

void TestPlanDetail::lastRowConfiguredDecidesAfterRebuild()
{
    // A service text that is not a window time is sent as empty; so is a length no day can hold.
    QJsonObject data = dayPlanWindow("1", 48);
    QJsonObject dietary = data.value("dietary_setting").toObject();
    // A time without its date can't be placed on the clock, so both the pick and the start sent
    // below are affected.
    dietary.insert("daily_starttime", "12:00");
    data.insert("dietary_setting", dietary);
    UserPlanViewController *page = openPage(data);
    auto *eat = rowOf<userPlanEatTableViewCell>(page);
    QVERIFY(eat);
    eat->pickerViewDidSelectRow(eat->onePicker, 7); // no full start text: ignored
    QCOMPARE(eat->startLabel->text(), QStringLiteral("12:00"));

    // The goal row changes the state; the rebuild then writes both rows again, the eating window last.
    rowOf<userPlanTargetTimeTableViewCell>(page)->oneJianButton();
    // The step makes the goal row the last writer, so the type becomes "1" until the rows are
    // rebuilt.
    QCOMPARE(page->startState().type, QStringLiteral("1"));
    page->Getdata();
    // The rebuild ends with the eating window, which clears the type again. Its 48 hours are
    // unusable, so the hours are empty as well.
    QTRY_COMPARE(page->startState().type, QString());
    QCOMPARE(page->startState().hourtime, QString());

    const QMap<QString, QString> form = startAndWait(page).form();
    QCOMPARE(form.value("estimated_start"), QString());
    // Each time is judged on its own: the start is unreadable and goes out empty, while the
    // well-formed end is still sent.
    QCOMPARE(form.value("estimated_end"), QStringLiteral("1714564800")); // 2024-05-01 20:00 UTC+8
    QCOMPARE(form.value("estimated_duration"), QString());
}

void TestPlanDetail::serviceLengthIsSentAsGiven_data()
{
    QTest::addColumn<QString>("eatType");
    QTest::addColumn<QJsonValue>("length");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("end"); // after picking the hour 20
    QTest::newRow("half hours") << "1" << QJsonValue("8.5") << "8.5"
                                << "2024-05-02 04:30";
    QTest::newRow("zero") << "1" << QJsonValue("0") << "0"
                          << "2024-05-01 20:00";
    // With no length the window keeps the service's span of 12:00 to 20:00, so 20:00 plus 8 hours
    // is 04:00. The form still says nothing about the length.
    QTest::newRow("missing") << "1" << QJsonValue(QJsonValue::Undefined) << ""
                             << "2024-05-02 04:00";
    // A number goes out as the tolerant accessors write numbers.
    QTest::newRow("adjustable, number") << "2" << QJsonValue(8.5) << "8.50"
                                        << "2024-05-02 04:30";
}

void TestPlanDetail::serviceLengthIsSentAsGiven()
{
    QFETCH(QString, eatType);
    QFETCH(QJsonValue, length);
    QFETCH(QString, sent);
    QFETCH(QString, end);
    QJsonObject data = dayPlanWindow(qPrintable(eatType), length);
    // Removes the key so that the reply has no length at all.
    if (length.isUndefined()) {
        QJsonObject dietary = data.value("dietary_setting").toObject();
        dietary.remove("daily_durationtime");
        data.insert("dietary_setting", dietary);
    }
    UserPlanViewController *page = openPage(data);
    auto *window = eatType == QLatin1String("1")
                       ? static_cast<EatingWindowCell *>(rowOf<userPlanEatTableViewCell>(page))
                       : rowOf<userPlaineatTimeTableViewCell>(page);
    QVERIFY(window);
    // The state holds the service's text as soon as the rows are built, before anything is picked.
    QCOMPARE(page->startState().hourtime, sent);
    window->pickerViewDidSelectRow(window->onePicker, 20);
    QCOMPARE(window->endLabel->text(), end);
    const QMap<QString, QString> form = startAndWait(page).form();
    // The marker makes a missing key fail even in the row that expects an empty length.
    QCOMPARE(form.value("estimated_duration", "<missing>"), sent);
}

void TestPlanDetail::pickedWindowSurvivesMealChoice()
{
    QJsonObject data = dayPlanWindow("2", "8");
    // Puts a plain page behind the recipe screen's name, so that the food card's button has
    // something to push.
    ScreenRegistry::shared().add(ScreenNames::TheRecipeViewController,
                                 [](const QVariantMap &) { return new JKBaseViewController; });
    UserPlanViewController *page = openPage(data);
    rowOf<userPlanTargetTimeTableViewCell>(page)->oneJIaButton(); // 13 fasting hours
    auto *window = rowOf<userPlaineatTimeTableViewCell>(page);
    window->pickerViewDidSelectRow(window->onePicker, 18);
    window->jiabuTTON();
    // 18:00 plus 9 hours, after one step up from 8, is 03:00 the next day.
    QCOMPARE(window->endLabel->text(), QStringLiteral("2024-05-02 03:00"));

    // To the meal choice and back: the page asks again and rebuilds its rows from the same reply.
    const int asked = env.data().requestsTo(kDetail).size();
    page->foodCard()->moreButton()->click();
    m_nav->finishTransition();
    // Popped without animation, so the page is back on top at once and asks for its detail again.
    m_nav->popViewControllerAnimated(false);
    m_nav->finishTransition();
    QTRY_VERIFY(env.data().requestsTo(kDetail).size() > asked);
    // Waits for a new row. The old one still shows the picks, so checking it would prove nothing
    // about the rebuild.
    QTRY_VERIFY(rowOf<userPlaineatTimeTableViewCell>(page) && rowOf<userPlaineatTimeTableViewCell>(page) != window);
    window = rowOf<userPlaineatTimeTableViewCell>(page);
    QCOMPARE(window->startLabel->text(), QStringLiteral("2024-05-01 18:00"));
    QCOMPARE(window->endLabel->text(), QStringLiteral("2024-05-02 03:00"));
    QCOMPARE(window->timeLabel->text(), QStringLiteral("9小时"));
    QCOMPARE(window->onePicker->currentText(), QStringLiteral("18"));
    QCOMPARE(rowOf<userPlanTargetTimeTableViewCell>(page)->timeIndex(), 13);
    // The restored picks must reach the state as well as the labels, since the form is filled from
    // the state. Its hours are the window's 9 and not the goal row's 13, as the eating window
    // writes last.
    QCOMPARE(page->startState().startTime, QStringLiteral("2024-05-01 18:00"));
    QCOMPARE(page->startState().hourtime, QStringLiteral("9"));

    // A reply with another window replaces both picks.
    QJsonObject dietary = data.value("dietary_setting").toObject();
    // The picks belong to the window they were made on. New service times drop them, so the length
    // returns from 9 to 8 and the goal hours from 13 to 12.
    dietary.insert("daily_starttime", "2024-05-02 09:00");
    dietary.insert("daily_endtime", "2024-05-02 17:00");
    data.insert("dietary_setting", dietary);
    env.data().setReply("GET", kDetail, FakeReply::envelope(200, "ok", data));
    page->Getdata();
    QTRY_COMPARE(rowOf<userPlaineatTimeTableViewCell>(page)->startLabel->text(), QStringLiteral("2024-05-02 09:00"));
    QCOMPARE(rowOf<userPlaineatTimeTableViewCell>(page)->timeLabel->text(), QStringLiteral("8小时"));
    QCOMPARE(rowOf<userPlanTargetTimeTableViewCell>(page)->timeIndex(), 12);
}

void TestPlanDetail::goalChoiceStartsAtOnce_data()
{
    QTest::addColumn<bool>("lose");
    QTest::addColumn<QString>("type");
    QTest::newRow("tag 10") << true << QStringLiteral("1");
    QTest::newRow("other tag") << false << QStringLiteral("2");
}

// A goal of type "2" shows a row with two choices. Clicking one sends the start by itself, without
// the start button, with type "1" for lose and "2" for keep and no hours.
void TestPlanDetail::goalChoiceStartsAtOnce()
{
    QFETCH(bool, lose);
    QFETCH(QString, type);
    QJsonObject data = dayPlanGoalHours();
    data.insert("goal", QJsonObject{{"type", "2"}, {"target_content", "选择目标"}});
    UserPlanViewController *page = openPage(data);
    auto *choice = rowOf<userPlanTargetSelfTableViewCell>(page);
    QVERIFY(choice);
    (lose ? choice->loseButton : choice->keepButton)->click();
    QTRY_COMPARE(env.data().requestsTo(kStart).size(), 1);
    const QMap<QString, QString> form = env.data().requestsTo(kStart).last().form();
    QCOMPARE(form.value("type"), type);
    QCOMPARE(form.value("estimated_duration"), QString());
}

// Success needs code 200 in the envelope; an HTTP 200 that carries code 400 is still a refusal.
void TestPlanDetail::gohomeOnlyOn200_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("home");
    QTest::newRow("200") << 200 << 200 << true;
    QTest::newRow("code 400") << 200 << 400 << false;
    QTest::newRow("http 500") << 500 << 500 << false;
}

void TestPlanDetail::gohomeOnlyOn200()
{
    QFETCH(int, status);
    QFETCH(int, code);
    QFETCH(bool, home);
    RecordingNavigator navigator;
    UserPlanViewController *page = openPage(weekPlan());
    FakeReply reply = FakeReply::envelope(code, QStringLiteral("失败"));
    // The HTTP status is set apart from the envelope's code, so the two can disagree.
    reply.status = status;
    env.data().setReply("POST", kStart, reply);
    startAndWait(page);
    if (home) {
        // The whole list is compared, so a second trip home would fail as well.
        QTRY_COMPARE(navigator.calls, QStringList{QStringLiteral("gohome")});
    } else {
        // Lets the refused start finish; otherwise the empty list of calls could just mean that
        // the reply hasn't come yet.
        QVERIFY(waitForRequestsSettled());
        QVERIFY(navigator.calls.isEmpty());
        QVERIFY(env.feedback.errors.isEmpty()); // the request layer shows nothing; the page says it
        QTRY_VERIFY(!toastTexts(env.window.get()).isEmpty());
    }
}

// A start that came to nothing: the user is told why, stays on the page and can start again.
void TestPlanDetail::checkFailedStart(UserPlanViewController *page, const QString &why)
{
    // Turns null if the failure destroys the page, which the check after the wait would show.
    QPointer<UserPlanViewController> alive(page);
    QTRY_VERIFY_WITH_TIMEOUT(toastTexts(env.window.get()).contains(why), 5000);
    QVERIFY(alive);
    QCOMPARE(m_nav->topViewController(), page);
    // The page must have left its starting state, or the next tap would be ignored.
    QVERIFY(!page->isStarting());
    const int sent = env.data().requestsTo(kStart).size();
    // From here the service accepts, so the tap below shows that the same page can start again.
    // The caller checks where that leads.
    env.data().setReply("POST", kStart, FakeReply::envelope(200));
    tapThroughWindow(page->startButton());
    QTRY_COMPARE(env.data().requestsTo(kStart).size(), sent + 1);
}

void TestPlanDetail::refusedStartSaysWhyAndKeepsThePage_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("why");
    // The service's own message is shown when there is one; an empty message gives way to the
    // page's general text.
    QTest::newRow("with a message") << FakeReply::envelope(400, QStringLiteral("已有进行中的计划"))
                                    << QStringLiteral("已有进行中的计划");
    QTest::newRow("without a message") << FakeReply::envelope(500, QString())
                                       << QStringLiteral("计划开始失败，请稍后重试");
}

void TestPlanDetail::refusedStartSaysWhyAndKeepsThePage()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, why);
    RecordingNavigator navigator;
    env.data().setReply("POST", kStart, reply);
    UserPlanViewController *page = openPage(weekPlan());
    // These taps go through the window, so it has to be on screen first.
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    tapThroughWindow(page->startButton());
    checkFailedStart(page, why);
    // This trip home comes from the second start inside `checkFailedStart`. One entry in the list
    // also proves that the refused start caused none.
    QTRY_COMPARE(navigator.calls, QStringList{QStringLiteral("gohome")});
}

void TestPlanDetail::unreachableStartSaysWhyAndKeepsThePage_data()
{
    // Adds the rows that fill the `fault` column, one for each kind of failed connection.
    TransportFaultScope::addRows();
}

void TestPlanDetail::unreachableStartSaysWhyAndKeepsThePage()
{
    QFETCH(TransportFault, fault);
    RecordingNavigator navigator;
    UserPlanViewController *page = openPage(weekPlan());
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    {
        // The fault applies inside this block, so the second start below meets a service that
        // answers.
        TransportFaultScope scope(env.data(), "POST", kStart, fault);
        tapThroughWindow(page->startButton());
        // A start that timed out may still have been made: the user is told so.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isStarting(), 5000);
        QVERIFY(navigator.calls.isEmpty());
        // A timeout leaves open whether the service made the plan, so its text differs from that
        // of the other faults, where the user is asked to check the network.
        QVERIFY(toastTexts(env.window.get())
                    .contains(fault == TransportFault::TimedOut ? QStringLiteral("网络超时，计划可能已开始，请稍后查看")
                                                                : QStringLiteral("网络连接失败，请检查网络后重试")));
    }
    // Nothing from the failed start may still be under way when the reply is changed.
    QVERIFY(waitForRequestsSettled());
    clearToasts();
    env.data().setReply("POST", kStart, FakeReply::envelope(200));
    tapThroughWindow(page->startButton());
    // The list was empty after the failure, so this one call belongs to the second start.
    QTRY_COMPARE(navigator.calls, QStringList{QStringLiteral("gohome")});
}

void TestPlanDetail::slowStartIgnoresTheButton()
{
    RecordingNavigator navigator;
    FakeReply slow = FakeReply::envelope(200);
    // One second keeps the first start unanswered while the extra clicks below are made.
    slow.delayMs = 1000;
    env.data().setReply("POST", kStart, slow);
    UserPlanViewController *page = openPage(weekPlan());
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    tapThroughWindow(page->startButton());
    QTRY_COMPARE(env.data().requestsTo(kStart).size(), 1);
    // The clicks below prove something just while the start is still running.
    QVERIFY(page->isStarting());
    // The loading overlay covers the page; Enter on the focused button and a direct tap still reach it.
    page->startButton()->click();
    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    QTRY_COMPARE(navigator.calls, QStringList{QStringLiteral("gohome")});
    // A second start would show up by now, so the count below is final.
    QVERIFY(waitForRequestsSettled());
    QCOMPARE(env.data().requestsTo(kStart).size(), 1);
}

void TestPlanDetail::timedOutStartThatRunsGoesHome_data()
{
    QTest::addColumn<bool>("running");
    QTest::newRow("the plan runs") << true;
    QTest::newRow("no plan runs") << false;
}

// The service starts the plan but answers after the POST limit: the app asks for the current plan
// and goes home when one runs, as after an accepted start; otherwise the page stays to start again.
void TestPlanDetail::timedOutStartThatRunsGoesHome()
{
    QFETCH(bool, running);
    RecordingNavigator navigator;
    UserPlanViewController *page = openPage(weekPlan());
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    FakeReply late = FakeReply::envelope(200);
    // The service receives the POST but holds its answer until `releaseStalled`, so the app has to
    // give up by itself.
    late.stall = true;
    env.data().setReply("POST", kStart, late);
    // This answer decides the outcome: a current plan counts as an accepted start, while code 201
    // means that none runs.
    env.data().setReply("GET", "/api/home/findPlanEntity",
                        running ? FakeReply::envelope(200, "ok", QJsonObject{{"plan_id", "18"}, {"type", "1"}})
                                : FakeReply::envelope(201, QStringLiteral("暂无计划")));
    // Lowers the second limit to 400 ms, so the stalled POST times out quickly. The setting is
    // static and outlives the test, so it is set to 5 seconds at the end.
    JXBaseNetworking::setTimeouts(30'000, 400);
    tapThroughWindow(page->startButton());
    QTRY_COMPARE(env.data().requestsTo(kStart).size(), 1);
    // The app asks for the current plan by itself after the timeout, and asks once.
    QTRY_COMPARE_WITH_TIMEOUT(env.data().requestsTo("/api/home/findPlanEntity").size(), 1, 5000);
    if (running) {
        QTRY_COMPARE(navigator.calls, QStringList{QStringLiteral("gohome")});
    } else {
        // Now that the service has said no plan runs, the text can say so plainly, unlike the text
        // for a timeout with an open outcome.
        QTRY_VERIFY(toastTexts(env.window.get()).contains(QStringLiteral("网络超时，计划未开始，请重试")));
        QVERIFY(navigator.calls.isEmpty());
        QVERIFY(!page->isStarting());
    }
    // Lets the held answer go, so the wait below has nothing left open.
    env.data().releaseStalled();
    QVERIFY(waitForRequestsSettled());
    JXBaseNetworking::setTimeouts(30'000, 5'000);
    // The timeout must not lead to a second POST, which could start the plan twice.
    QCOMPARE(env.data().requestsTo(kStart).size(), 1);
}

void TestPlanDetail::failedDetailReplyLeavesPage()
{
    UserPlanViewController *page = openPage(weekPlan());
    // Keeps the widget pointers, so the comparison below shows that the rows weren't rebuilt and
    // not just that they look alike.
    const QList<QWidget *> rows = page->rowWidgets();
    env.data().setReply("GET", kDetail, FakeReply::envelope(500, QStringLiteral("服务繁忙")));
    page->Getdata();
    // A failed reload is reported through the request feedback, unlike a failed start, which the
    // page reports itself.
    QTRY_COMPARE(env.feedback.errors, QStringList{QStringLiteral("服务繁忙")});
    QCOMPARE(page->rowWidgets(), rows);
    QCOMPARE(page->plan_id(), QStringLiteral("18"));
}

// Out of reach before the plan ever loaded: the page says so (not a blank card and a greyed button)
// and loads again.
void TestPlanDetail::detailNeverLoadedIsSaidAndLoadsAgain()
{
    // The page is set up by hand here, because `openPage` waits for rows that this reply can't
    // give. The 503 has an empty body and no envelope.
    env.data().setReply("GET", kDetail, FakeReply::raw("", "text/plain", 503));
    auto *page = new UserPlanViewController;
    page->setIds(QStringLiteral("18"));
    m_nav = new JKBaseNavgationController(page);
    env.window->setRootViewController(m_nav);
    QTRY_VERIFY(page->loadFailedNote() && page->loadFailedNote()->isVisible());
    QCOMPARE(page->loadFailedNote()->text(), QStringLiteral("计划加载失败，请稍后重试"));
    QVERIFY(!page->startButton()->isEnabled());

    env.data().setReply("GET", kDetail, FakeReply::envelope(200, "ok", weekPlan()));
    // Reloading has to work on the same page: the id arrives, the note and its button go, and the
    // start button is enabled.
    tapThroughWindow(page->reloadButton());
    QTRY_COMPARE(page->plan_id(), QStringLiteral("18"));
    QVERIFY(!page->loadFailedNote()->isVisible());
    QVERIFY(!page->reloadButton()->isVisible());
    QVERIFY(page->startButton()->isEnabled());
}

void TestPlanDetail::foodCardMealsAndMore()
{
    // The lunch list comes from the meal of type "2"; its energy from the second entry, whatever its type.
    QJsonObject data = dayPlanGoalHours();
    // The list is wrapped in an object because `json` returns objects. Button 2 should show the
    // foods of type "2", rice and fish, but 450 from the second entry and not that meal's own 600.
    data.insert("diet_plan", json(R"({"a":[{"type":"1","num":"420","list":[{"name":"粥"}]},
        {"type":"4","num":"450","list":[{"name":"沙拉"}]},{"type":"2","num":"600","list":[{"name":"米饭"},{"name":"鱼"}]}]})")
                                 .value("a"));
    ScreenRegistry::shared().add(ScreenNames::TheRecipeViewController,
                                 [](const QVariantMap &) { return new JKBaseViewController; });
    UserPlanViewController *page = openPage(data);
    userPlanFoofTableViewCell *card = page->foodCard();
    QVERIFY(card);
    QCOMPARE(card->typeSubLabel()->text(), QStringLiteral("推荐摄入420千卡"));
    QCOMPARE(card->slotTitle(0)->text(), QStringLiteral("粥"));

    auto *goal = rowOf<userPlanTargetTimeTableViewCell>(page);
    goal->oneJIaButton();
    card->mealButton(2)->click();
    QCOMPARE(page->foodIndex(), 2);
    QCOMPARE(card->typeSubLabel()->text(), QStringLiteral("推荐摄入450千卡"));
    QCOMPARE(card->slotTitle(1)->text(), QStringLiteral("鱼"));
    // Choosing a meal leaves the other rows as the user set them.
    QCOMPARE(rowOf<userPlanTargetTimeTableViewCell>(page), goal);
    QCOMPARE(goal->timeIndex(), 13);

    const int pages = m_nav->count();
    card->moreButton()->click();
    m_nav->finishTransition();
    QCOMPARE(m_nav->count(), pages + 1);

    // Coming back asks again and keeps the chosen meal.
    const int asked = env.data().requestsTo(kDetail).size();
    m_nav->popViewControllerAnimated(false);
    m_nav->finishTransition();
    QTRY_VERIFY(env.data().requestsTo(kDetail).size() > asked);
    // Waits for the rebuilt card, since the old one would show the chosen meal in any case.
    QTRY_VERIFY(page->foodCard() && page->foodCard() != card);
    QCOMPARE(page->foodCard()->selectedMeal(), 2);
    QCOMPARE(page->foodCard()->typeSubLabel()->text(), QStringLiteral("推荐摄入450千卡"));
}

// "3 foods, then 1": the card shows the foods of the meal it was last given, none of an earlier one.
void TestPlanDetail::foodCardRefilledWithAShorterMeal()
{
    // Used on its own without page or window, so it is given a size by hand.
    userPlanFoofTableViewCell card;
    card.resize(375, 410);
    // Reads the three slots and skips hidden ones. The card isn't shown, so visibility is asked
    // relative to it.
    const auto shown = [&card] {
        QStringList titles;
        for (int i = 0; i < 3; ++i)
            if (card.slotTitle(i)->isVisibleTo(&card))
                titles << card.slotTitle(i)->text();
        return titles;
    };
    card.setArray(json(R"({"a":[{"name":"米饭"},{"name":"鱼"},{"name":"青菜"}]})").value("a").toArray());
    QCOMPARE(shown(), (QStringList{"米饭", "鱼", "青菜"}));
    // Slots 2 and 3 still hold foods from the first list unless they are hidden, so one title must
    // remain here.
    card.setArray(json(R"({"a":[{"name":"粥"}]})").value("a").toArray());
    QCOMPARE(shown(), QStringList{"粥"});
    // An empty meal has to clear the first slot as well.
    card.setArray(QJsonArray());
    QCOMPARE(shown(), QStringList());
}

void TestPlanDetail::headerExpandHeight()
{
    UserPlanViewController *page = openPage(weekPlan());
    userPlanHeaderView *header = page->headerView();
    // The header is 450 high at a width of 375 and grows with the screen. Multiplying first keeps
    // the precision: 414 * 450 / 375 gives 496, while 450 / 375 alone would be cut to 1.
    const int collapsed = ScreenMetrics::width() * 450 / 375;
    QCOMPARE(header->height(), collapsed);
    const int firstRowTop = page->rowWidgets().first()->y();
    header->expandButton->click();
    QCOMPARE(header->height(), collapsed + 100);
    // The rows below have to move down by the same 100, or the opened header would cover them.
    QCOMPARE(page->rowWidgets().first()->y(), firstRowTop + 100);
    QCOMPARE(header->hidennLabel->text(), QStringLiteral("收起"));
    header->expandButton->click();
    QCOMPARE(header->height(), collapsed);
    QCOMPARE(header->hidennLabel->text(), QStringLiteral("展开"));
}

void TestPlanDetail::topBarColourOnScroll()
{
    UserPlanViewController *page = openPage(weekPlan());
    const auto painted = [page] { return page->navView()->property("painted").toBool(); };
    QVERIFY(!painted());
    page->scrollViewDidScroll(0.5);
    QVERIFY(painted());
    // A negative offset, as when the page is pulled down past its top, leaves the bar as it was,
    // here painted.
    page->scrollViewDidScroll(-10);
    QVERIFY(painted());
    // Exactly 0 clears the bar, and the same -10 then leaves it clear. The result of a negative
    // offset therefore depends on the call before it.
    page->scrollViewDidScroll(0);
    QVERIFY(!painted());
    page->scrollViewDidScroll(-10);
    QVERIFY(!painted());
}

QTEST_MAIN(TestPlanDetail)
#include "tst_plan_detail.moc"
