// The three weight sheets: what each sends, that a 200 takes the sheet away (in its own order with
// the completion) and that a failure leaves it open with the user's choices.
#include "WeightTestEnv.h"

#include "tests/support/TransportFaults.h"

#include "platform/ui/Button.h"
#include "platform/ui/WheelPicker.h"
#include "record/weight/editBmiView.h"
#include "record/weight/editWeightView.h"
#include "record/weight/recordWeightView.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// One surrounding is shared by all tests and lives as long as the class. Replies set for a path
// stay until they are replaced, so a test that changes one has to put the plain 200 back. Request
// counts keep growing, which is why tests compare with a count taken just before the save.
class TestWeightSheets final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void weightsSheet_data();
    void weightsSheet();
    void heightSheet_data();
    void heightSheet();
    void heightSheetRefusesUnusableHeights_data();
    void heightSheetRefusesUnusableHeights();
    void heightSentIsTheNumberShown_data();
    void heightSentIsTheNumberShown();
    void typedHeightKeepsToPlainNumbers();
    void datedSheetOpening();
    void datedSheet_data();
    void datedSheet();
    void datedSheetWithoutBeginDate();
    void datedSheetSavedAfterNewYear_data();
    void datedSheetSavedAfterNewYear();
    void failureKeepsSheetAndChoices_data();
    void failureKeepsSheetAndChoices();
    void secondTapWhileSavingIsIgnored();

private:
    // rect() starts at 0,0, which suits the sheets: they are children of the window and are placed
    // in its coordinates.
    QRect frame() const { return env.window->rect(); }
    WeightTestEnv env;
};

// These replies are the default for the three save paths: code 200 with an empty object. They are
// set once and not again in init().
void TestWeightSheets::initTestCase()
{
    QVERIFY(env.start());
    env.reply("/api/weight/setInitialWeight", "{}");
    env.reply("/api/weight/updateHeightInfo", "{}");
    env.reply("/api/weight/createWeightDetails", "{}");
}

void TestWeightSheets::cleanupTestCase()
{
    env.stop();
}

// Runs before every test function and every data row. The clock has to be set again because tests
// move it, and the errors cleared because the failure test expects exactly one.
void TestWeightSheets::init()
{
    env.clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 41, 27), QTimeZone("Asia/Shanghai")));
    env.feedback.errors.clear();
}

// The rows are given in the order kilograms and tenths of the initial weight, then kilograms and
// tenths of the target. The kilogram list starts at 30, so row 42 is 72 and with tenth 5 gives
// 72.5; row 270 is the last, 300.
void TestWeightSheets::weightsSheet_data()
{
    QTest::addColumn<QList<int>>("rows"); // four picker rows, empty: untouched
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("target");
    QTest::newRow("untouched") << QList<int>{} << "60.0"
                               << "60.0";
    QTest::newRow("chosen") << QList<int>{42, 5, 20, 3} << "72.5"
                            << "50.3";
    // The sheet does not compare the two weights: a target of 80.9 above an initial 50.0 goes out
    // unchanged.
    QTest::newRow("target above initial is sent") << QList<int>{20, 0, 50, 9} << "50.0"
                                                  << "80.9";
    QTest::newRow("ends") << QList<int>{270, 9, 0, 0} << "300.9"
                          << "30.0";
}

