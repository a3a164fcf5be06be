/*
 * Runs a screen's life cycle and its links to the containers and presenters around it. Containers
 * call beginAppearanceTransition and then endAppearanceTransition; the first loads the screen when
 * it is about to appear, and both run the page's hooks and pass the call on to the visible
 * children. Presenting and dismissing are handed to the Window, while setPresentation keeps the
 * pointers between presenter and presented screen in step.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

ViewController::ViewController(QWidget *parent) : QWidget(parent)
{
    // Pages paint a white background unless they choose another.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

ViewController::~ViewController()
{
    // The presenter may have moved on to another screen, so its pointer is cleared only while it
    // still names this one.
    if (m_presenting && m_presenting->m_presented == this)
        m_presenting->m_presented = nullptr;
}

void ViewController::loadViewIfNeeded()
{
    // The loading flag stops viewDidLoad from running twice when it triggers a show or another
    // load itself. isViewLoaded() stays false until viewDidLoad has returned.
    if (m_loaded || m_loading)
        return;
    m_loading = true;
    viewDidLoad();
    m_loading = false;
    m_loaded = true;
}

QString ViewController::title() const
{
    return m_navigationItem ? m_navigationItem->title() : QString();
}

void ViewController::setTitle(const QString &title)
{
    if (title == this->title())
        return;
    navigationItem()->setTitle(title);
    emit titleChanged(title);
}

NavigationItem *ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

TabBarItem ViewController::effectiveTabBarItem() const
{
    // Works on a copy, so the borrowed title is not stored and a later setTitle still shows in the
    // tab.
    TabBarItem item = m_tabBarItem;
    if (item.title.isEmpty())
        item.title = title();
    return item;
}

NavigationController *ViewController::navigationController() const
{
    // The search starts at the parent, so a navigation controller never finds itself; the nearest
    // enclosing one wins.
    for (ViewController *vc = m_parentVC; vc; vc = vc->parentViewController()) {
        if (auto *nav = qobject_cast<NavigationController *>(vc))
            return nav;
    }
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *vc = m_parentVC; vc; vc = vc->parentViewController()) {
        if (auto *tab = qobject_cast<TabBarController *>(vc))
            return tab;
    }
    return nullptr;
}

void ViewController::vhb_viewWillAppear(bool animated)
{
    viewWillAppear(animated);
    if (m_injectBlock) {
        // The block may replace itself; call a copy.
        const WillAppearInjectBlock block = m_injectBlock;
        block(this, animated);
    }
}

void ViewController::present(ViewController *controller, bool animated, std::function<void()> completion)
{
    if (!controller)
        return;
    Window *window = Window::of(this);
    if (!window)
        window = Window::keyWindow();
    // With no window to show it in, the controller is deleted later, so callers must not rely on
    // it after this call.
    if (!window) {
        controller->deleteLater();
        return;
    }
    window->presentViewController(this, controller, animated, std::move(completion));
}

void ViewController::dismiss(bool animated, std::function<void()> completion)
{
    // What this screen presented goes first; otherwise the nearest presented screen going up from
    // here. For example, a page inside a presented navigation controller has no presenter of its
    // own, so the whole navigation controller is dismissed.
    ViewController *target = nullptr;
    if (m_presented) {
        target = m_presented;
    } else {
        for (ViewController *vc = this; vc; vc = vc->parentViewController()) {
            if (vc->isPresented()) {
                target = vc;
                break;
            }
        }
    }
    Window *window = target ? Window::of(target) : nullptr;
    if (!target || !window) {
        // Nothing to dismiss still counts as finished, so the caller's follow-up runs at once.
        if (completion)
            completion();
        return;
    }
    window->dismissViewController(target, animated, std::move(completion));
}

bool ViewController::isPresented() const
{
    if (m_presenting)
        return true;
    // The presenter may be gone (popped, deleted) while this screen is still up: it goes all the same.
    const Window *window = Window::of(this);
    return window && window->isPresented(this);
}

void ViewController::setPresentation(ViewController *presenting, ViewController *presented)
{
    // Called on the presented screen with its presenter, or with (null, null) when it goes away.
    if (m_presenting && m_presenting->m_presented == this)
        m_presenting->m_presented = nullptr;
    m_presenting = presenting;
    if (presenting)
        presenting->m_presented = this;
    Q_UNUSED(presented)
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        // A repeated call in the same direction stops here, so neither the hooks nor the children
        // hear it twice. A change of direction midway is accepted: from Appearing to Disappearing,
        // viewDidAppear is skipped.
        if (m_state == Appearing || m_state == Appeared)
            return;
        loadViewIfNeeded();
        m_state = Appearing;
        m_transitionAnimated = animated;
        vhb_viewWillAppear(animated);
    } else {
        if (m_state == Disappearing || m_state == Disappeared)
            return;
        m_state = Disappearing;
        m_transitionAnimated = animated;
        viewWillDisappear(animated);
    }
    // The children are asked for after this screen's own hook, so changes the hook makes to them
    // count.
    const QList<ViewController *> children = visibleChildViewControllers();
    for (ViewController *child : children) {
        if (child)
            child->beginAppearanceTransition(appearing, animated);
    }
}

void ViewController::endAppearanceTransition()
{
    // Finishes whichever direction was begun last, with the animated flag stored then. In a
    // settled state it returns without reaching the children.
    if (m_state == Appearing) {
        m_state = Appeared;
        viewDidAppear(m_transitionAnimated);
    } else if (m_state == Disappearing) {
        m_state = Disappeared;
        viewDidDisappear(m_transitionAnimated);
    } else {
        return;
    }
    const QList<ViewController *> children = visibleChildViewControllers();
    for (ViewController *child : children) {
        if (child)
            child->endAppearanceTransition();
    }
}

void ViewController::showEvent(QShowEvent *event)
{
    // A screen shown outside any container still loads before it is painted.
    loadViewIfNeeded();
    QWidget::showEvent(event);
}
