#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class NavigationController;
class NavigationItem;
class TabBarController;
class Window;

// What a tab shows for its screen.
struct TabBarItem
{
    QString title;
    QString image;         // image name (Images), drawn in its own colours
    QString selectedImage; // image name when the tab is selected
};

// A screen: a widget with the phone's life cycle. viewDidLoad runs once, before the screen is first
// shown (or when loadViewIfNeeded is called); viewWillAppear/viewDidAppear and
// viewWillDisappear/viewDidDisappear run each time a container shows or hides it. The screen's view
// is the widget itself; containers (navigation, tab, window) size and show it.
class ViewController : public QWidget
{
    Q_OBJECT
public:
    explicit ViewController(QWidget *parent = nullptr);
    ~ViewController() override;

    QWidget *view() { return this; }
    bool isViewLoaded() const { return m_loaded; }
    void loadViewIfNeeded();

    QString title() const;
    void setTitle(const QString &title);
    NavigationItem *navigationItem();
    TabBarItem &tabBarItem() { return m_tabBarItem; }
    // The item a tab shows: this screen's, with its title when the item has none.
    virtual TabBarItem effectiveTabBarItem() const;

    // Containment: the container screen this one is shown in (navigation or tab controller).
    ViewController *parentViewController() const { return m_parentVC; }
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }

    // Per-page navigation-bar flag: the bar is hidden while this page is shown (when its navigation
    // controller manages the bar per page).
    bool vhb_prefersNavigationBarHidden() const { return m_prefersBarHidden; }
    void setVhb_prefersNavigationBarHidden(bool hidden) { m_prefersBarHidden = hidden; }
    using WillAppearInjectBlock = std::function<void(ViewController *page, bool animated)>;
    const WillAppearInjectBlock &vhb_willAppearInjectBlock() const { return m_injectBlock; }
    void setVhb_willAppearInjectBlock(WillAppearInjectBlock block) { m_injectBlock = std::move(block); }
    // The page's own will-appear handling, then the injected callback.
    void vhb_viewWillAppear(bool animated);

    // Full-screen modal presentation over the window (slides up). Non-blocking.
    void present(ViewController *controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this screen presented, or this screen (or its container) when it is presented.
    void dismiss(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }
    // Shown as a presented screen of its window, also once the screen that presented it is gone.
    bool isPresented() const;

    bool isAppeared() const { return m_state == Appeared; }
    bool isAppearing() const { return m_state == Appearing || m_state == Appeared; }

    // Containers call these around showing/hiding a screen; they forward to visible children.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // Containers set these.
    void setParentViewController(ViewController *parent) { m_parentVC = parent; }
    void setPresentation(ViewController *presenting, ViewController *presented);

    // The screens a container currently shows (they get the appearance calls of the container).
    virtual QList<ViewController *> visibleChildViewControllers() const { return {}; }

signals:
    void titleChanged(const QString &title);

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated) }
    void showEvent(QShowEvent *event) override;

private:
    enum State { Disappeared, Appearing, Appeared, Disappearing };

    bool m_loaded = false;
    bool m_loading = false;
    State m_state = Disappeared;
    bool m_transitionAnimated = false;
    bool m_hidesBottomBar = false;
    bool m_prefersBarHidden = false;
    WillAppearInjectBlock m_injectBlock;
    NavigationItem *m_navigationItem = nullptr;
    TabBarItem m_tabBarItem;
    QPointer<ViewController> m_parentVC;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
};