void TestWeightSheets::weightsSheet()
{
    QFETCH(QList<int>, rows);
    // The sheet goes away by itself after a save. QPointer turns null when that happens, so the
    // test can wait for it without touching a deleted widget.
    QPointer<editWeightView> sheet = new editWeightView(frame(), env.window.get());
    sheet->show();
    // 30 to 300 with both ends is 271 entries. The pickers open at 60, which is why the untouched
    // row sends 60.0 twice.
    QCOMPARE(sheet->weightArray().size(), 271);
    QCOMPARE(sheet->onePicek()->currentText(), QStringLiteral("60"));
    QCOMPARE(sheet->threePicker()->currentText(), QStringLiteral("60"));
    if (!rows.isEmpty()) {
        sheet->pickRow(sheet->onePicek(), rows[0]);
        sheet->pickRow(sheet->twoPiceker(), rows[1]);
        sheet->pickRow(sheet->threePicker(), rows[2]);
        sheet->pickRow(sheet->foupicker(), rows[3]);
    }
    bool sheetGoneFirst = false;
    int done = 0;
    sheet->setEditWeightViewBlock([&] {
        ++done;
        // Hidden and already deleted both count as gone, since deletion may come later than
        // hiding.
        sheetGoneFirst = sheet.isNull() || !sheet->isVisible();
    });
    // Taken right before the click, because earlier rows have already sent requests to the same
    // path.
    const int before = env.count("/api/weight/setInitialWeight");
    sheet->saveButtonWidget()->click();
    QTRY_COMPARE(done, 1);
    QVERIFY(sheetGoneFirst); // this sheet leaves before its completion runs
    QCOMPARE(env.count("/api/weight/setInitialWeight"), before + 1);
    const FakeRequest r = env.last("/api/weight/setInitialWeight");
    QCOMPARE(r.method, QByteArray("GET"));
    QTEST(r.query().value("initial_weight"), "initial");
    QTEST(r.query().value("target_weight"), "target");
    QVERIFY(r.hasHeader("uid") || r.hasHeader("version")); // common headers on
    // Polled, because the widget may still be waiting for its deletion in the event loop when the
    // completion has run.
    QTRY_VERIFY(sheet.isNull());
}

void TestWeightSheets::heightSheet_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("typed"); // empty: leave the prefill
    QTest::addColumn<QString>("shownWeight");
    QTest::addColumn<QString>("sent");
    QTest::newRow("prefill") << "68.5"
                             << "180"
                             << ""
                             << "68.5kg"
                             << "180";
    QTest::newRow("typed") << "68.5"
                           << "180"
                           << "172.5"
                           << "68.5kg"
                           << "172.5";
    QTest::newRow("blanks around") << "68.5"
                                   << "180"
                                   << " 165 "
                                   << "68.5kg"
                                   << "165";
    // With nothing loaded yet the weight shows as "--kg" and the height field starts empty, but a
    // typed height can still be saved.
    QTest::newRow("before the first replies") << ""
                                              << ""
                                              << "170"
                                              << "--kg"
                                              << "170";
}

void TestWeightSheets::heightSheet()
{
    QFETCH(QString, weight);
    QFETCH(QString, height);
    QFETCH(QString, typed);
    QPointer<editBmiView> sheet = new editBmiView(frame(), weight, height, env.window.get());
    sheet->show();
    QTEST(sheet->curteenWeightLable()->text(), "shownWeight");
    QCOMPARE(sheet->heithtTextF()->text(), height);
    sheet->editButtonWidget()->click();
    // Focus may arrive only after events have been handled, so it is waited for.
    QTRY_VERIFY(sheet->heithtTextF()->hasFocus());
    // setText() is not held to the field's validator, which lets " 165 " in with its blanks; they
    // are removed when the height is sent.
    if (!typed.isEmpty())
        sheet->heithtTextF()->setText(typed);

    bool openDuringCompletion = false;
    int done = 0;
    // The opposite order to the weights sheet: here the completion must find the sheet still there
    // and visible. The pointer is tested first so that a deleted sheet fails the check instead of
    // crashing it.
    sheet->setEditBmiBlock([&] {
        ++done;
        openDuringCompletion = sheet && sheet->isVisible();
    });
    const int before = env.count("/api/weight/updateHeightInfo");
    sheet->saveButtonWidget()->click();
    QTRY_COMPARE(done, 1);
    QVERIFY(openDuringCompletion); // completion first, then the sheet goes
    QCOMPARE(env.count("/api/weight/updateHeightInfo"), before + 1);
    QTEST(env.last("/api/weight/updateHeightInfo").query().value("height"), "sent");
    QTRY_VERIFY(sheet.isNull());
}

// None of these may reach the service. Some would pass a loose number conversion, such as "1.7e2"
// and "+170"; others are plain numbers outside the accepted range or with more than one decimal.
void TestWeightSheets::heightSheetRefusesUnusableHeights_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "  ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-170";
    QTest::newRow("with unit") << "170cm";
    QTest::newRow("far too tall") << "1700";
    QTest::newRow("exponent") << "1.7e2";
    QTest::newRow("plus sign") << "+170";
    QTest::newRow("full-width digits") << "１７０";
    QTest::newRow("two decimals") << "170.55";
}

