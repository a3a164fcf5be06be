// What the kit gives screen readers and keyboard users: names, actions, values, focus that moves into
// overlays and back, visual Tab order, Enter and Esc, and focus frames only for keyboard focus.
#include "core/ui/HUDToast.h"
#include "core/ui/HUDView.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusFrame.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WheelPicker.h"
#include "platform/ui/Window.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

// Accessibility events (value changes, the toast's alert) are not delivered without a platform
// bridge, so they are looked at in a real window with a screen-reader bus, not here.
namespace {

// A sheet as the screens make them: full-window child of the key window with a close button that
// removes it.
QWidget *showSheet(Window &window, QPointer<Button> *closeOut = nullptr)
{
    // Parented to the window, not to the page, so the kit has to find it as an overlay by itself.
    // The window owns it until the close handler deletes it.
    auto *sheet = new QWidget(&window);
    sheet->setGeometry(window.rect());
    auto *close = new Button(QStringLiteral("取消"), sheet);
    // Close lies higher (y 500) and further left than save (y 600), so it comes first in visual
    // order. Tests that expect focus to land on the close button depend on these positions.
    close->setGeometry(10, 500, 60, 30);
    auto *save = new Button(QStringLiteral("保存"), sheet);
    save->setGeometry(100, 600, 200, 40);
    // The click comes from a child of the sheet, so the sheet is hidden at once but deleted only
    // from the event loop; a plain delete would destroy the button in the middle of its own
    // signal. Callers therefore wait with QTRY_VERIFY for their QPointer to turn null.
    QObject::connect(close, &QAbstractButton::clicked, sheet, [sheet] {
        sheet->hide();
        sheet->deleteLater();
    });
    if (closeOut)
        *closeOut = close;
    // Shown last, so both buttons appear together with it. A control added to a parent that is
    // already visible needs its own show(), as the tests do for those put on the page.
    sheet->show();
    return sheet;
}

// Renders the widget itself into an image, so two states can be compared pixel by pixel without
// reading the screen.
QImage shot(QWidget *w)
{
    return w->grab().toImage();
}

} // namespace

// Qt Test runs the private slots without parameters, each between init() and cleanup(), and feeds
// a test once per row of the slot with the same name plus _data. The static helpers also stand
// among the slots, but they take parameters and so are not run as tests.
class TestAccessibility final : public QObject
{
    Q_OBJECT

    std::unique_ptr<Window> m_window;
    // Set anew by init() before each test. Tests parent their controls to it, so what they create
    // with new needs no delete of its own.
    ViewController *m_page = nullptr;

private slots:
    // Runs once, before the first window is made. The tests read offsets, geometry and focus right
    // after the call that changes them, so nothing may still be gliding to its place.
    void initTestCase() { Animation::setEnabled(false); }

