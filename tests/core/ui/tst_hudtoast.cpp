// Toasts and loading overlays: targets, the 2-second life, hiding by handle, grace time, input blocking.
#include "core/ui/HUDToast.h"
#include "core/ui/HUDView.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Window.h"

#include <QLabel>

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Overlays are children of the window they cover, so each test's local Window takes its leftovers
// with it and the next test starts with none.
class TestHUDToast final : public QObject
{
    Q_OBJECT

private slots:
    void errorToastOnKeyWindowGoneAfterTwoSeconds()
    {
        Window window;
        window.makeKeyAndVisible();
        HUDToast::showError(QStringLiteral("网络错误"));
        // The overlay deletes itself when its time is up, so it is watched through a pointer that
        // turns null.
        QPointer<HUDView> hud = HUDView::hudForView(&window);
        QVERIFY(hud);
        QCOMPARE(hud->iconName(), QStringLiteral("error.png"));
        QCOMPARE(hud->labelText(), QStringLiteral("网络错误"));
        QCOMPARE(hud->mode(), HUDView::Mode::CustomView);
        QVERIFY(hud->isOnScreen());
        QVERIFY(!hud->blocksInput());
        QVERIFY(hud->isAutoHideScheduled());
        QCOMPARE(hud->autoHideInterval(), 2000);
        hud->autoHideElapsed(); // what the 2-second timer runs
        // The deletion may need further turns of the event loop, hence the wait.
        QTRY_VERIFY(hud.isNull());
    }

    void toastWithoutKeyWindowGoesToLastWindow()
    {
        Window first;
        Window last;
        // Neither window is made key, so the toast has to fall back on the list of windows.
        first.show();
        last.show();
        HUDToast::showMessage(QStringLiteral("提示"));
        QVERIFY(!HUDView::hudForView(&first));
        QVERIFY(HUDView::hudForView(&last));
        QCOMPARE(HUDView::hudForView(&last)->mode(), HUDView::Mode::Text);
    }

    void hideByHandleLeavesOtherOverlays()
    {
        Window window;
        window.makeKeyAndVisible();
        HUDView *loading = HUDToast::showLoading();
        HUDToast::showError(QStringLiteral("失败"));
        // The lookup gives the most recent overlay, which is the toast and not the loading overlay
        // beneath it.
        QPointer<HUDView> toast = HUDView::hudForView(&window);
        QVERIFY(toast && toast != loading);
        // The raw handle dangles once the overlay is gone, so the end is observed here. After that
        // the raw pointer serves only as a stale handle for hide().
        QPointer<HUDView> loadingPtr(loading);
        HUDToast::hide(loading);
        QTRY_VERIFY(loadingPtr.isNull());
        QVERIFY(toast);
        QVERIFY(!toast->isHiding());
        // A stale handle does nothing.
        HUDToast::hide(loading);
        // Null is a handle callers can really hold, since showLoading() returns it when there is
        // no window.
        HUDToast::hide(nullptr);
        QVERIFY(toast);
    }

    void hideForViewWithoutOverlayDoesNothing()
    {
        Window window;
        window.makeKeyAndVisible();
        QWidget empty(&window);
        HUDToast::showMessage(QStringLiteral("x"));
        // The view has no overlay of its own, and the one on its parent window must not be taken
        // in its place.
        HUDToast::hideHUDForView(&empty);
        QVERIFY(HUDView::hudForView(&window));
        HUDToast::hideHUDForView(nullptr); // the last window's most recent overlay
        // Checked without a wait: an overlay that was told to hide is no longer found, whether or
        // not it has been freed yet.
        QVERIFY(!HUDView::hudForView(&window));
    }

    void gifHiddenWithinGraceNeverShows()
    {
        Window window;
        window.makeKeyAndVisible();
        HUDView *gif = HUDToast::showGif();
        QVERIFY(gif);
        // During the grace time the overlay exists and can be hidden by its handle, but nothing is
        // drawn, so a quick request causes no flicker.
        QVERIFY(gif->isGracePending());
        QVERIFY(!gif->isOnScreen());
        QPointer<HUDView> ptr(gif);
        HUDToast::hide(gif);
        // At this point it may be freed or still waiting to be. Either will do, as long as it is
        // not on screen.
        QVERIFY(!ptr || !ptr->isOnScreen());
        QTRY_VERIFY(ptr.isNull());

        HUDView *slow = HUDToast::showGif();
        slow->graceTimeElapsed(); // the 0.5 s passed
        QVERIFY(slow->isOnScreen());
        HUDToast::hide(slow);
    }