void TestWeightSheets::heightSheetRefusesUnusableHeights()
{
    QFETCH(QString, typed);
    QPointer<editBmiView> sheet =
        new editBmiView(frame(), QStringLiteral("60.0"), QStringLiteral("180"), env.window.get());
    sheet->show();
    // Set directly because several of these texts could not be typed; the check made on saving has
    // to refuse them by itself.
    sheet->heithtTextF()->setText(typed);
    int done = 0;
    sheet->setEditBmiBlock([&done] { ++done; });
    const int before = env.count("/api/weight/updateHeightInfo");
    sheet->saveButtonWidget()->click();
    QVERIFY(!sheet->isSaving()); // nothing was sent
    // Lets anything queued by the click run before the count is compared, so a request sent late
    // would still be noticed.
    QCoreApplication::processEvents();
    QCOMPARE(env.count("/api/weight/updateHeightInfo"), before);
    QCOMPARE(done, 0);
    QVERIFY(sheet && sheet->isVisible());
    QCOMPARE(sheet->heithtTextF()->text(), typed); // kept for correcting
    sheet->closeButtonWidget()->click();
    QTRY_VERIFY(sheet.isNull());
}

// The text shown is reduced to its plain number: "170.0" and "170." become "170", and "065"
// becomes "65". The range is 30 to 300 with both ends allowed, so 300.1 is refused.
void TestWeightSheets::heightSentIsTheNumberShown_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent"); // empty: refused
    QTest::newRow("whole") << "170"
                           << "170";
    QTest::newRow("one decimal") << "170.5"
                                 << "170.5";
    QTest::newRow("zero decimal") << "170.0"
                                  << "170";
    QTest::newRow("trailing point") << "170."
                                    << "170";
    QTest::newRow("leading zero") << "065"
                                  << "65";
    QTest::newRow("blanks") << " 165 "
                            << "165";
    QTest::newRow("lowest") << "30"
                            << "30";
    QTest::newRow("highest") << "300"
                             << "300";
    QTest::newRow("just above") << "300.1"
                                << "";
    QTest::newRow("exponent") << "1.7e2"
                              << "";
    QTest::newRow("plus sign") << "+170"
                               << "";
    // The decimal sign is the point alone; a comma is refused and not read as a thousands
    // separator, which would make 1705 of it.
    QTest::newRow("comma decimal") << "170,5"
                                   << "";
    // Qt's number conversion accepts "inf", so it takes more than a successful conversion to
    // refuse it.
    QTest::newRow("infinity") << "inf"
                              << "";
}

void TestWeightSheets::heightSentIsTheNumberShown()
{
    QFETCH(QString, shown);
    QTEST(editBmiView::heightToSend(shown), "sent");
    // The two functions must agree on every text: a height is valid exactly when there is
    // something to send for it.
    QCOMPARE(editBmiView::isValidHeight(shown), !editBmiView::heightToSend(shown).isEmpty());
}

