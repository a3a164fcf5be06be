/*
 * Follows a sheet from being presented over a window to being closed, by key, by tap, by hiding or
 * after a save. A small sheet with its content at the bottom is put over a window whose text field
 * has the focus, so each way out can be checked for handing the focus back. Closing hides the
 * sheet at once and deletes it later from the event loop, which is why the tests hold it by
 * QPointer where they wait for it to go.
 */
#include "platform/ui/Sheet.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// A sheet with a body at the bottom, like the app's value sheets.
class BodySheet final : public Sheet
{
public:
    explicit BodySheet(QWidget *parent = nullptr) : Sheet(parent)
    {
        setAccessibleName(QStringLiteral("设置步数目标"));
        body = new QWidget(this);
        setContent(body);
    }
    QWidget *body = nullptr;

protected:
    // The content takes the bottom 200 pixels and everything above it is backdrop; the tap tests
    // choose their points by this. The constructor has already made body when a resize arrives.
    void resizeEvent(QResizeEvent *) override { body->setGeometry(0, height() - 200, width(), 200); }
};

struct Fixture
{
    Window window;
    QLineEdit *field = new QLineEdit(&window);

    Fixture()
    {
        window.makeKeyAndVisible();
        // The window must be active for the field to take the real focus, which the sheet then
        // takes over and has to give back.
        QApplication::setActiveWindow(&window);
        field->setGeometry(10, 10, 100, 30);
        field->show();
        field->setFocus();
    }
};

} // namespace

class TestSheet final : public QObject
{
    Q_OBJECT

private slots:
    void presentCoversTheKeyWindowAndIsNamed()
    {
        Fixture f;
        auto *sheet = new BodySheet;
        // Called without a window, so the sheet has to find the key window, the one Fixture has
        // just made key.
        sheet->present();
        QCOMPARE(sheet->parentWidget(), &f.window);
        QCOMPARE(sheet->geometry(), f.window.rect());
        QVERIFY(sheet->isVisible());
        QVERIFY(f.window.hasBlockingOverlay());
        QCOMPARE(sheet->accessibleName(), QStringLiteral("设置步数目标"));
        QImage shot = sheet->grab().toImage();
        QCOMPARE(QColor(shot.pixel(5, 5)).alpha(), 255); // painted, not see-through
        sheet->closeSheet();
    }

    void escapeClosesAndGivesTheFocusBack()
    {
        Fixture f;
        // Makes sure that the field really had the focus, or getting it back later would prove
        // nothing.
        QCOMPARE(f.window.focusWidget(), f.field);
        QPointer<BodySheet> sheet = new BodySheet;
        sheet->present();
        QCOMPARE(f.window.focusWidget(), sheet.data());
        QTest::keyClick(f.window.windowHandle(), Qt::Key_Escape); // as typed: to the focus
        QVERIFY(!sheet || sheet->isHidden());
        QCOMPARE(f.window.focusWidget(), f.field);
        QTRY_VERIFY(!sheet);
    }

    void escapeThatDoesNotCloseStaysOnTheSheet()
    {
        Fixture f;
        auto *sheet = new BodySheet;
        // With this off the sheet uses up the Escape without closing.
        sheet->setClosesOnEscape(false);
        sheet->present();
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(sheet->isVisible());
        sheet->closeSheet();
    }

    void sheetThatHidesItselfGivesTheFocusBack()
    {
        Fixture f;
        auto *sheet = new BodySheet;
        sheet->present();
        QCOMPARE(f.window.focusWidget(), sheet);
        // Hidden directly and not through closeSheet(): giving the focus back depends on the sheet
        // being hidden, whichever way that happens.
        sheet->hide();
        QCOMPARE(f.window.focusWidget(), f.field);
        delete sheet;
    }

    void tapOutsideClosesOnlyWhenAsked()
    {
        Fixture f;
        auto *kept = new BodySheet;
        kept->present();
        // By default a tap on the backdrop is ignored; the point lies above the content area.
        QTest::mouseClick(kept, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(kept->isVisible());
        kept->closeSheet();

        QPointer<BodySheet> sheet = new BodySheet;
        // Both taps below are sent to the sheet itself, so it has to tell content from backdrop by
        // position. The first one, 100 pixels from the bottom, falls in the middle of the 200
        // pixel body.
        sheet->setClosesOnTapOutside(true);
        sheet->present();
        // On the body: stays.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(100, sheet->height() - 100));
        QVERIFY(sheet->isVisible());
        // On the backdrop: goes, and the focus goes back.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(sheet->isHidden());
        QCOMPARE(f.window.focusWidget(), f.field);
        QTRY_VERIFY(!sheet);
    }

    void saveClosesOnlyAfterAnAcceptedSave()
    {
        Fixture f;
        QPointer<BodySheet> sheet = new BodySheet;
        sheet->present();
        // The save only stores its finish callback, so the test can look at the sheet while the
        // save is running and choose the answer later.
        Sheet::Finish finish;
        int sends = 0;
        int done = 0;
        const auto save = [&](Sheet::Finish fin) {
            ++sends;
            finish = std::move(fin);
        };
        sheet->saveAndClose(save, [&] { ++done; });
        QVERIFY(sheet->isSaving());
        QVERIFY(sheet->isVisible());
        // A second tap while the first save runs sends nothing.
        sheet->saveAndClose(save, [&] { ++done; });
        QCOMPARE(sends, 1);

        // A refused save ends the saving state but keeps the sheet open and skips the completion,
        // so the user can try again.
        finish(false);
        QVERIFY(!sheet->isSaving());
        QVERIFY(sheet->isVisible());
        QCOMPARE(done, 0);

        sheet->saveAndClose(save, [&, s = sheet] {
            ++done;
            QVERIFY(s->isVisible()); // the completion runs before the close
        });
        // The first and the third call were sent; the one made while a save was running was
        // dropped and not queued.
        QCOMPARE(sends, 2);
        finish(true);
        QCOMPARE(done, 1);
        QVERIFY(sheet->isHidden());
        QCOMPARE(f.window.focusWidget(), f.field);
        QTRY_VERIFY(!sheet);
    }

    void saveCanCloseBeforeItsCompletion()
    {
        Fixture f;
        QPointer<BodySheet> sheet = new BodySheet;
        sheet->present();
        bool closedFirst = false;
        // This save answers before it has even returned, so saveAndClose() must cope with an
        // immediate result. With BeforeDone the completion finds the sheet hidden but not yet
        // deleted.
        sheet->saveAndClose([](Sheet::Finish finish) { finish(true); },
                            [&, s = sheet] { closedFirst = s && s->isHidden(); }, Sheet::CloseOrder::BeforeDone);
        QVERIFY(closedFirst);
        QTRY_VERIFY(!sheet);
    }

    void answerAfterCloseDoesNothing()
    {
        Fixture f;
        QPointer<BodySheet> sheet = new BodySheet;
        sheet->present();
        Sheet::Finish finish;
        int done = 0;
        sheet->saveAndClose([&](Sheet::Finish fin) { finish = std::move(fin); }, [&] { ++done; });
        sheet->closeSheet();
        // Waits until the sheet is really deleted, so the late answer meets a sheet that no longer
        // exists. It must neither touch it nor run the completion.
        QTRY_VERIFY(!sheet);
        finish(true);
        QCOMPARE(done, 0);
    }
};

QTEST_MAIN(TestSheet)
#include "tst_sheet.moc"