    void init()
    {
        m_window = std::make_unique<Window>();
        m_page = new ViewController;
        m_window->setRootViewController(m_page);
        m_window->makeKeyAndVisible();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks mean nothing before this point. If the wait fails, Qt Test skips the test
        // function.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Destroys the window after every test, failed ones included, so no focus, sheet or toast is
    // carried into the next one.
    void cleanup() { m_window.reset(); }

    void buttonNamesFollowTitleOrSayWhatTheyDo()
    {
        auto *titled = new Button(QStringLiteral("结束断食"), m_page);
        // Of the two texts, the second is the one expected as the accessible name; the first must
        // not be read out.
        auto *icon = Button::withImage(QStringLiteral("箭头"), QStringLiteral("返回"), m_page);
        QCOMPARE(QAccessible::queryAccessibleInterface(titled)->text(QAccessible::Name), QStringLiteral("结束断食"));
        // The name is asked for again after the change, which would catch a name copied once when
        // the button was made.
        titled->setTitle(QStringLiteral("开始断食"));
        QCOMPARE(QAccessible::queryAccessibleInterface(titled)->text(QAccessible::Name), QStringLiteral("开始断食"));
        QCOMPARE(QAccessible::queryAccessibleInterface(icon)->text(QAccessible::Name), QStringLiteral("返回"));
    }

    void enterAndSpaceActivateTheFocusedControl_data()
    {
        // The column type must match the type in QFETCH exactly, hence int here and the casts from
        // Qt::Key below.
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    // Sends the same key to three kinds of control, a kit button, a table row and a stock push
    // button, and counts one activation for each. Exactly one matters: a key handled both by the
    // control and by the kit would count two.
    void enterAndSpaceActivateTheFocusedControl()
    {
        QFETCH(int, key);
        auto *button = new Button(QStringLiteral("喝一杯水"), m_page);
        button->setGeometry(10, 10, 100, 40);
        // On the stack although it has a parent: it is destroyed when the function returns and
        // leaves its parent's child list then, before cleanup() deletes the page, so it is not
        // deleted twice.
        TableView table(m_page);
        table.setGeometry(0, 100, 375, 200);
        // The braces fill the DataSource by position, so the order of the callbacks matters.
        // numberedRows() sets the same kind of callbacks by name.
        table.setDataSource({[] { return 1; }, [](int) { return 1; }, [](int, int) { return 44; },
                             [](int, int) { return new QLabel(QStringLiteral("意见反馈")); }});
        table.reloadData();
        table.show();
        button->show();
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QSignalSpy selected(&table, &TableView::didSelectRow);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(clicked.count(), 1);
        // The row is the focusable control, not the label inside it; the key goes to the row and
        // comes out as the table's didSelectRow.
        table.rowButton(0, 0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table.rowButton(0, 0), Qt::Key(key));
        QCOMPARE(selected.count(), 1);
        // A screen's own push button, outside any dialog.
        auto *push = new QPushButton(QStringLiteral("下一步"), m_page);
        push->setGeometry(10, 400, 100, 40);
        push->show();
        QSignalSpy pushed(push, &QAbstractButton::clicked);
        push->setFocus(Qt::TabFocusReason);
        QTest::keyClick(push, Qt::Key(key));
        // QPushButton answers Enter by itself only when it is a default or auto-default button,
        // which it is not outside a dialog, so the kit has to supply the click. The retrying
        // compare lets that click arrive through the event loop.
        QTRY_COMPARE(pushed.count(), 1);
    }

    void tableRowsReadWhatTheirCellShowsNowAndPress()
    {
        TableView table(m_page);
        table.setGeometry(0, 0, 375, 200);
        // Filled in by the cell callback through its reference capture, so it is valid only once
        // the table has built the row.
        QLabel *label = nullptr;
        table.setDataSource({[] { return 1; }, [](int) { return 1; }, [](int, int) { return 44; },
                             [&label](int, int) {
                                 auto *cell = new QWidget;
                                 label = new QLabel(cell);
                                 return cell;
                             }});
        table.reloadData();
        table.show();
        // The label had no text when its cell was built. The row's name must therefore be gathered
        // from the cell at the moment it is asked for, not stored at reload.
        label->setText(QStringLiteral("联系客服"));
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(table.rowButton(0, 0));
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("联系客服"));
        QSignalSpy selected(&table, &TableView::didSelectRow);
        // A press by the reader has to end in the same signal as a tap, so screens need only one
        // handler for both.
        row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(selected.count(), 1);
    }

    void wheelPickerValueIsReadAndSetByTheReader()
    {
        auto *picker = new WheelPicker(m_page);
        picker->setRows({QStringLiteral("250"), QStringLiteral("300"), QStringLiteral("350")});
        picker->setSuffix(QStringLiteral("ml"));
        picker->setAccessibleName(QStringLiteral("每杯水量"));
        picker->show();
        // Counts picks made through the accessible interface: a reader's change must be reported
        // to the screen like a turn of the wheel, or the screen would keep the old value.
        QSignalSpy picked(picker, &WheelPicker::rowPicked);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(picker);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("每杯水量"));
        QVERIFY(iface->valueInterface());
        // Rows of numbers are the value itself.
        QCOMPARE(iface->valueInterface()->currentValue().toDouble(), 250.0);
        // The limits are the first and last row read as numbers, 250 and 350, not the row indexes
        // 0 and 2.
        QCOMPARE(iface->valueInterface()->minimumValue().toDouble(), 250.0);
        QCOMPARE(iface->valueInterface()->maximumValue().toDouble(), 350.0);
        // The suffix is part of the spoken text only; currentText() and the numeric value stay
        // without it.
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("250ml"));
        // The value is matched against the rows, so 350 picks the third row (index 2).
        iface->valueInterface()->setCurrentValue(350);
        QCOMPARE(picker->currentText(), QStringLiteral("350"));
        QCOMPARE(picked.count(), 1);
        // One step down from index 2 (350) gives index 1 (300), and rowPicked is emitted a second
        // time.
        iface->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(picker->currentRow(), 1);
        QCOMPARE(picked.count(), 2);
        // Rows of words are counted; a picker no screen named still says what it is.
        auto *unnamed = new WheelPicker(m_page);
        unnamed->setRows({QStringLiteral("早餐"), QStringLiteral("午餐")});
        QAccessibleInterface *words = QAccessible::queryAccessibleInterface(unnamed);
        QVERIFY(!words->text(QAccessible::Name).isEmpty());
        // With words the value is the zero-based row index: 1 is the second row, 午餐.
        words->valueInterface()->setCurrentValue(1);
        QCOMPARE(unnamed->currentText(), QStringLiteral("午餐"));
        QCOMPARE(words->text(QAccessible::Value), QStringLiteral("午餐"));
    }

    void sheetTakesFocusAndGivesItBack()
    {
        // A reader presses the opener without moving focus there first.
        auto *opener = new Button(QStringLiteral("设置目标"), m_page);
        opener->setGeometry(10, 10, 100, 40);
        opener->show();
        // Puts focus on the window, so the opener is not the focus widget when it is pressed.
        // Giving focus back to whatever had it before the sheet would then miss the opener; the
        // press itself has to be remembered.
        m_window->setFocus(Qt::OtherFocusReason);
        QPointer<Button> close;
        QPointer<QWidget> sheet;
        // The lambda writes to the locals by reference, which holds because the opener is pressed
        // only inside this function.
        connect(opener, &QAbstractButton::clicked, this, [&] { sheet = showSheet(*m_window, &close); });
        QAccessible::queryAccessibleInterface(opener)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QVERIFY(sheet);
        // Focus may move into the sheet only after it is shown, through the event loop, so the
        // check retries. isAncestorOf(nullptr) is false, so a moment without focus counts as not
        // yet there.
        QTRY_VERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(QApplication::focusWidget(), close.data()); // the first control as seen, top left
        QAccessible::queryAccessibleInterface(close)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        // Waits for the deferred deletion, so the focus is looked at after the sheet is really
        // gone.
        QTRY_VERIFY(!sheet);
        QCOMPARE(QApplication::focusWidget(), opener);
    }

    void focusTakenOutOfASheetStaysWhereTheUserPutIt()
    {
        auto *opener = new Button(QStringLiteral("设置目标"), m_page);
        opener->setGeometry(10, 10, 100, 40);
        auto *other = new Button(QStringLiteral("其他"), m_page);
        other->setGeometry(10, 100, 100, 40);
        opener->show();
        other->show();
        // Gives the kit a control to return to, which makes the end of the test meaningful:
        // without one, leaving focus alone would prove nothing.
        opener->setFocus(Qt::TabFocusReason);
        QPointer<Button> close;
        QPointer<QWidget> sheet = showSheet(*m_window, &close);
        QTRY_VERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        // Moves focus to the page while the sheet is still open. Closing the sheet may give focus
        // back only if the sheet still holds it; otherwise the user's own choice would be
        // overwritten by the opener.
        other->setFocus(Qt::MouseFocusReason);
        close->click();
        QTRY_VERIFY(!sheet);
        QCOMPARE(QApplication::focusWidget(), other);
    }

    void goingBackFocusesTheControlThatOpenedThePage()
    {
        auto *root = new ViewController;
        auto *nav = new NavigationController(root);
        // Replaces the page set by init() as the window's root, so this test puts its controls on
        // its own root controller and does not touch m_page.
        m_window->setRootViewController(nav);
        auto *card = new Button(QStringLiteral("饮水记录"), root);
        card->setGeometry(10, 100, 200, 60);
        card->show();
        connect(card, &QAbstractButton::clicked, nav, [nav] { nav->pushViewController(new ViewController, true); });
        // Pressed through the reader's action, so the card does not get focus beforehand; it must
        // still be the control focused on return.
        QAccessible::queryAccessibleInterface(card)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QCOMPARE(nav->count(), 2);
        // The pushed page is empty and may leave no focus widget at all, so the key goes to the
        // window in that case. Esc has to work from both.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(), Qt::Key_Escape);
        QTRY_COMPARE(nav->count(), 1);
        QCOMPARE(QApplication::focusWidget(), card);
    }

    void escClosesASheetAndGoesBackFromAPushedPageOnlyWithoutOne()
    {
        auto *opener = new Button(QStringLiteral("设置目标"), m_page);
        opener->setGeometry(10, 10, 100, 40);
        opener->show();
        opener->setFocus(Qt::TabFocusReason);
        QPointer<QWidget> sheet = showSheet(*m_window);
        QTRY_VERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        // The sheet is a plain QWidget with no key handling of its own, so the kit has to answer
        // Esc for it. The outcome must equal pressing close: sheet deleted, focus back on the
        // opener.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet);
        QCOMPARE(QApplication::focusWidget(), opener);
    }

    void tabFollowsWhatIsSeenAndStaysInTheSheet()
    {
        // Made in an order unlike the layout.
        auto *bottom = new Button(QStringLiteral("下"), m_page);
        bottom->setGeometry(10, 400, 80, 40);
        auto *topRight = new Button(QStringLiteral("右上"), m_page);
        // Its top (12) differs from that of the left button (10), but both are centred at y 30: 12
        // + 36/2 and 10 + 40/2. They form one visual row, read left to right.
        topRight->setGeometry(200, 12, 80, 36);
        auto *topLeft = new Button(QStringLiteral("左上"), m_page);
        topLeft->setGeometry(10, 10, 80, 40);
        for (auto *b : {bottom, topRight, topLeft})
            b->show();
        // Starts from the window, so the first Tab has to enter at the first control in the order.
        m_window->setFocus(Qt::OtherFocusReason);
        QList<QWidget *> seen;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget();
        }
        QCOMPARE(seen, (QList<QWidget *>{topLeft, topRight, bottom}));
        // Focus stands on the bottom button after three Tabs; one step back must follow the same
        // visual order and reach the right one of the upper row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), topRight);

        QPointer<QWidget> sheet = showSheet(*m_window);
        QTRY_VERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        // The sheet holds two controls, so four Tabs go round it twice and would expose a step out
        // to the three page buttons behind it.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        }
    }

    // A long table with the rows' numbers as their texts; only the rows on screen are built.
    static TableView::DataSource numberedRows(int rows)
    {
        TableView::DataSource source;
        source.numberOfRows = [rows](int) { return rows; };
        source.rowHeight = [](int, int) { return 44; };
        // Makes an empty label only; the text comes from configureCell. This split lets the table
        // fill an existing cell for another row, and it is why the cast below holds: each cell
        // here is a QLabel.
        source.cellForRow = [](int, int) { return new QLabel; };
        source.configureCell = [](QWidget *cell, int, int row) {
            static_cast<QLabel *>(cell)->setText(QStringLiteral("第%1条").arg(row + 1));
        };
        return source;
    }

    void tabWalksEveryRowOfALongTable()
    {
        auto *table = new TableView(m_page);
        table->setGeometry(0, 0, 375, 300);
        table->setDataSource(numberedRows(200));
        table->reloadData();
        auto *after = new Button(QStringLiteral("完成"), m_page);
        after->setGeometry(10, 320, 100, 40);
        table->show();
        after->show();
        // Rows of 44 in a view of 300 put about seven on screen; the bound of 20 leaves room for a
        // margin of rows built outside the view but fails if the table builds all 200.
        QVERIFY(table->builtRows().size() < 20);
        m_window->setFocus(Qt::OtherFocusReason);
        // Tab goes row by row, past the fold, each focused row scrolled into view.
        for (int row = 0; row < 200; ++row) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto *focused = qobject_cast<TableRow *>(QApplication::focusWidget());
            // Also fails with a null or foreign focus widget; the message carries the row at which
            // the walk broke.
            QVERIFY2(focused && focused->row() == row, qPrintable(QString::number(row)));
            const QRect inView(focused->mapTo(table, QPoint()), focused->size());
            // The whole row must lie inside the table, so scrolling just far enough to show its
            // edge does not pass.
            QVERIFY(table->rect().contains(inView));
            // Catches a reused row that still carries the text of the row it showed before.
            QCOMPARE(static_cast<QLabel *>(focused->content())->text(), QStringLiteral("第%1条").arg(row + 1));
        }
        // Counts rows ever made, unlike builtRows(), which gives those present now. Fewer than 20
        // after visiting 200 means rows were reused along the way.
        QVERIFY(table->rowsMade() < 20);
        // From the last row Tab must leave the table for the button below, not wrap to the first
        // row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        // And back up from the last row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // The Backtab before the loop lands on row 199. Each pass checks and then steps back, down
        // to row 151, far enough that rows above the view have to be built on the way up as well.
        for (int row = 199; row > 150; --row) {
            auto *focused = qobject_cast<TableRow *>(QApplication::focusWidget());
            QVERIFY2(focused && focused->row() == row, qPrintable(QString::number(row)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        }
    }

    void aReaderReachesEveryRowOfALongTable()
    {
        auto *table = new TableView(m_page);
        table->setGeometry(0, 0, 375, 300);
        table->setDataSource(numberedRows(500));
        table->reloadData();
        table->show();
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(table);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        // The list is offered as a table, so a reader can learn the full count of 500 and ask for
        // a row by index although only a few rows exist as widgets.
        QAccessibleTableInterface *rows = list->tableInterface();
        QVERIFY(rows);
        QCOMPARE(rows->rowCount(), 500);
        QVERIFY(list->text(QAccessible::Description).contains(QStringLiteral("500")));
        // A row below the fold: handed out, built and scrolled into view.
        QVERIFY(!table->rowButton(0, 420));
        // rowButton() gives null for a row that is not built, while cellAt() has to build it
        // first. Indexes start at 0 and spoken numbers at 1, so 420 is read as 421.
        QAccessibleInterface *row = rows->cellAt(420, 0);
        QVERIFY(row);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("第421条"));
        QCOMPARE(row->text(QAccessible::Description), QStringLiteral("第421行，共500行"));
        TableRow *built = table->rowButton(0, 420);
        QVERIFY(built);
        QVERIFY(table->rect().contains(QRect(built->mapTo(table, QPoint()), built->size())));
        // Its focus action moves focus there, and pressing it selects that row.
        QSignalSpy selected(table, &TableView::didSelectRow);
        row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(selected.count(), 1);
        // The row is the second argument of didSelectRow, hence at(1).
        QCOMPARE(selected.at(0).at(1).toInt(), 420);
        QCOMPARE(QApplication::focusWidget(), built);
        // Rows run from 0 to 499, so 500 is the first index out of range and must give null, not a
        // new row.
        QVERIFY(!rows->cellAt(500, 0));
    }

    // Rows of their own heights, each asked when the table needs it: asks[row] counts the questions.
    static int ownHeight(int row) { return 24 + (row * 37) % 97; }
    // ownHeight() gives 24 to 120. As 37 and 97 share no factor, any 97 rows in sequence take each
    // of these heights once, 72 on average. So an estimate of 10 is below every real height and
    // 300 above every one.
    static TableView::DataSource ownHeightRows(int rows, QHash<int, int> *asks, int estimate = 0)
    {
        TableView::DataSource source = numberedRows(rows);
        source.rowHeight = [asks](int, int row) {
            ++(*asks)[row];
            return ownHeight(row);
        };
        // With 0 the callback stays unset and the table has to work out unseen heights by itself;
        // the data rows call this case "average".
        if (estimate > 0)
            source.estimatedRowHeight = [estimate](int) { return estimate; };
        return source;
    }

    // Where a built row is on screen.
    static QRect onScreen(TableView *table, int row)
    {
        // Mapped to the table, so 0 is the top of the view and rows scrolled past it have negative
        // tops. A row that is not built gives an empty rectangle, whose top also reads 0, so a
        // test at the top should look at the height too.
        TableRow *built = table->rowButton(0, row);
        return built ? QRect(built->mapTo(table, QPoint()), built->size()) : QRect();
    }

    void aLongTableOfOwnHeightsAsksOnlyTheRowsItBuilds()
    {
        QHash<int, int> asks;
        auto *table = new TableView(m_page);
        table->setGeometry(0, 0, 375, 600);
        table->setDataSource(ownHeightRows(100000, &asks));
        table->reloadData();
        table->show();
        // Opening: the rows on screen and in the margin, each once, each at its own height.
        QVERIFY2(asks.size() < 40, qPrintable(QString::number(asks.size())));
        const QList<TableRow *> built = table->builtRows();
        // asks holds one key for each row asked, so equal sizes together with the counts below
        // mean that no height was asked for a row that was not built.
        QCOMPARE(asks.size(), built.size());
        for (TableRow *row : built) {
            QCOMPARE(asks.value(row->row()), 1);
            QCOMPARE(row->height(), ownHeight(row->row()));
        }
        QCOMPARE(built.first()->row(), 0);
        QCOMPARE(onScreen(table, 0).top(), 0);
        QCOMPARE(table->numberOfRows(0), 100000);

        // Far down and reloaded: the row at the top of the view stays there, and only the rows
        // near the view are asked again.
        QVERIFY(table->scrollToRow(0, 60000));
        // If the row starts at T in the content, an offset of T - 100 draws it at T - (T - 100) =
        // 100, away from the view's edges, so a small shift in either direction would show.
        table->setContentOffset(QPoint(0, table->rectForRow(0, 60000).top() - 100));
        const int shownAt = onScreen(table, 60000).top();
        QCOMPARE(shownAt, 100);
        // Forgets the questions from opening and scrolling, so the bound below counts those of the
        // reload alone.
        asks.clear();
        table->reloadData();
        QVERIFY2(asks.size() < 40, qPrintable(QString::number(asks.size())));
        QCOMPARE(onScreen(table, 60000).top(), shownAt);
        QCOMPARE(onScreen(table, 60000).height(), ownHeight(60000));
    }

    // Asking where a far row is, above the view, keeps the rows shown where they are drawn.
    void askingARowAboveTheViewKeepsTheShownRowsInPlace()
    {
        QHash<int, int> asks;
        auto *table = new TableView(m_page);
        table->setGeometry(0, 0, 375, 600);
        // The estimate of 30 is well below the average height of 72, so replacing a guess above
        // the view by the real height visibly changes the content there.
        table->setDataSource(ownHeightRows(100000, &asks, 30));
        table->reloadData();
        table->show();
        QVERIFY(table->scrollToRow(0, 50000));
        const int shownAt = onScreen(table, 50000).top();
        // Makes sure the next call is the first to ask this row; if its height were already known,
        // nothing would shift and the test would prove nothing.
        QVERIFY(!asks.contains(40000));
        // Asking replaces the guess of 30 by ownHeight(40000) = 24 + 1480000 % 97 = 95. That is 65
        // pixels more above the view, which the offset has to take up, or the shown rows would
        // jump down.
        const QRect far = table->rectForRow(0, 40000);
        QCOMPARE(far.height(), ownHeight(40000));
        QCOMPARE(onScreen(table, 50000).top(), shownAt);
        // Drawn position and content position must agree: row top minus offset. Correcting only
        // one of the two would pass the line above or this one, but not both.
        QCOMPARE(onScreen(table, 50000).top(), table->rectForRow(0, 50000).top() - table->contentOffset().y());
    }

    // The window coming back gives focus back to a row scrolled away: the list stays where it was.
    void focusGivenBackDoesNotScrollTheList()
    {
        auto *table = new TableView(m_page);
        table->setGeometry(0, 0, 375, 300);
        table->setDataSource(numberedRows(200));
        table->reloadData();
        table->show();
        // Kept across the scroll, as the event below is sent to this same row; a focused row must
        // not be dropped or reused while out of view.
        TableRow *first = table->rowButton(0, 0);
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QVERIFY(table->scrollToRow(0, 150));
        const QPoint offset = table->contentOffset();
        // Built by hand with the reason Qt uses when a window becomes active again. Focus by Tab
        // must scroll to the row, this one must not, so the reason has to be told apart.
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(first, &back);
        QCOMPARE(table->contentOffset(), offset);
    }

    // A row of its own height that grows and is filled again: its old height is taken out, so the
    // content and every row after it grow by the difference, and the rows before it stay.
    void aRowFilledAgainAtANewHeightMovesTheRowsAfterItByTheDifference()
    {
        const int rows = 200;
        QHash<int, int> heights;
        TableView::DataSource source = numberedRows(rows);
        // Rows without an entry are 50 high, so a later insert into the hash changes a single row.
        source.rowHeight = [&heights](int, int row) { return heights.value(row, 50); };
        // Equal to the real height, so rows never asked are already in their exact places and any
        // movement comes from the one row that grows.
        source.estimatedRowHeight = [](int) { return 50; };
        auto *table = new TableView(m_page);
        table->setGeometry(0, 0, 375, 600);
        table->setDataSource(source);
        table->reloadData();
        table->show();
        QVERIFY(table->scrollToRow(0, 60));
        QVERIFY(table->rowButton(0, 58));
        // Covers both ends of the table, the neighbours on each side of row 58, and a row far
        // below the view.
        const QList<int> looked{0, 57, 58, 59, 60, 61, 100, rows - 1};
        QHash<int, QRect> before;
        for (int row : looked)
            before.insert(row, table->rectForRow(0, row));
        const int totalBefore = table->totalHeight();
        QCOMPARE(totalBefore, rows * 50);

        heights.insert(58, 120);
        table->reloadRows(0, {58});
        QCOMPARE(table->totalHeight(), totalBefore + 70);
        for (int row : looked) {
            // Row 58 grows from 50 to 120. Row 57 stays at 2850, row 58 keeps its top at 2900, row
            // 59 goes from 2950 to 3020, and the total from 10000 to 10070. Adding 120 without
            // taking out the old 50 would give 10120.
            const QRect now = table->rectForRow(0, row);
            if (row < 58)
                QCOMPARE(now, before.value(row));
            else if (row == 58)
                QCOMPARE(now, before.value(row).adjusted(0, 0, 0, 70));
            else
                QCOMPARE(now, before.value(row).translated(0, 70));
        }
        TableRow *grown = table->rowButton(0, 58);
        QVERIFY(grown);
        QCOMPARE(grown->height(), 120);
        // QRect::bottom() is the last pixel inside, top + height - 1, hence the + 1 here and in
        // the tests below.
        QCOMPARE(table->rectForRow(0, rows - 1).bottom() + 1, table->totalHeight());
    }

    void theEndOfALongTableOfOwnHeightsIsReachedWholeAndExact_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("estimate");
        // Three ways to the end times three estimates make nine runs, since a wrong guess can go
        // unnoticed in one way and show in another.
        for (const char *way : {"scrollToRow", "dragToEnd", "reader"}) {
            QTest::addRow("%s, average", way) << QString::fromLatin1(way) << 0;
            QTest::addRow("%s, estimate too low", way) << QString::fromLatin1(way) << 10;
            QTest::addRow("%s, estimate too high", way) << QString::fromLatin1(way) << 300;
        }
    }

    void theEndOfALongTableOfOwnHeightsIsReachedWholeAndExact()
    {
        QFETCH(QString, way);
        QFETCH(int, estimate);
        const int rows = 100000;
        QHash<int, int> asks;
        auto *table = new TableView(m_page);
        table->setGeometry(0, 0, 375, 600);
        table->setDataSource(ownHeightRows(rows, &asks, estimate));
        table->reloadData();
        table->show();
        // All three ways set out while nearly all heights are guesses. With an estimate of 10 the
        // content seems about a million pixels high, but it really is about 7.2 million. The
        // target therefore moves as the last rows are asked, and the table has to follow it.
        if (way == QLatin1String("scrollToRow")) {
            QVERIFY(table->scrollToRow(0, rows - 1));
        } else if (way == QLatin1String("dragToEnd")) {
            // The scroll bar pulled to the bottom: wherever the end turns out to be, it is shown.
            table->setContentOffset(table->maxOffset());
        } else {
            QAccessibleTableInterface *list = QAccessible::queryAccessibleInterface(table)->tableInterface();
            QAccessibleInterface *last = list->cellAt(rows - 1, 0);
            QVERIFY(last);
            QCOMPARE(last->text(QAccessible::Name), QStringLiteral("第%1条").arg(rows));
        }
        // Of 100000 rows fewer than 100 may be asked, so the exact end must not be bought by
        // measuring everything above it.
        QVERIFY2(asks.size() < 100, qPrintable(QString::number(asks.size())));
        // The last row is built at its own height, its bottom at the view's bottom and the content's end.
        const QRect last = onScreen(table, rows - 1);
        QCOMPARE(last.height(), ownHeight(rows - 1));
        // The last pixel of a view 600 high is 599. ownHeight(99999) is 116, so the last row fills
        // 484 to 599.
        QCOMPARE(last.bottom(), table->height() - 1);
        // Asking heights changes the furthest offset as well; the two must still match afterwards,
        // or the list could be scrolled beyond its last row or stop short of it.
        QCOMPARE(table->contentOffset(), table->maxOffset());
        QCOMPARE(table->rectForRow(0, rows - 1).bottom() + 1, table->totalHeight());
        // The rows above it follow one another at their own heights.
        for (int row = rows - 2; row > rows - 8; --row) {
            QCOMPARE(onScreen(table, row).height(), ownHeight(row));
            QCOMPARE(onScreen(table, row).bottom() + 1, onScreen(table, row + 1).top());
        }
        // And back to the top: the first row exactly at the top.
        table->setContentOffset(QPoint(0, 0));
        // Corrections gathered at the far end must leave nothing over here: offset 0 shows row 0
        // at y 0 with its height of 24, with no gap and no row cut off.
        QCOMPARE(onScreen(table, 0), QRect(0, 0, 375, ownHeight(0)));
    }

    void heightsAboveTheViewDoNotMoveWhatIsShown_data()
    {
        QTest::addColumn<int>("estimate");
        QTest::addColumn<bool>("drag");
        for (bool drag : {false, true}) {
            QTest::addRow("average%s", drag ? ", finger" : "") << 0 << drag;
            QTest::addRow("estimate too low%s", drag ? ", finger" : "") << 10 << drag;
            QTest::addRow("estimate too high%s", drag ? ", finger" : "") << 300 << drag;
        }
    }

    void heightsAboveTheViewDoNotMoveWhatIsShown()
    {
        QFETCH(int, estimate);
        QFETCH(bool, drag);
        QHash<int, int> asks;
        auto *table = new TableView(m_page);
        table->setGeometry(0, 0, 375, 600);
        table->setDataSource(ownHeightRows(100000, &asks, estimate));
        table->reloadData();
        table->show();
        // In the middle, with no row above the view asked yet.
        QVERIFY(table->scrollToRow(0, 50000));
        // Up a little at a time (by code, or by a finger moving down without lifting): the rows
        // coming in above are asked, and each row already shown moves exactly as far as the view
        // scrolled.
        QWindow *handle = m_window->windowHandle();
        // Starts near the top of the table, 60 down, to leave room for the whole downward drag; in
        // window coordinates, since the events go to the window.
        QPoint finger = table->mapTo(m_window.get(), QPoint(180, 60));
        if (drag) {
            // Sent to the native window, not to a widget, so Qt itself finds the receiver as it
            // does for real input.
            QTest::mousePress(handle, Qt::LeftButton, {}, finger);
            // Past the distance that starts a drag.
            for (int i = 0; i < 2; ++i)
                QTest::mouseMove(handle, finger += QPoint(0, 20));
        }
        // The finger starts at 60, uses 40 to start the drag and then 12 × 37 = 444, ending at
        // 544, still inside the view of 600. By code there is no such limit: 60 × 37 = 2220
        // pixels, about 30 rows of average height.
        for (int step = 0; step < (drag ? 12 : 60); ++step) {
            QHash<int, int> before;
            for (TableRow *row : table->builtRows()) {
                // Only rows really in view are noted, not those built in the margin. One near the
                // bottom edge may leave the view in this step and must still be built for the
                // check after it.
                if (table->rect().intersects(onScreen(table, row->row())))
                    before.insert(row->row(), onScreen(table, row->row()).top());
            }
            QVERIFY(!before.isEmpty());
            if (drag)
                QTest::mouseMove(handle, finger += QPoint(0, 37));
            else
                table->setContentOffset(table->contentOffset() - QPoint(0, 37));
            // Going up by 37 must move each noted row down by exactly 37. A newly asked row above
            // that is taller or shorter than guessed would add its difference here if the offset
            // were not corrected in the same step.
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                QCOMPARE(onScreen(table, it.key()).top(), it.value() + 37);
        }
        if (drag)
            QTest::mouseRelease(handle, Qt::LeftButton, {}, finger);
        QVERIFY(asks.size() < 300);
        // Rows asked above the view put the offset where they really are, not where they were guessed.
        const int top = table->builtRows().first()->row();
        // Neighbouring rows must touch in content coordinates as well, so the corrected heights
        // and positions agree with each other.
        QCOMPARE(table->rectForRow(0, top + 1).top(), table->rectForRow(0, top).bottom() + 1);
    }

    void tabScrollsAListToTheFocusedControlAndSkipsHiddenPages()
    {
        auto *list = new ScrollView(m_page);
        list->setGeometry(0, 0, 375, 300);
        list->setContentSize(QSize(0, 1000));
        // At content y 800 in a list only 300 high, so out of sight but reachable by scrolling; it
        // has to stay in the Tab order.
        auto *far = new Button(QStringLiteral("更多"), list->contentWidget());
        far->setGeometry(10, 800, 100, 40);
        auto *pager = new ScrollView(m_page);
        pager->setGeometry(0, 400, 375, 100);
        // Paging is what sets this view apart from the list above: what lies outside its shown
        // page is left out of the order, not scrolled to.
        pager->setPagingEnabled(true);
        pager->setContentSize(QSize(750, 0));
        auto *shownPage = new Button(QStringLiteral("下一步"), pager->contentWidget());
        shownPage->setGeometry(10, 10, 100, 40);
        auto *nextPage = new Button(QStringLiteral("开始测试"), pager->contentWidget());
        // With pages 375 wide, x 385 is 10 pixels into the second page.
        nextPage->setGeometry(385, 10, 100, 40);
        // A bar over the bottom of the page, as the tab bar: read after everything the page holds.
        auto *bar = new Button(QStringLiteral("我的"), m_page);
        bar->setGeometry(0, 250, 375, 49);
        list->show();
        pager->show();
        bar->show();
        // The far button comes before the bar at y 250 although its own y is 800, because it
        // belongs to a list that starts at y 0. The pager starts at 400, so its shown button
        // follows the bar, and the button on the next page is missing.
        QCOMPARE(m_window->focusOrder(), (QList<QWidget *>{far, bar, shownPage}));
        m_window->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), far);
        // An overlap is enough here, unlike in the table test, where the whole row must be in
        // view.
        QVERIFY(QRect(far->mapTo(list, QPoint()), far->size()).intersects(list->rect()));
    }

    void sheetControlsInDifferentContainersAreReadTopToBottom()
    {
        // As the weight sheets: a white body with close and save, the pickers laid over its middle.
        auto *sheet = new QWidget(m_window.get());
        sheet->setGeometry(m_window->rect());
        auto *body = new QWidget(sheet);
        body->setGeometry(0, 367, 375, 300);
        auto *close = new Button(QStringLiteral("取消"), body);
        close->setGeometry(8, 12, 60, 32);
        auto *save = new Button(QStringLiteral("保存"), body);
        save->setGeometry(30, 230, 315, 48);
        auto *picker = new WheelPicker(sheet);
        picker->setGeometry(60, 430, 120, 160);
        sheet->show();
        // In window coordinates close is at 367 + 12 = 379, the picker at 430 and save at 367 +
        // 230 = 597. Going container by container would read save before the picker, so positions
        // have to be compared across parents.
        QCOMPARE(m_window->focusOrder(), (QList<QWidget *>{close, picker, save}));
    }

    void focusFrameOnlyForKeyboardFocus()
    {
        auto *button = new Button(QStringLiteral("记录"), m_page);
        button->setGeometry(10, 10, 100, 40);
        auto *other = new Button(QStringLiteral("其他"), m_page);
        other->setGeometry(10, 100, 100, 40);
        button->show();
        other->show();
        // Taken before the button has had focus, as the picture without a frame that the later
        // ones are compared with.
        const QImage plain = shot(button);
        // Makes the pointer the last input used. The focus reason that follows says nothing about
        // keyboard or pointer, so this is what has to decide about the frame.
        QTest::mouseClick(button, Qt::LeftButton);
        button->setFocus(Qt::OtherFocusReason); // a screen focusing after a tap
        QVERIFY(button->hasFocus());
        QVERIFY(!FocusFrame::shows(button));
        QCOMPARE(shot(button), plain);
        button->setFocus(Qt::MouseFocusReason);
        QVERIFY(!FocusFrame::shows(button));
        other->setFocus(Qt::OtherFocusReason);
        // A real key press, not setFocus() with a Tab reason, because the kit has to notice that
        // the user has turned to the keyboard.
        QTest::keyClick(other, Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), button);
        QVERIFY(FocusFrame::shows(button));
        // Besides the state reported by FocusFrame, the picture must differ, so the frame is
        // really drawn within the button.
        QVERIFY(shot(button) != plain);
        // After keys, focus set by code shows too (the user is on the keyboard).
        other->setFocus(Qt::OtherFocusReason);
        // The same reason as after the tap above, with the opposite result: only the last input
        // differs.
        QVERIFY(FocusFrame::shows(other));
        // After a tap, hiding the focused control makes Qt move focus on with the Tab reason: no
        // key was pressed, so no frame.
        auto *third = new Button(QStringLiteral("第三"), m_page);
        third->setGeometry(10, 190, 100, 40);
        third->show();
        QTest::mouseClick(third, Qt::LeftButton);
        third->setFocus(Qt::OtherFocusReason);
        third->hide();
        QWidget *next = QApplication::focusWidget();
        QVERIFY(next && next != third);
        // The Tab reason alone therefore does not justify a frame; it needs a key press behind it.
        QVERIFY(!FocusFrame::shows(next));
    }

    void alertIsADialogThatTakesFocusAndEscCancels()
    {
        auto *button = new Button(QStringLiteral("开始新计划"), m_page);
        button->setGeometry(10, 10, 100, 40);
        button->show();
        button->setFocus(Qt::TabFocusReason);
        // -1 stands for no action reported, as the indexes passed to the handler start at 0.
        int tapped = -1;
        Alert *alert = Alert::show(QStringLiteral("小提示"), QStringLiteral("确定结束并开始新的计划吗"),
                                   QList<Alert::Action>{{QStringLiteral("确定"), Alert::Style::Default, {}, {}},
                                                        {QStringLiteral("取消"), Alert::Style::Cancel, {}, {}}},
                                   [&tapped](int index, const QString &) { tapped = index; });
        QPointer<Alert> guard(alert);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(alert);
        QCOMPARE(iface->role(), QAccessible::Dialog);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("小提示"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("确定结束并开始新的计划吗"));
        // Focus may rest on the alert itself or on one of its controls; both keep it away from the
        // page behind.
        QTRY_VERIFY(QApplication::focusWidget() == alert || alert->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Esc must report the action with the Cancel style, which is second in the list and so has
        // index 1; reporting the first would confirm. The handler has to run during the key press,
        // while the alert's removal may come later.
        QCOMPARE(tapped, 1);
        QTRY_VERIFY(!guard);
        QCOMPARE(QApplication::focusWidget(), button);
    }

    void toastIsAnnouncedAsAnAlertWithoutTakingFocus()
    {
        auto *button = new Button(QStringLiteral("保存"), m_page);
        button->setGeometry(10, 10, 100, 40);
        button->show();
        button->setFocus(Qt::TabFocusReason);
        HUDToast::showMessage(QStringLiteral("保存成功"));
        // The toast hands back no view, so it is looked up by window. This expects showMessage()
        // to have put it on the key window.
        HUDView *hud = HUDView::hudForView(m_window.get());
        QVERIFY(hud);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(hud);
        QCOMPARE(iface->role(), QAccessible::AlertMessage);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("保存成功"));
        // Focus must not move even for a moment that lasts: a toast comes up while the user is
        // working, and taking focus would interrupt typing or a walk with Tab.
        QCOMPARE(QApplication::focusWidget(), button);
        hud->autoHideElapsed();
    }
};

// The test class has Q_OBJECT and is defined in a .cpp, so its generated meta-object code has to
// be included below; without it the program does not link.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