void TestWeightSheets::typedHeightKeepsToPlainNumbers()
{
    QPointer<editBmiView> sheet = new editBmiView(frame(), QStringLiteral("60.0"), QString(), env.window.get());
    sheet->show();
    int done = 0;
    sheet->setEditBmiBlock([&done] { ++done; });
    QLineEdit *field = sheet->heithtTextF();
    // Real mouse and key events are used here, unlike in the tests that call setText(), because
    // the filter on typing is what is being tested.
    QTest::mouseClick(sheet->editButtonWidget(), Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    // Signs and exponents cannot be typed: what the field shows is the number sent.
    QTest::keyClicks(field, QStringLiteral("+1.7e2"));
    // "+" and "e" are dropped, and the final "2" would be a second decimal, so "1.7" is left of
    // "+1.7e2".
    QCOMPARE(field->text(), QStringLiteral("1.7"));
    // 1.7 is a well-formed number but lies below the lowest height of 30, so the save is refused
    // and the field keeps its text.
    QTest::mouseClick(sheet->saveButtonWidget(), Qt::LeftButton);
    QVERIFY(!sheet->isSaving());
    QCoreApplication::processEvents();
    QVERIFY(sheet && sheet->isVisible());
    QCOMPARE(field->text(), QStringLiteral("1.7"));

    // With everything selected, the digits typed next replace the old 1.7 instead of being added
    // to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("+172.5"));
    QCOMPARE(field->text(), QStringLiteral("172.5"));
    const int before = env.count("/api/weight/updateHeightInfo");
    QTest::mouseClick(sheet->saveButtonWidget(), Qt::LeftButton);
    QTRY_COMPARE(done, 1);
    QCOMPARE(env.count("/api/weight/updateHeightInfo"), before + 1);
    QCOMPARE(env.last("/api/weight/updateHeightInfo").query().value("height"), QStringLiteral("172.5"));
}

// Follows one sheet from opening to closing without saving: the rows it starts on, then how its
// measures change when the time panel is opened.
void TestWeightSheets::datedSheetOpening()
{
    QPointer<recordWeightView> sheet = new recordWeightView(frame(), QStringLiteral("01-01"), env.window.get());
    sheet->show();
    QCOMPARE(sheet->begin_date(), QStringLiteral("01-01"));
    // 31 + 29 + 5 = 65 days from 01-01 to 03-05. The sheet opens on the last of them, row 64,
    // which is today.
    QCOMPARE(sheet->dayArray().size(), 65); // 2024 is a leap year
    QCOMPARE(sheet->DaySelectRow(), 64);
    QCOMPARE(sheet->dayPicker()->currentText(), QStringLiteral("03-05"));
    QCOMPARE(sheet->dayPicker()->rows().first(), QStringLiteral("01-01"));
    QCOMPARE(sheet->weightPiceker()->currentText(), QStringLiteral("60"));
    QCOMPARE(sheet->hourPicker()->rows().size(), 24);
    QCOMPARE(sheet->minPicker()->rows().size(), 60);
    QCOMPARE(sheet->minPicker()->rows().at(7), QStringLiteral("07"));
    // The label shows the clock's time to the minute and leaves the year out; the year appears
    // only in what is sent.
    QCOMPARE(sheet->timeLabel()->text(), QStringLiteral("03-05 09:41"));

    QCOMPARE(sheet->backViewHight(), 390);
    QCOMPARE(sheet->hideenTop(), 0);
    QCOMPARE(sheet->hideenViewHeight(), 0);
    // isVisible() is also false while a parent is hidden, so this check and its counterpart below
    // mean something only because the sheet was shown first.
    QVERIFY(!sheet->hideenView()->isVisible());
    const int bodyHeight = sheet->body()->height();
    sheet->editTimeButtonWidget()->click();
    // The sheet grows by 516 - 390 = 126, and the body must grow by the same amount, or the weight
    // pickers and the save button would not have room below the panel.
    QCOMPARE(sheet->backViewHight(), 516);
    QCOMPARE(sheet->hideenTop(), 12);
    QCOMPARE(sheet->hideenViewHeight(), 120);
    QVERIFY(sheet->hideenView()->isVisible());
    QCOMPARE(sheet->body()->height(), bodyHeight + 126);
    // The weight pickers move down below the panel and stay inside the body.
    QVERIFY(sheet->weightPiceker()->mapTo(sheet->body(), QPoint(0, 0)).y() > sheet->hideenView()->geometry().bottom());
    // The bottom edge of the picker is mapped into the body because a widget's own geometry counts
    // from its direct parent. The save button has to start below that edge.
    QVERIFY(sheet->saveButtonWidget()->geometry().top() >
            sheet->weightPiceker()->mapTo(sheet->body(), QPoint(0, sheet->weightPiceker()->height())).y());
    sheet->closeButtonWidget()->click();
    QTRY_VERIFY(sheet.isNull());
}

// Until a day, hour or minute is picked, the sheet keeps the time at which it was opened. After
// the first such pick all three pickers count, and hour and minute start at 00, so picking only a
// day gives 00:00 and picking only minute 7 gives 00:07. The weight pickers leave the time alone.
void TestWeightSheets::datedSheet_data()
{
    QTest::addColumn<int>("day"); // -1: untouched
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("kg");
    QTest::addColumn<int>("tenth");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("recordAt");
    QTest::newRow("untouched") << -1 << -1 << -1 << -1 << -1 << "03-05 09:41"
                               << "60.0"
                               << "2024-03-05 09:41:00";
    // Row 38 is 30 + 38 = 68 kg, and tenth 4 makes it 68.4.
    QTest::newRow("only the weight") << -1 << -1 << -1 << 38 << 4 << "03-05 09:41"
                                     << "68.4"
                                     << "2024-03-05 09:41:00";
    QTest::newRow("only the day") << 0 << -1 << -1 << -1 << -1 << "01-01 00:00"
                                  << "60.0"
                                  << "2024-01-01 00:00:00";
    // Row 31 is 02-01, counted from 0 at 01-01, so row 59 is 02-29.
    QTest::newRow("leap day at 23:59") << 59 << 23 << 59 << -1 << -1 << "02-29 23:59"
                                       << "60.0"
                                       << "2024-02-29 23:59:00";
    QTest::newRow("only the minute") << -1 << -1 << 7 << -1 << -1 << "03-05 00:07"
                                     << "60.0"
                                     << "2024-03-05 00:07:00";
}

void TestWeightSheets::datedSheet()
{
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, kg);
    QFETCH(int, tenth);
    QPointer<recordWeightView> sheet = new recordWeightView(frame(), QStringLiteral("01-01"), env.window.get());
    sheet->show();
    // The panel is opened in every row, including the untouched one, so opening it must not change
    // the time by itself.
    sheet->editTimeButton();
    if (day >= 0)
        sheet->pickRow(sheet->dayPicker(), day);
    if (hour >= 0)
        sheet->pickRow(sheet->hourPicker(), hour);
    if (minute >= 0)
        sheet->pickRow(sheet->minPicker(), minute);
    if (kg >= 0)
        sheet->pickRow(sheet->weightPiceker(), kg);
    if (tenth >= 0)
        sheet->pickRow(sheet->flotPicker(), tenth);
    QTEST(sheet->timeLabel()->text(), "label");

    bool openDuringCompletion = false;
    int done = 0;
    sheet->setErecordWeightViewBlock([&] {
        ++done;
        openDuringCompletion = sheet && sheet->isVisible();
    });
    // The clock moves on while the sheet is open: the chosen time is what is sent.
    env.clock.advanceSeconds(90);
    // The clock now reads 09:42:57. A time taken at the moment of saving would come out as
    // 09:42:00 and fail the rows that keep the opening time.
    sheet->saveButtonWidget()->click();
    QTRY_COMPARE(done, 1);
    QVERIFY(openDuringCompletion);
    const FakeRequest r = env.last("/api/weight/createWeightDetails");
    QTEST(r.query().value("weight"), "weight");
    QTEST(r.query().value("record_at"), "recordAt");
    QTRY_VERIFY(sheet.isNull());
}

