/*
 * Drives the step-goal and weight sheets as a user would: opens one over the test window, may move
 * its pickers, clicks save or close, and checks the query of the request that went out. Replies
 * are registered before the save is clicked, because the sheet acts on the answer: success runs
 * its block and makes it go away, an error leaves it open. One environment serves the whole class,
 * so checks on the number of requests compare with a count taken before the click. The tests that
 * open a sheet on a known value check what it shows apart from what it sends, since the two can
 * differ.
 */
#include "platform/ui/Button.h"
#include "platform/ui/WheelPicker.h"
#include "record/sheets/SheetValues.h"
#include "record/sheets/homeEditWeightView.h"
#include "record/sheets/recordSetWalkView.h"
#include "tests/support/ScreenTestEnv.h"

#include <QPointer>
#include <QTest>

// The step-goal and weight sheets: what they offer, what they send, and that a refused save keeps
// the sheet open.
class TestValueSheets final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(env.start()); }
    void cleanupTestCase() { env.stop(); }
    void stepSheet_data();
    void stepSheet();
    void weightSheet_data();
    void weightSheet();
    void sheetStaysOpenOnError();
    void stepSheetOpensOnTheUsersTarget_data();
    void stepSheetOpensOnTheUsersTarget();
    void weightSheetOpensOnTheUsersWeight_data();
    void weightSheetOpensOnTheUsersWeight();

private:
    ScreenTestEnv env;
};

void TestValueSheets::stepSheet_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("target");
    // Row -1 means the picker is not touched, so the save sends the sheet's default.
    QTest::newRow("untouched") << -1 << "12000";
    QTest::newRow("first") << 0 << "500";
    // Targets start at 500 and rise by 100 a row: 500 + 504 * 100 = 50900, the end of the list.
    QTest::newRow("last") << 504 << "50900";
}

void TestValueSheets::stepSheet()
{
    QFETCH(int, row);
    env.reply("GET", "/api/home/reportPedometer", "{}");
    // The window is the parent, but the sheet goes away by itself after a save. QPointer turns
    // null at that moment, so the test can see it without touching a deleted widget.
    QPointer<recordSetWalkView> sheet = new recordSetWalkView(env.window->rect(), env.window.get());
    sheet->show();
    int done = 0;
    sheet->setRecordSetWalkViewBlock([&done] { ++done; });
    // Despite its name, weightArray() holds step targets here. The default row 115 stands for 500
    // + 115 * 100 = 12000.
    QCOMPARE(sheet->weightArray().size(), 505);
    QCOMPARE(sheet->walkPicker()->currentRow(), 115);
    if (row >= 0)
        sheet->selectRow(row);
    sheet->sureButtonWidget()->click();
    // The answer arrives through the event loop, so the block's call is waited for. The query is
    // read only after that.
    QTRY_COMPARE(done, 1);
    QTEST(env.last("/api/home/reportPedometer").query().value("target"), "target");
    QTRY_VERIFY(sheet.isNull());
}

void TestValueSheets::weightSheet_data()
{
    QTest::addColumn<int>("kg");
    QTest::addColumn<int>("tenth");
    QTest::addColumn<QString>("weight");
    // With kg at -1 selectRows() is skipped, and the tenth has no effect.
    QTest::newRow("untouched") << -1 << 0 << "60.0";
    QTest::newRow("72.5") << 42 << 5 << "72.5";
    QTest::newRow("lowest") << 0 << 0 << "30.0";
    // kg is a row, not a weight: row 0 is 30 kg, so row 270 is 300 kg, and tenth 9 makes it 300.9.
    QTest::newRow("highest") << 270 << 9 << "300.9";
}

void TestValueSheets::weightSheet()
{
    QFETCH(int, kg);
    QFETCH(int, tenth);
    env.reply("GET", "/api/weight/setCurrentWeight", "{}");
    QPointer<homeEditWeightView> sheet = new homeEditWeightView(env.window->rect(), env.window.get());
    sheet->show();
    int done = 0;
    sheet->setHomeEditViewBlock([&done] { ++done; });
    QCOMPARE(sheet->weightArray().size(), 271);
    // Row 30 is the default: 30 + 30 = 60 kg, sent as "60.0".
    QCOMPARE(sheet->weightSelectRow(), 30);
    if (kg >= 0)
        sheet->selectRows(kg, tenth);
    sheet->sureButtonWidget()->click();
    QTRY_COMPARE(done, 1);
    // QTEST takes the expected text from the row's "weight" column, which is why that column has
    // no QFETCH.
    QTEST(env.last("/api/weight/setCurrentWeight").query().value("current_weight"), "weight");
    QTRY_VERIFY(sheet.isNull());
}

void TestValueSheets::sheetStaysOpenOnError()
{
    env.services.data().setReply("GET", "/api/weight/setCurrentWeight", FakeReply::envelope(500, "体重有误"));
    QPointer<homeEditWeightView> sheet = new homeEditWeightView(env.window->rect(), env.window.get());
    sheet->show();
    int done = 0;
    sheet->setHomeEditViewBlock([&done] { ++done; });
    // Other tests of this class save weights too, so only the rise from this count tells that this
    // click sent a request.
    const int before = env.count("/api/weight/setCurrentWeight");
    sheet->sureButtonWidget()->click();
    QTRY_COMPARE(env.count("/api/weight/setCurrentWeight"), before + 1);
    // value() gives an empty string for index -1, so polling can begin while the error list is
    // still empty.
    QTRY_COMPARE(env.feedback.errors.value(env.feedback.errors.size() - 1), QStringLiteral("体重有误"));
    // Checked only once the error has been reported; earlier the sheet would be open in any case,
    // because the answer was still on its way.
    QVERIFY(sheet && sheet->isVisible());
    QCOMPARE(done, 0);
    // The sheet did not leave by itself, so it is closed here, which also covers the close button
    // after a failed save.
    sheet->closeButtonWidget()->click();
    QTRY_VERIFY(sheet.isNull());
}

