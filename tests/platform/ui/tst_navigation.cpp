// Navigation stack, tab bar hiding, back paths and root replacement on real widgets.
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/JKBaseViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Sheet.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TransitionGuard.h"
#include "platform/ui/Window.h"
#include "tests/support/Taps.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Counts its own life-cycle calls, so a test can tell a page that was loaded again from one that
// was only shown again. A counter goes up once for each call that reaches the page.
class Page final : public JKBaseViewController
{
public:
    explicit Page(bool hidesBar = false, QString name = {}) : m_hidesBar(hidesBar) { setTitle(name); }
    int loads = 0;
    int willAppear = 0;
    int didAppear = 0;
    int willDisappear = 0;
    int didDisappear = 0;
    std::function<void()> onLoad;

protected:
    // The base loads first, then the bar flag is set, and onLoad runs last, so a callback sees a
    // loaded page with its flag in place. Until the page is loaded, the flag passed to the
    // constructor has no effect.
    void viewDidLoad() override
    {
        JKBaseViewController::viewDidLoad();
        ++loads;
        if (m_hidesBar)
            setVhb_prefersNavigationBarHidden(true);
        if (onLoad)
            onLoad();
    }
    void viewWillAppear(bool animated) override
    {
        JKBaseViewController::viewWillAppear(animated);
        ++willAppear;
    }
    void viewDidAppear(bool) override { ++didAppear; }
    void viewWillDisappear(bool) override { ++willDisappear; }
    void viewDidDisappear(bool) override { ++didDisappear; }

private:
    bool m_hidesBar;
};

// A shown window with two tabs, each holding its own navigation stack. The tests work on the first
// stack through nav and root; the second one is there for switching tabs.
struct Fixture
{
    Window window;
    TabBarController *tabs = new TabBarController;
    Page *root = new Page(false, QStringLiteral("root"));
    // Must stay declared below root: members are initialised in the order of their declaration,
    // and this one uses root.
    JKBaseNavgationController *nav = new JKBaseNavgationController(root);

    Fixture()
    {
        tabs->setViewControllers({nav, new JKBaseNavgationController(new Page(false, QStringLiteral("数据")))});
        window.setRootViewController(tabs);
        window.makeKeyAndVisible();
    }
};

// A button at the same place on every page; each tap counts and opens the next page.
QPushButton *opener(ViewController *page, int *taps, std::function<void()> open)
{
    // The page is the button's parent, so the button moves, hides and dies with its page.
    auto *button = new QPushButton(QStringLiteral("打开"), page);
    button->setGeometry(100, 300, 175, 50);
    button->show();
    // With page as the context object the connection ends when the page is destroyed. The counter
    // is held by bare pointer, so it has to live as long as the button can be clicked.
    QObject::connect(button, &QPushButton::clicked, page, [taps, open] {
        // Counted before open() runs, so a tap is on record even if opening replaces the page.
        ++*taps;
        open();
    });
    return button;
}

} // namespace

// Each test builds its own window, so no stack or focus carries over. Without ScopedAnimations a
// push, pop or dismissal is expected to be complete when the call returns, even if it was asked to
// animate. Tests about taps during a transition create ScopedAnimations, or hold the
// TransitionGuard by hand, and then wait with QTRY_VERIFY.
class TestNavigation final : public QObject
{
    Q_OBJECT

private slots:
    void rootPageHasNoArrowNoBarAndNoBack()
    {
        Fixture f;
        QCOMPARE(f.root->loads, 1);
        QVERIFY(!f.root->navigationItem()->leftButton());
        // The root was built with hidesBar false, so the hidden bar comes from the controller
        // classes and not from Page.
        QVERIFY(f.nav->isNavigationBarHidden());
        QVERIFY(!f.nav->canGoBack());
        QVERIFY(!f.tabs->isTabBarHidden());
        // With one page on the stack a back key has nothing to pop: the count stays 1 and the root
        // remains.
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QCOMPARE(f.nav->count(), 1);
    }