void TestWeightSheets::datedSheetWithoutBeginDate()
{
    // A begin date that gives no days (missing, later this year) still offers today.
    for (const QString &begin : {QString(), QStringLiteral("12-01"), QStringLiteral("13-45")}) {
        // A fresh sheet for each text: an empty one, a day still to come in 2024 and a month that
        // does not exist. Each ends with the same single day, 03-05.
        QPointer<recordWeightView> sheet = new recordWeightView(frame(), begin, env.window.get());
        sheet->show();
        QCOMPARE(sheet->dayArray().size(), 1);
        QCOMPARE(sheet->DaySelectRow(), 0);
        // The pick ends on the row already selected but still counts as choosing a time, so the
        // label changes from 09:41 to 00:00.
        sheet->pickRow(sheet->dayPicker(), 3); // beyond the list: clamped, no out-of-range read
        QCOMPARE(sheet->DaySelectRow(), 0);
        QCOMPARE(sheet->timeLabel()->text(), QStringLiteral("03-05 00:00"));
        int done = 0;
        sheet->setErecordWeightViewBlock([&done] { ++done; });
        sheet->saveButtonWidget()->click();
        QTRY_COMPARE(done, 1);
        QCOMPARE(env.last("/api/weight/createWeightDetails").query().value("record_at"),
                 QStringLiteral("2024-03-05 00:00:00"));
        // The old sheet has to be gone before the next is built, so that two of them never share
        // the window.
        QTRY_VERIFY(sheet.isNull());
    }
}

void TestWeightSheets::datedSheetSavedAfterNewYear_data()
{
    QTest::addColumn<int>("day");     // -1: untouched
    QTest::addColumn<int>("savedAt"); // minutes after New Year's midnight
    QTest::addColumn<QString>("recordAt");
    QTest::newRow("untouched") << -1 << 1 << "2024-12-31 23:58:00";
    // On 12-31 the list holds all 366 days of 2024. Row 365 is 12-31, so row 364 is 12-30.
    QTest::newRow("12-30 picked") << 364 << 10 << "2024-12-30 00:00:00";
}

