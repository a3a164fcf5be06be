#pragma once

#include "platform/ui/DragTarget.h"
#include "platform/ui/ViewController.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>

class NavigationBar;
#include <QParallelAnimationGroup>

// A stack of pages with a navigation bar. Push slides the new page in from the right (300 ms), pop
// slides it out. Going back also works by Esc, the mouse back button, Alt+Left (handled by the
// Window) and a drag from the left edge, only when there is a page to go back to.
// Pages are owned by the controller; a popped page is deleted once its slide has ended.
class NavigationController : public ViewController, public DragTarget
{
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root = nullptr, QWidget *parent = nullptr);
    ~NavigationController() override;

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;
    ViewController *rootViewController() const;
    int count() const { return int(m_stack.size()); }

    virtual void pushViewController(ViewController *page, bool animated);
    // Returns the popped page (deleted later), or null when the stack holds one page.
    ViewController *popViewControllerAnimated(bool animated);
    void popToRootViewControllerAnimated(bool animated);
    void popToViewController(ViewController *page, bool animated);
    virtual void setViewControllers(const QList<ViewController *> &pages, bool animated);

    NavigationBar *navigationBar() const { return m_bar; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // Per-page bar management (on by default): every page pushed gets a will-appear callback that
    // shows or hides the bar by the page's vhb_prefersNavigationBarHidden.
    bool vhb_viewControllerBasedNavigationBarAppearanceEnabled() const { return m_appearanceEnabled; }
    void setVhb_viewControllerBasedNavigationBarAppearanceEnabled(bool enabled) { m_appearanceEnabled = enabled; }
    void vhb_setupViewControllerBasedNavigationBarAppearanceIfNeeded(ViewController *page);

    // Whether the swipe back / back keys may start (the stack must hold more than one page too).
    virtual bool gestureRecognizerShouldBegin() const { return count() > 1; }
    // Back by key, mouse button or edge swipe: pops one page when allowed. True when it popped.
    bool goBack();
    bool canGoBack() const;
    bool isTransitioning() const { return m_transition != nullptr; }
    // Ends a running slide at once (tests, and before the next change).
    void finishTransition();

    TabBarItem effectiveTabBarItem() const override;
    QList<ViewController *> visibleChildViewControllers() const override;

    // The rectangle pages occupy with the current bar state.
    QRect pageRect() const;

signals:
    // The stack changed (push, pop, set); the tab controller updates its bar from it.
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

    // DragTarget: the swipe from the left edge.
    bool dragClaimsPress(const QPoint &pos) override;
    bool dragCanBegin(const QPoint &pressPos, const QPoint &delta) override;
    void dragBegan(const QPoint &pressPos) override;
    void dragMoved(const QPoint &delta) override;
    void dragEnded(const QPoint &delta, const QPointF &velocity) override;
    QWidget *dragWidget() override { return this; }

private:
    void adopt(ViewController *page);
    void layoutPages();
    void showTop(ViewController *incoming, const QList<ViewController *> &removed, ViewController *outgoing,
                 bool forward, bool animated, bool fromCurrentPositions = false);
    void releasePages(const QList<ViewController *> &pages);

    QList<QPointer<ViewController>> m_stack;
    NavigationBar *m_bar = nullptr;
    bool m_barHidden = false;
    bool m_appearanceEnabled = true;
    QPointer<QParallelAnimationGroup> m_transition;
    std::function<void()> m_transitionDone;
    bool m_edgeDragging = false;
    // The control that had focus on a page when another was pushed over it: focus goes back there.
    QHash<QObject *, QPointer<QWidget>> m_focusBeforePush;
};