    void pushedPageGetsArrowAndHidesTabBar()
    {
        Fixture f;
        auto *page = new Page(false, QStringLiteral("second"));
        f.nav->pushViewController(page, true);
        // Page sets no left button of its own, so whatever is found here was put there by the
        // push.
        QAbstractButton *back = page->navigationItem()->leftButton();
        QVERIFY(back);
        QCOMPARE(back->accessibleName(), QStringLiteral("返回"));
        QCOMPARE(back->size(), QSize(25, 25));
        QVERIFY(back->isVisible());
        QVERIFY(page->hidesBottomBarWhenPushed());
        QVERIFY(f.tabs->isTabBarHidden());
        QVERIFY(!f.tabs->tabBar()->isVisible());
        QVERIFY(!f.nav->isNavigationBarHidden());
        QCOMPARE(f.nav->navigationBar()->titleLabel()->text(), QStringLiteral("second"));
        // Read straight after an animated push: both appearance calls have to be done by the time
        // the push returns.
        QCOMPARE(f.root->didDisappear, 1);
        QCOMPARE(page->didAppear, 1);

        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(f.nav->viewControllers(), QList<ViewController *>{f.root});
        // The root's own flag hides the bar again and the tab bar returns.
        QVERIFY(f.nav->isNavigationBarHidden());
        QVERIFY(!f.tabs->isTabBarHidden());
        QVERIFY(f.tabs->tabBar()->isVisible());
        // Two appearances, the first when the window was shown and the second on the way back, but
        // still one load: a page that was covered keeps its loaded state.
        QCOMPARE(f.root->willAppear, 2);
        QCOMPARE(f.root->loads, 1);
        // The popped page must still exist here, because the pointer is taken only now. It is
        // deleted later from the event loop, which QTRY_VERIFY keeps running while it waits.
        QPointer<Page> gone(page);
        QTRY_VERIFY(gone.isNull());
    }

    void backKeysPopExactlyOnePage_data()
    {
        // The number selects the input sent by the test below, which runs once for each row with a
        // new Fixture.
        QTest::addColumn<int>("how");
        QTest::newRow("escape") << 0;
        QTest::newRow("alt+left") << 1;
        QTest::newRow("mouse back button") << 2;
    }

    void backKeysPopExactlyOnePage()
    {
        QFETCH(int, how);
        Fixture f;
        auto *second = new Page;
        f.nav->pushViewController(second, false);
        // The top page hides the bar and the one below it does not, so the pop must change the bar
        // as well as the stack.
        f.nav->pushViewController(new Page(true), false);
        QCOMPARE(f.nav->count(), 3);
        QVERIFY(f.nav->isNavigationBarHidden());
        // The keys go to the window and the mouse button goes to the top page; both routes have to
        // end in the same single pop.
        if (how == 0)
            QTest::keyClick(&f.window, Qt::Key_Escape);
        else if (how == 1)
            QTest::keyClick(&f.window, Qt::Key_Left, Qt::AltModifier);
        else
            QTest::mouseClick(f.nav->topViewController(), Qt::BackButton);
        // From three pages one step back leaves two. An input handled twice, say by the page and
        // again by the window, would leave one.
        QCOMPARE(f.nav->count(), 2);
        QCOMPARE(f.nav->topViewController(), second);
        // The flag of the page shown again is restored.
        QVERIFY(!f.nav->isNavigationBarHidden());
    }

    void backIsBlockedBySheetOnWindow()
    {
        Fixture f;
        f.nav->pushViewController(new Page, false);
        // A plain widget and not a Sheet: a visible child covering the whole window is enough to
        // block going back.
        auto *sheet = new QWidget(&f.window);
        sheet->setGeometry(f.window.rect());
        sheet->show();
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QCOMPARE(f.nav->count(), 2);
        // With the cover gone the same key pops from 2 to 1, which shows that it was the cover
        // that stopped the first Escape.
        delete sheet;
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QCOMPARE(f.nav->count(), 1);
    }