void TestValueSheets::stepSheetOpensOnTheUsersTarget_data()
{
    QTest::addColumn<QString>("target"); // what the screen knows
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent"); // untouched save: the user's own target, as it came
    QTest::newRow("known") << "8000"
                           << "8000"
                           << "8000";
    // 8050 has no row of its own: the picker stands on 8000, yet an untouched save must not round
    // the user's target to it.
    QTest::newRow("between two rows") << "8050"
                                      << "8000"
                                      << "8050";
    // The picker stops at its last row, 50900, while 60000 is still what goes out.
    QTest::newRow("above the list") << "60000"
                                    << "50900"
                                    << "60000";
    QTest::newRow("unknown") << ""
                             << "12000"
                             << "12000";
    // Zero counts as no target, so the default is both shown and sent, as for empty or unreadable
    // text.
    QTest::newRow("zero") << "0"
                          << "12000"
                          << "12000";
    QTest::newRow("garbled") << "abc"
                             << "12000"
                             << "12000";
}

void TestValueSheets::stepSheetOpensOnTheUsersTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    env.reply("GET", "/api/home/reportPedometer", "{}");
    const int before = env.count("/api/home/reportPedometer");
    QPointer<recordSetWalkView> sheet = new recordSetWalkView(env.window->rect(), env.window.get());
    sheet->openOn(target);
    sheet->show();
    // Compares the text of the selected row; an index outside the list would give an empty string
    // and fail the comparison.
    QCOMPARE(sheet->weightArray().value(sheet->walkPicker()->currentRow()), shown);
    sheet->sureButtonWidget()->click();
    QTRY_VERIFY(sheet.isNull());
    // Exactly one more request: saving without a change still sends, and one click does not send
    // twice.
    QCOMPARE(env.count("/api/home/reportPedometer"), before + 1);
    QCOMPARE(env.last("/api/home/reportPedometer").query().value("target"), sent);

    // Another target chosen on a sheet opened on the user's is sent.
    sheet = new recordSetWalkView(env.window->rect(), env.window.get());
    sheet->openOn(target);
    sheet->show();
    // Moving the picker must replace the kept target: row 0 sends 500 even when the sheet was
    // opened on 60000.
    sheet->selectRow(0);
    sheet->sureButtonWidget()->click();
    QTRY_VERIFY(sheet.isNull());
    QCOMPARE(env.last("/api/home/reportPedometer").query().value("target"), QStringLiteral("500"));
}

void TestValueSheets::weightSheetOpensOnTheUsersWeight_data()
{
    QTest::addColumn<QString>("weight"); // what the screen knows
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent"); // untouched save: the user's own weight, as it came
    QTest::newRow("known") << "80.0"
                           << "80.0"
                           << "80.0";
    // The text goes back unformatted: "80" is shown as 80.0 but sent without the decimal.
    QTest::newRow("whole") << "80"
                           << "80.0"
                           << "80";
    // Shown to the nearest tenth: 72.46 puts the pickers on rows 42 and 5, which read 72.5.
    QTest::newRow("two decimals") << "72.46"
                                  << "72.5"
                                  << "72.46";
    QTest::newRow("below the list") << "25"
                                    << "30.0"
                                    << "25";
    QTest::newRow("unknown") << ""
                             << "60.0"
                             << "60.0";
    QTest::newRow("zero") << "0.0"
                          << "60.0"
                          << "60.0";
    QTest::newRow("garbled") << "--"
                             << "60.0"
                             << "60.0";
}

void TestValueSheets::weightSheetOpensOnTheUsersWeight()
{
    QFETCH(QString, weight);
    env.reply("GET", "/api/weight/setCurrentWeight", "{}");
    QPointer<homeEditWeightView> sheet = new homeEditWeightView(env.window->rect(), env.window.get());
    sheet->openOn(weight);
    sheet->show();
    // weightText() takes the rows of the two pickers and not kilograms: rows 50 and 0 read "80.0".
    QTEST(SheetValues::weightText(sheet->weightPiceker()->currentRow(), sheet->flotPicker()->currentRow()), "shown");
    sheet->sureButtonWidget()->click();
    QTRY_VERIFY(sheet.isNull());
    QTEST(env.last("/api/weight/setCurrentWeight").query().value("current_weight"), "sent");

    // A weight chosen on the sheet is sent as shown.
    sheet = new homeEditWeightView(env.window->rect(), env.window.get());
    sheet->openOn(weight);
    sheet->show();
    // Rows 41 and 3 are 30 + 41 = 71 kg and three tenths, so 71.3 is sent whatever weight the
    // sheet was opened on.
    sheet->selectRows(41, 3);
    sheet->sureButtonWidget()->click();
    QTRY_VERIFY(sheet.isNull());
    QCOMPARE(env.last("/api/weight/setCurrentWeight").query().value("current_weight"), QStringLiteral("71.3"));
}

// The class is declared in a .cpp file, so its moc output has to be included after it for Q_OBJECT
// to link.
QTEST_MAIN(TestValueSheets)
#include "tst_value_sheets.moc"