void TestWeightSheets::datedSheetSavedAfterNewYear()
{
    const QDateTime started = env.clock.now();
    const QTimeZone zone("Asia/Shanghai");
    // The clock must be set before the sheet is built, because the list of days and the opening
    // time are taken from it then.
    env.clock.setNow(QDateTime(QDate(2024, 12, 31), QTime(23, 58), zone));
    QPointer<recordWeightView> sheet = new recordWeightView(frame(), QStringLiteral("01-01"), env.window.get());
    sheet->show();
    QFETCH(int, day);
    if (day >= 0) {
        sheet->editTimeButton();
        sheet->pickRow(sheet->dayPicker(), day);
        // Confirms that the row number means the intended day before the result of the save is
        // judged.
        QCOMPARE(sheet->dayPicker()->currentText(), QStringLiteral("12-30"));
    }
    QFETCH(int, savedAt);
    // The minutes go straight into QTime, so the column has to stay within 0 to 59. Taking the
    // year from the clock now would give 2025 for a day chosen in 2024.
    env.clock.setNow(QDateTime(QDate(2025, 1, 1), QTime(0, savedAt), zone));
    int done = 0;
    sheet->setErecordWeightViewBlock([&done] { ++done; });
    sheet->saveButtonWidget()->click();
    QTRY_COMPARE(done, 1);
    // The year is the chosen day's, not the one the save happened in.
    QTEST(env.last("/api/weight/createWeightDetails").query().value("record_at"), "recordAt");
    QTRY_VERIFY(sheet.isNull());
    env.clock.setNow(started);
}

// How a save fails in failureKeepsSheetAndChoices: a transport fault, or one of two refusals.
enum class Refusal { None, WithMessage, WithoutMessage };
// Qt Test keeps column values in its meta-type system, so the enum has to be registered before it
// can be used as a column.
Q_DECLARE_METATYPE(Refusal)

void TestWeightSheets::failureKeepsSheetAndChoices_data()
{
    // Three sheets times two refusals and four transport faults make 18 rows. Each row fills every
    // column, so a refusal row also carries a fault, which the test does not read.
    QTest::addColumn<QString>("sheetKind");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<TransportFault>("fault"); // when refusal is None
    QTest::addColumn<QString>("toast");
    const QString network = QStringLiteral("网络异常，保存失败，请重试");
    const struct
    {
        const char *kind;
        QByteArray path;
    } sheets[] = {{"weights", "/api/weight/setInitialWeight"},
                  {"height", "/api/weight/updateHeightInfo"},
                  {"dated", "/api/weight/createWeightDetails"}};
    const struct
    {
        const char *name;
        TransportFault fault;
    } faults[] = {{"http error", TransportFault::HttpError},
                  {"not json", TransportFault::NotJson},
                  {"connection refused", TransportFault::Refused},
                  {"timed out", TransportFault::TimedOut}};
    for (const auto &sheet : sheets) {
        QTest::addRow("%s, 500 with a message", sheet.kind)
            << sheet.kind << sheet.path << Refusal::WithMessage << TransportFault::HttpError << "保存失败";
        // An empty message in the reply is replaced by the sheet's own text. A message that is
        // present is shown as sent, as in the row before, and a transport fault gets the network
        // text.
        QTest::addRow("%s, 500 without a message", sheet.kind)
            << sheet.kind << sheet.path << Refusal::WithoutMessage << TransportFault::HttpError << "保存失败，请重试";
        for (const auto &fault : faults)
            QTest::addRow("%s, %s", sheet.kind, fault.name)
                << sheet.kind << sheet.path << Refusal::None << fault.fault << network;
    }
}

