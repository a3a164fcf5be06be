#pragma once

#include <memory>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/ui/ViewController.h"
class NavigationController;

// The application's one main window (375 x 667 points by default, from ScreenMetrics). It shows the
// root screen, screens presented full-screen over it, and — as the key window — the layer for sheets,
// popups, alerts, toasts and the loading overlay: widgets made with the window as parent, full size,
// above everything. Toasts and loading overlays stay above sheets added later (see setTopmost).
class Window final : public QWidget
{
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // The key window (the one made key last, else the last window); null when there is none.
    static Window *keyWindow();
    // The last window created that still exists.
    static Window *lastWindow();
    static QList<Window *> windows();
    // The Window a widget lives in, or null.
    static Window *of(const QWidget *widget);

    void makeKeyAndVisible();

    ViewController *rootViewController() const { return m_root; }
    // Takes the screen; the old root is hidden now and deleted later (never inside its own callback).
    // Input to the window is held for a moment after (TransitionGuard), as after a slide.
    void setRootViewController(ViewController *root);

    // Whether `controller` is one of the screens presented over the root now.
    bool isPresented(const ViewController *controller) const;
    // The screen on top: the last presented one, else the root.
    ViewController *topViewController() const;
    // The navigation stack the user sees (inside presented screens, tabs), or null.
    NavigationController *visibleNavigationController() const;
    // Back by Esc, Alt+Left or the mouse back button: pops one page of the visible stack when it
    // has one to go back to and no sheet or alert covers it; on a presented screen with no page to
    // pop, taps the screen's own back or close control (named "返回" or "关闭…").
    bool goBack();

    // Marks a child as topmost (toasts, loading overlay): kept above every other child.
    static void setTopmost(QWidget *child, bool topmost = true);
    // Marks a child as passive (toasts): it does not stop the back keys.
    static void setPassive(QWidget *child, bool passive = true);
    // A sheet, popup or alert on the window (visible, not passive) is in the way of going back.
    bool hasBlockingOverlay() const;
    // The sheet, popup or alert on top, or null.
    QWidget *topOverlay() const;
    // Esc on a sheet or popup: taps its close button (named "关闭…", "取消", "返回" or "我知道了"). True when one was
    // tapped.
    bool closeTopOverlay();
    // What the keyboard and a screen reader move through now: the top overlay, else the top screen.
    QWidget *activeLayer() const;
    // The controls Tab visits in the active layer, in the order they are seen (rows top to bottom,
    // each left to right).
    QList<QWidget *> focusOrder() const;

    // Used by ViewController::present / dismiss.
    void presentViewController(ViewController *presenter, ViewController *controller, bool animated,
                               std::function<void()> completion);
    void dismissViewController(ViewController *controller, bool animated, std::function<void()> completion);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void raiseTopmost();
    bool isScreenLayer(const QWidget *w) const;
    bool isOverlay(const QWidget *w) const;
    bool closeTopPresented();
    void overlayShown(QWidget *overlay);
    void overlayGone(QWidget *overlay);
    void holdAfterOverlay();

    QPointer<ViewController> m_root;
    QList<QPointer<ViewController>> m_presented;
    bool m_raising = false;
    // Where focus goes back to when an overlay closes.
    QHash<QWidget *, QPointer<QWidget>> m_returnFocus;
    // False once the window is being destroyed: overlays deleted with it must not touch it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