    void loadingBlocksInputUntilHidden()
    {
        Window window;
        window.makeKeyAndVisible();
        auto *button = new QPushButton(QStringLiteral("tap"), &window);
        button->setGeometry(100, 300, 100, 40);
        button->show();
        QSignalSpy clicked(button, &QPushButton::clicked);
        HUDView *loading = HUDToast::showLoading(&window);
        // The click goes to the window, not to the button, so Qt looks up what lies at that point
        // and the overlay can catch it. The point is the button's centre: 100 + 50 and 300 + 20.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 320));
        QCOMPARE(clicked.count(), 0);
        HUDToast::hide(loading);
        // No wait in between: input must be free again as soon as hide() returns, not when the
        // overlay is deleted.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 320));
        QCOMPARE(clicked.count(), 1);
    }

    void toastsLetInputThroughAndStayOnTop()
    {
        Window window;
        window.makeKeyAndVisible();
        auto *button = new QPushButton(QStringLiteral("tap"), &window);
        button->setGeometry(100, 300, 100, 40);
        button->show();
        QSignalSpy clicked(button, &QPushButton::clicked);
        HUDToast::showMessage(QStringLiteral("提示"));
        // A child added later normally lies above its older siblings, so the toast has to bring
        // itself back to the front.
        auto *sheet = new QWidget(&window);
        sheet->show();
        // The list of children follows the stacking order, with the topmost widget last.
        QVERIFY(window.children().last() == HUDView::hudForView(&window));
        sheet->deleteLater();
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 320));
        QCOMPARE(clicked.count(), 1);
    }

    // In the last row each emoji takes two code units. One x short of the limit, the cut would
    // fall between the halves of the first emoji, so it is dropped whole and the ellipsis follows
    // the x's.
    void serviceTextsAreShortened_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString longText = QString(300'000, QChar(0x6587));
        // The ellipsis comes on top of the limit, so the shown text is one character longer than
        // kMaxCharacters.
        QTest::newRow("300,000 characters")
            << longText << QString(Alert::kMaxCharacters, QChar(0x6587)) + QChar(0x2026);
        // Four lines are kept, and the ellipsis joins the fourth without taking a line of its own.
        QTest::newRow("many lines") << QStringLiteral("a\nb\nc\nd\ne\nf") << QStringLiteral("a\nb\nc\nd…");
        // Surrounding spaces survive, since text within the limits is not trimmed.
        QTest::newRow("short text as it is") << QStringLiteral(" 网络错误 ") << QStringLiteral(" 网络错误 ");
        // A character outside the basic plane is never split in two.
        QTest::newRow("cut before a surrogate pair")
            << QString(Alert::kMaxCharacters - 1, QLatin1Char('x')) + QStringLiteral("😀😀")
            << QString(Alert::kMaxCharacters - 1, QLatin1Char('x')) + QChar(0x2026);
    }

    // A service's message is shown in a few lines at most, in a toast as in an alert.
    void serviceTextsAreShortened()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Window window;
        window.resize(375, 812);
        window.makeKeyAndVisible();
        HUDToast::showError(message);
        HUDView *hud = HUDView::hudForView(&window);
        QVERIFY(hud);
        QCOMPARE(hud->labelText(), shown);

        Alert *alert = Alert::show(QStringLiteral("提示"), message, QStringList{QStringLiteral("确定")});
        QVERIFY(alert);
        QCOMPARE(alert->message(), shown);
        // The stored message and the label that draws it are checked separately, as either could
        // hold the full text.
        auto *label = alert->findChild<QLabel *>(QStringLiteral("alertMessage"));
        QVERIFY(label);
        QCOMPARE(label->text(), shown);
        alert->tap(0);
    }

    void toastLinesAreBalanced_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lineCount");
        // These are 16 characters. If 15 fill a line, as the row's name implies, plain filling
        // would leave the last one alone on the second line.
        const QString oneOver = QStringLiteral("一键登录失败，请使用其他方式登录");
        QTest::newRow("one character over a line") << oneOver << 2;
        QTest::newRow("two characters over a line") << QStringLiteral("网络连接失败，请检查网络设置后再试") << 2;
        QTest::newRow("two lines and a character") << oneOver + oneOver << 3;
    }

    // A toast never leaves a character or two alone on its last line: the lines share the text evenly,
    // all of it shown in no more lines than the full width needs.
    void toastLinesAreBalanced()
    {
        QFETCH(QString, message);
        QFETCH(int, lineCount);
        const QStringList lines = HUDView::textLines(message);
        // Joined with bars, a failure message shows where the breaks fell.
        const QByteArray shown = lines.join(QLatin1Char('|')).toUtf8();
        QCOMPARE(lines.size(), lineCount);
        // The joined lines must give back the message exactly, so a break neither drops nor adds a
        // character.
        QCOMPARE(lines.join(QString()), message);
        for (const QString &line : lines)
            QVERIFY2(line.size() >= 3, shown.constData());
    }

    void noWindowAtAllIsHarmless()
    {
        HUDToast::showError(QStringLiteral("x"));
        // Callers get null with no window to cover, and hide() accepts that null.
        QVERIFY(!HUDToast::showLoading());
        HUDToast::hideAllHUD();
    }
};

QTEST_MAIN(TestHUDToast)
#include "tst_hudtoast.moc"