    void dragFromLeftEdgePops()
    {
        Fixture f;
        f.nav->pushViewController(new Page, false);
        // The drag is sent to the native window, so Qt itself finds the widget under each point,
        // as with real input. The handle exists only once the window has been created, hence the
        // check before it is used.
        QWindow *handle = f.window.windowHandle();
        QVERIFY(handle);
        // Pressed 5 pixels from the left edge and dragged to x = 260 in steps of 40. The 5 pixels
        // of downward drift must not spoil the gesture.
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 300));
        for (int x = 20; x <= 260; x += 40)
            QTest::mouseMove(handle, QPoint(x, 305));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(260, 305));
        QCOMPARE(f.nav->count(), 1);
    }

    void dragInTheMiddleDoesNotPop()
    {
        Fixture f;
        f.nav->pushViewController(new Page, false);
        QWindow *handle = f.window.windowHandle();
        // Starts at x = 150, well away from the edge, and moves 180 pixels to the right. A drag
        // that begins here is not a back gesture, so both pages stay.
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(150, 300));
        for (int x = 170; x <= 330; x += 40)
            QTest::mouseMove(handle, QPoint(x, 300));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(330, 300));
        QCOMPARE(f.nav->count(), 2);
    }

    void appearanceManagementOffInstallsNothing()
    {
        Window window;
        auto *nav = new JKBaseNavgationController;
        // Switched off while the stack is still empty, so both pages are pushed with the
        // management off.
        nav->setVhb_viewControllerBasedNavigationBarAppearanceEnabled(false);
        auto *root = new Page(true);
        nav->pushViewController(root, false);
        window.setRootViewController(nav);
        window.show();
        auto *pushed = new Page(true);
        nav->pushViewController(pushed, false);
        QVERIFY(!root->vhb_willAppearInjectBlock());
        QVERIFY(!pushed->vhb_willAppearInjectBlock());
        // Both pages ask for a hidden bar, yet it stays visible: with the management off nobody
        // acts on their flags.
        QVERIFY(!nav->isNavigationBarHidden());
    }

    void injectedBlockRunsAfterOwnHandling()
    {
        Fixture f;
        auto *page = new Page;
        int calls = 0;
        f.nav->pushViewController(page, false);
        // The installed block is copied before it is replaced, so that the new one can call it and
        // the usual bar handling still takes place.
        const auto block = page->vhb_willAppearInjectBlock();
        QVERIFY(block);
        // Page raises willAppear after calling its base class. Seeing 2 here therefore means that
        // the block runs once viewWillAppear has returned; run from inside the base call it would
        // still see 1. A failed check leaves the lambda before calls is raised, so the final count
        // fails too.
        page->setVhb_willAppearInjectBlock([&calls, block, page](ViewController *vc, bool animated) {
            QCOMPARE(vc, page);
            QCOMPARE(page->willAppear, 2); // own handling first
            ++calls;
            block(vc, animated);
        });
        // Covering the page and coming back gives it its second appearance. The first came with
        // its own push, before the block was replaced, so calls ends at 1.
        f.nav->pushViewController(new Page, false);
        f.nav->popViewControllerAnimated(false);
        QCOMPARE(calls, 1);
    }

    void rootReplacedFromItsOwnButtonDoesNotCrash()
    {
        Window window;
        window.makeKeyAndVisible();
        auto *first = new Page;
        auto *button = new QPushButton(QStringLiteral("go"), first);
        QPointer<Page> firstPtr(first);
        Page *second = nullptr;
        connect(button, &QPushButton::clicked, first, [&window, &second]() {
            second = new Page;
            // This replaces the tree that holds the button whose click is still being handled. The
            // old page and button must outlive this handler, so they can only be deleted later.
            Window::keyWindow()->setRootViewController(new JKBaseNavgationController(second));
            Q_UNUSED(window)
        });
        window.setRootViewController(new JKBaseNavgationController(first));
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(second);
        // The new page has appeared by the time the click returns, while the old one is freed only
        // when the event loop runs.
        QCOMPARE(second->didAppear, 1);
        QTRY_VERIFY(firstPtr.isNull());
        QVERIFY(window.rootViewController());
    }

    void lifeCycleAcrossTabs()
    {
        Fixture f;
        auto *other = qobject_cast<NavigationController *>(f.tabs->viewControllers().at(1));
        // The cast relies on Fixture, which gives the second tab a Page as its root.
        auto *otherRoot = static_cast<Page *>(other->rootViewController());
        QCOMPARE(otherRoot->loads, 0); // loaded only when first shown
        QTest::mouseClick(f.tabs->tabBar()->button(1), Qt::LeftButton);
        QCOMPARE(f.tabs->selectedIndex(), 1);
        QCOMPARE(otherRoot->loads, 1);
        QCOMPARE(otherRoot->didAppear, 1);
        QCOMPARE(f.root->didDisappear, 1);
        // The name was given only to the page inside the second stack, so it has to pass through
        // the navigation controller to reach the tab button.
        QCOMPARE(f.tabs->tabBar()->button(1)->accessibleName(), QStringLiteral("数据"));
    }

    void presentAndDismiss()
    {
        Fixture f;
        auto *modal = new Page;
        QPointer<Page> ptr(modal);
        // Presented from a page deep inside the tabs, the screen still becomes the top one of the
        // whole window, and the page beneath gets its disappearance calls.
        f.root->present(modal, true);
        QCOMPARE(f.root->presentedViewController(), modal);
        QCOMPARE(f.window.topViewController(), modal);
        QCOMPARE(modal->didAppear, 1);
        QCOMPARE(f.root->didDisappear, 1);
        bool done = false;
        modal->dismiss(true, [&done]() { done = true; });
        // Checked without waiting: the completion has to run before dismiss() returns, while the
        // page itself is freed later.
        QVERIFY(done);
        QCOMPARE(f.root->didAppear, 2);
        QTRY_VERIFY(ptr.isNull());
    }

    // A presented screen has no page to pop: the back keys close it as its own back control does.
    void backKeysCloseAPresentedScreen_data()
    {
        // The input numbers mean the same as in backKeysPopExactlyOnePage. The second column is
        // the accessible name given to the screen's own control, so both the back and the close
        // wording are tried.
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("control");
        QTest::newRow("escape, back arrow") << 0 << QStringLiteral("返回");
        QTest::newRow("alt+left, back arrow") << 1 << QStringLiteral("返回");
        QTest::newRow("mouse back button, back arrow") << 2 << QStringLiteral("返回");
        QTest::newRow("escape, close button") << 0 << QStringLiteral("关闭");
    }

    void backKeysCloseAPresentedScreen()
    {
        QFETCH(int, how);
        QFETCH(QString, control);
        Fixture f;
        auto *modal = new Page(true);
        QPointer<Page> ptr(modal);
        int closes = 0;
        f.root->present(modal, false);
        // A control of the page's content with a closing word is not the screen's own.
        auto *cancel = new QPushButton(QStringLiteral("取消"), modal);
        cancel->show();
        QObject::connect(cancel, &QPushButton::clicked, modal, [] { QFAIL("the page's own 取消 was tapped"); });
        // Has no text, so its accessible name is all there is to recognise it by. It is also
        // created after the 取消 button, so taking the first button found would hit the wrong one.
        auto *back = new QPushButton(modal);
        back->setAccessibleName(control);
        back->show();
        // The dismissal happens only in this handler. One count and a closed screen together show
        // that the input went through the control, and did so once.
        QObject::connect(back, &QPushButton::clicked, modal, [&closes, modal] {
            ++closes;
            modal->dismiss(false, {});
        });
        if (how == 0)
            QTest::keyClick(&f.window, Qt::Key_Escape);
        else if (how == 1)
            QTest::keyClick(&f.window, Qt::Key_Left, Qt::AltModifier);
        else
            QTest::mouseClick(modal, Qt::BackButton);
        QCOMPARE(closes, 1);
        // With nothing presented the window reports its root, the tab controller, and not the page
        // showing inside it.
        QCOMPARE(f.window.topViewController(), f.tabs);
        QTRY_VERIFY(ptr.isNull());
    }

    void presentedScreenWithoutBackControlStays()
    {
        Fixture f;
        auto *modal = new Page(true);
        f.root->present(modal, false);
        // There is no control to tap yet, so the key must leave the screen where it is.
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QCOMPARE(f.window.topViewController(), modal);
        // Nor is a hidden back control tapped.
        auto *back = new QPushButton(modal);
        back->setAccessibleName(QStringLiteral("返回"));
        back->hide();
        QObject::connect(back, &QPushButton::clicked, modal, [] { QFAIL("a hidden control was tapped"); });
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QCOMPARE(f.window.topViewController(), modal);
    }

    // A double tap on what opens a page opens it once; the second tap does not reach the page coming in.
    void doubleTapPushesOnePage()
    {
        ScopedAnimations animations;
        Fixture f;
        int rootTaps = 0;
        int pageTaps = 0;
        QPointer<Page> pushed;
        QPushButton *button = opener(f.root, &rootTaps, [&] {
            auto *page = new Page(false, QStringLiteral("详情"));
            // The new page gets its button at the same spot as the root's, so a second tap that
            // slipped through would raise pageTaps.
            opener(page, &pageTaps, [] {});
            f.nav->pushViewController(page, true);
            pushed = page;
        });
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QVERIFY(doubleTapThroughWindow(button));
        // The counts are read only after the slide has ended, so that a second push arriving late
        // would be noticed too.
        QTRY_VERIFY(!f.nav->isTransitioning());
        QCOMPARE(rootTaps, 1);
        QCOMPARE(pageTaps, 0);
        QCOMPARE(f.nav->count(), 2);
        QCOMPARE(f.nav->topViewController(), pushed.data());

        // Once in place the page takes taps again.
        QPushButton *own = pushed->findChild<QPushButton *>();
        QTest::mouseClick(own, Qt::LeftButton);
        QCOMPARE(pageTaps, 1);
    }

    void doubleTapPresentsOneScreen()
    {
        ScopedAnimations animations;
        Fixture f;
        int taps = 0;
        int presented = 0;
        QPushButton *button = opener(f.root, &taps, [&] {
            // Raised inside the opening action: a second tap that got through would present
            // another screen and leave both counters at 2.
            ++presented;
            f.root->present(new Page, true);
        });
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QVERIFY(doubleTapThroughWindow(button));
        QTRY_VERIFY(!TransitionGuard::isHolding(&f.window));
        QCOMPARE(taps, 1);
        QCOMPARE(presented, 1);
    }
    // A double tap on what puts up a new root: the new root is there at once, under the finger, and
    // the second tap must not press what lies there.
    void doubleTapThroughARootSwitch()
    {
        ScopedAnimations animations;
        Fixture f;
        int taps = 0;
        int nextTaps = 0;
        QPointer<Page> next;
        QPushButton *button = opener(f.root, &taps, [&] {
            next = new Page(false, QStringLiteral("next"));
            opener(next, &nextTaps, [] {});
            f.window.setRootViewController(next);
        });
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Worked out before the tap, because afterwards the button belongs to a root that has been
        // replaced. The same point is used again for the last tap.
        const QPoint at = button->mapTo(&f.window, button->rect().center());
        QVERIFY(doubleTapWindowAt(&f.window, at));
        QCOMPARE(taps, 1);
        QVERIFY(next && f.window.rootViewController() == next);
        QCOMPARE(nextTaps, 0);
        // Only for a moment: then the new root takes taps.
        QTRY_VERIFY(!TransitionGuard::isHolding(&f.window));
        tapWindowAt(&f.window, at);
        QCOMPARE(nextTaps, 1);
    }

    // A double tap on the close control of a sheet or popup: what the sheet covered is uncovered at
    // once, and the second tap must not press what lies under the close control.
    void doubleTapThroughAClosingOverlay_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("sheet") << true;
        QTest::newRow("popup") << false;
    }
    void doubleTapThroughAClosingOverlay()
    {
        QFETCH(bool, sheet);
        ScopedAnimations animations;
        Fixture f;
        int under = 0;
        QPushButton *below = opener(f.root, &under, [] {});
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // A guarded pointer, since a closed Sheet deletes itself, whereas the plain widget is only
        // hidden.
        QPointer<QWidget> overlay;
        if (sheet) {
            auto *s = new Sheet;
            s->present(&f.window);
            overlay = s;
        } else {
            overlay = new QWidget(&f.window);
            overlay->setGeometry(f.window.rect());
            overlay->show();
        }
        auto *close = new QPushButton(QStringLiteral("关闭"), overlay);
        // Laid exactly over the button on the page. The overlay starts at the window's origin, so
        // window coordinates can be used for its child as they are.
        close->setGeometry(QRect(below->mapTo(&f.window, QPoint()), below->size()));
        close->show();
        connect(close, &QPushButton::clicked, overlay, [overlay, sheet] {
            if (sheet)
                static_cast<Sheet *>(overlay.data())->closeSheet();
            else
                overlay->hide();
        });
        int closes = 0;
        // Connected second, so it runs after the overlay has been closed. The count reaches 1 only
        // if the close button survives its own handler.
        connect(close, &QPushButton::clicked, this, [&closes] { ++closes; });
        QVERIFY(doubleTapThroughWindow(close));
        QCOMPARE(closes, 1);
        QVERIFY(!overlay || overlay->isHidden());
        QCOMPARE(under, 0);
        QTRY_VERIFY(!TransitionGuard::isHolding(&f.window));
        // The same place works again once the guard lets go, so the tap was held back only for a
        // moment.
        tapThroughWindow(below);
        QCOMPARE(under, 1);
        // Removes the plain widget. If the sheet has already deleted itself the pointer is null,
        // and deleting null does nothing.
        delete overlay;
    }

    // The second click of a quick double click on the mouse's back button comes during the slide as
    // a press, a double click and a release. A widget not handling double clicks takes one as a
    // press, so the double click is held like the press: one page goes back, not two.
    void doubleClickDuringASlideMovesOnePage()
    {
        Fixture f;
        auto *second = new Page(false, QStringLiteral("second"));
        f.nav->pushViewController(second, false);
        f.nav->pushViewController(new Page(false, QStringLiteral("third")), false);
        f.nav->pushViewController(new Page(false, QStringLiteral("fourth")), false);
        QCOMPARE(f.nav->count(), 4);
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Created only after the pushes, so the four pages are in place without slides and the
        // first animated move is the one under test.
        ScopedAnimations animations;
        const QPoint at = f.window.rect().center();
        // Looked up afresh for each click, because a slide changes what lies at the point.
        // childAt() gives null where there is no child, and then the window itself is the target.
        const auto under = [&f, at] {
            QWidget *w = f.window.childAt(at);
            return w ? w : &f.window;
        };
        QWidget *first = under();
        QTest::mouseClick(first, Qt::BackButton, {}, first->mapFrom(&f.window, at));
        // The rest proves something only if the slide is still running when the second click
        // arrives.
        QVERIFY(f.nav->isTransitioning());
        QCOMPARE(f.nav->count(), 3);

        QWidget *target = under();
        const QPoint local = target->mapFrom(&f.window, at);
        QTest::mousePress(target, Qt::BackButton, {}, local);
        // Built by hand to put the double click between a separate press and release. The first
        // click went from 4 pages to 3; if this one or the press got through, 2 would be left.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(local), QPointF(target->mapToGlobal(local)),
                                Qt::BackButton, Qt::BackButton, Qt::NoModifier);
        QApplication::sendEvent(target, &doubleClick);
        QTest::mouseRelease(target, Qt::BackButton, {}, local);
        QTRY_VERIFY(!f.nav->isTransitioning());
        QCOMPARE(f.nav->count(), 3);
        QCOMPARE(f.nav->topViewController()->title(), QStringLiteral("third"));
        QVERIFY(f.nav->viewControllers().contains(second));
    }

    // A press held during a slide whose release comes after the slide has ended: the release is
    // held too (a label's link fires on a release over the link it was pressed on last).
    void pressHeldAcrossTheEndOfASlide()
    {
        Fixture f;
        auto *label = new QLabel(QStringLiteral("<a href=\"0\">《服务协议》</a>"), f.root);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        label->adjustSize();
        label->show();
        int links = 0;
        connect(label, &QLabel::linkActivated, label, [&links] { ++links; });
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QPoint at = label->rect().center();
        // An ordinary click first shows that the link works, and also leaves it as the link
        // pressed last, the state in which a stray release could fire it.
        QTest::mouseClick(label, Qt::LeftButton, {}, at);
        QCOMPARE(links, 1);
        // A bare object stands in for the slide: the guard takes it as the key for both hold and
        // release, so the test decides exactly when the slide ends.
        auto slide = std::make_unique<QObject>();
        TransitionGuard::hold(&f.window, slide.get());
        QTest::mousePress(label, Qt::LeftButton, {}, at);
        TransitionGuard::release(slide.get());
        // Nothing is holding the window any more, but the press that belongs to this release never
        // reached the label, so the link count must stay at 1.
        QTest::mouseRelease(label, Qt::LeftButton, {}, at);
        QCOMPARE(links, 1);
        // The next tap is a whole tap again.
        QTest::mouseClick(label, Qt::LeftButton, {}, at);
        QCOMPARE(links, 2);
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
