// Toasts and loading overlays: targets, the 2-second life, hiding by handle, grace time, input blocking.
#include "core/ui/HUDToast.h"
#include "core/ui/HUDView.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestHUDToast final : public QObject
{
    Q_OBJECT

private slots:
    void errorToastOnKeyWindowGoneAfterTwoSeconds()
    {
        Window window;
        window.makeKeyAndVisible();
        HUDToast::showError(QStringLiteral("网络错误"));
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
        QTRY_VERIFY(hud.isNull());
    }

    void toastWithoutKeyWindowGoesToLastWindow()
    {
        Window first;
        Window last;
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
        QPointer<HUDView> toast = HUDView::hudForView(&window);
        QVERIFY(toast && toast != loading);
        QPointer<HUDView> loadingPtr(loading);
        HUDToast::hide(loading);
        QTRY_VERIFY(loadingPtr.isNull());
        QVERIFY(toast);
        QVERIFY(!toast->isHiding());
        // A stale handle does nothing.
        HUDToast::hide(loading);
        HUDToast::hide(nullptr);
        QVERIFY(toast);
    }

    void hideForViewWithoutOverlayDoesNothing()
    {
        Window window;
        window.makeKeyAndVisible();
        QWidget empty(&window);
        HUDToast::showMessage(QStringLiteral("x"));
        HUDToast::hideHUDForView(&empty);
        QVERIFY(HUDView::hudForView(&window));
        HUDToast::hideHUDForView(nullptr); // the last window's most recent overlay
        QVERIFY(!HUDView::hudForView(&window));
    }

    void gifHiddenWithinGraceNeverShows()
    {
        Window window;
        window.makeKeyAndVisible();
        HUDView *gif = HUDToast::showGif();
        QVERIFY(gif);
        QVERIFY(gif->isGracePending());
        QVERIFY(!gif->isOnScreen());
        QPointer<HUDView> ptr(gif);
        HUDToast::hide(gif);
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
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 320));
        QCOMPARE(clicked.count(), 0);
        HUDToast::hide(loading);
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
        auto *sheet = new QWidget(&window);
        sheet->show();
        QVERIFY(window.children().last() == HUDView::hudForView(&window));
        sheet->deleteLater();
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 320));
        QCOMPARE(clicked.count(), 1);
    }

    void noWindowAtAllIsHarmless()
    {
        HUDToast::showError(QStringLiteral("x"));
        QVERIFY(!HUDToast::showLoading());
        HUDToast::hideAllHUD();
    }
};

QTEST_MAIN(TestHUDToast)
#include "tst_hudtoast.moc"