void TestWeightSheets::failureKeepsSheetAndChoices()
{
    QFETCH(QString, sheetKind);
    QFETCH(QByteArray, path);
    QFETCH(Refusal, refusal);
    QFETCH(TransportFault, fault);
    // Held by pointer so that the fault can be ended in the middle of the test, before the second
    // save. It stays null for the two refusals, where a reply with code 500 is set instead.
    std::unique_ptr<TransportFaultScope> faultScope;
    if (refusal == Refusal::WithMessage)
        env.services.data().setReply("GET", path, FakeReply::envelope(500, QStringLiteral("保存失败")));
    else if (refusal == Refusal::WithoutMessage)
        env.services.data().setReply("GET", path, FakeReply::envelope(500, QString()));
    else
        faultScope = std::make_unique<TransportFaultScope>(env.services.data(), "GET", path, fault);
    int done = 0;
    QPointer<WeightSheetBase> sheet;
    // Hides which of the three sheets is being tested from the common part below. The lambdas hold
    // the plain pointer, so they may be called only while the sheet is still open.
    std::function<bool()> choicesKept;
    if (sheetKind == QLatin1String("weights")) {
        auto *s = new editWeightView(frame(), env.window.get());
        s->pickRow(s->onePicek(), 42);
        // Only the first and last pickers are moved, so rows 42 and 7 have to be found there again
        // after the failure.
        s->pickRow(s->foupicker(), 7);
        s->setEditWeightViewBlock([&done] { ++done; });
        choicesKept = [s] { return s->oneSelectRow() == 42 && s->fourSelectRow() == 7; };
        sheet = s;
    } else if (sheetKind == QLatin1String("height")) {
        auto *s = new editBmiView(frame(), QStringLiteral("60.0"), QStringLiteral("180"), env.window.get());
        s->heithtTextF()->setText(QStringLiteral("168"));
        s->setEditBmiBlock([&done] { ++done; });
        choicesKept = [s] { return s->heithtTextF()->text() == QLatin1String("168"); };
        sheet = s;
    } else {
        auto *s = new recordWeightView(frame(), QStringLiteral("01-01"), env.window.get());
        // Row 10 counted from 01-01 is 01-11, and picking a day sets the time to 00:00, which
        // gives the label checked below.
        s->pickRow(s->dayPicker(), 10);
        s->pickRow(s->weightPiceker(), 40);
        s->setErecordWeightViewBlock([&done] { ++done; });
        choicesKept = [s] {
            return s->DaySelectRow() == 10 && s->weightSelectRow() == 40 &&
                   s->timeLabel()->text() == QLatin1String("01-11 00:00");
        };
        sheet = s;
    }
    sheet->show();
    QTest::mouseClick(sheet->saveButtonWidget(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!env.feedback.errors.isEmpty(), 5000);
    QTEST(env.feedback.errors.last(), "toast");
    // init() has emptied the list for this row, so a size of 1 means that this save reported its
    // failure once.
    QCOMPARE(env.feedback.errors.size(), 1); // said once
    // The sheet must have left its saving state before the second click, because a tap during a
    // save is ignored and the retry would never be sent.
    QTRY_VERIFY(!sheet->isSaving());
    QVERIFY(sheet && sheet->isVisible());
    QCOMPARE(done, 0);
    QVERIFY(choicesKept());

    // Saving again once the service answers closes it.
    faultScope.reset();
    // Needed for the retry, and also for the tests that follow: the reply with code 500 would
    // otherwise stay on this path.
    env.reply(path, "{}");
    QTest::mouseClick(sheet->saveButtonWidget(), Qt::LeftButton);
    QTRY_COMPARE(done, 1);
    QTRY_VERIFY(sheet.isNull());
}

void TestWeightSheets::secondTapWhileSavingIsIgnored()
{
    FakeReply stalled = FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{});
    // The reply is held back until releaseStalled(), which keeps the sheet in its saving state for
    // as long as the test needs.
    stalled.stall = true;
    env.services.data().setReply("GET", "/api/weight/createWeightDetails", stalled);
    QPointer<recordWeightView> sheet = new recordWeightView(frame(), QStringLiteral("01-01"), env.window.get());
    sheet->show();
    int done = 0;
    sheet->setErecordWeightViewBlock([&done] { ++done; });
    const int before = env.count("/api/weight/createWeightDetails");
    sheet->saveButtonWidget()->click();
    // The further taps have to wait until the first request has reached the service; otherwise
    // they might come before the save has started.
    QTRY_COMPARE(env.count("/api/weight/createWeightDetails"), before + 1);
    sheet->saveButtonWidget()->click();
    // Calls the handler directly as well. A disabled button ignores click(), so the click alone
    // would not show whether the handler itself turns down a second save.
    sheet->saveButtonclick();
    env.services.data().releaseStalled();
    QTRY_COMPARE(done, 1);
    QTRY_VERIFY(sheet.isNull());
    // Counted again after the sheet has gone, so that a request put off until the first one
    // finished would be found too.
    QCOMPARE(env.count("/api/weight/createWeightDetails"), before + 1);
    // Takes the stalled reply off the shared path, so that a later save there is answered at once.
    env.reply("/api/weight/createWeightDetails", "{}");
}

QTEST_MAIN(TestWeightSheets)
#include "tst_weight_sheets.moc"
