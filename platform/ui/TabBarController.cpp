/*
 * Keeps a list of child controllers, shows the selected one and places the tab bar over the bottom
 * of it. A tap passes shouldSelectViewController and then setSelectedIndex, which swaps the
 * children between the begin and end of their appearance transitions. Changes in a child's title
 * rebuild the bar's items, and changes in a navigation stack decide anew whether the bar shows.
 * Geometry and bar visibility are settled in layoutChildren, so whatever affects them ends there.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TabBar.h"

TabBarController::TabBarController(QWidget *parent) : ViewController(parent)
{
    setTabBar(new TabBar);
}

QList<ViewController *> TabBarController::viewControllers() const
{
    QList<ViewController *> result;
    for (const auto &c : m_children) {
        // An entry can be empty, so callers get only the controllers that still exist.
        if (c)
            result << c.data();
    }
    return result;
}

void TabBarController::connectChild(ViewController *child)
{
    if (child->parentWidget() != this) {
        child->hide();
        child->setParent(this);
    }
    child->setParentViewController(this);
    // Pushing or popping a page can hide or show the bar. The connection is unique because
    // setViewControllers comes through here again for children it keeps.
    if (auto *nav = qobject_cast<NavigationController *>(child))
        connect(nav, &NavigationController::stackChanged, this, &TabBarController::updateBarVisibility,
                Qt::UniqueConnection);
    connect(child, &ViewController::titleChanged, this, &TabBarController::reloadTabItems, Qt::UniqueConnection);
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers)
{
    // Read before the list is replaced, since the selection is only an index into it.
    ViewController *oldSelected = selectedViewController();
    const bool onScreen = isAppearing();
    for (ViewController *old : viewControllers()) {
        if (!controllers.contains(old)) {
            if (onScreen && old == oldSelected) {
                // Appearance calls go out only while this controller is on screen itself, and a
                // begin is matched by an end.
                old->beginAppearanceTransition(false, false);
                old->endAppearanceTransition();
            }
            old->hide();
            old->setParentViewController(nullptr);
            // Controllers left out of the new list are destroyed, so a caller must not use them
            // again.
            old->deleteLater();
        }
    }
    m_children.clear();
    for (ViewController *c : controllers) {
        if (!c)
            continue;
        connectChild(c);
        m_children << c;
    }
    // The index is kept, not the controller: with index 3 selected, a new list of two selects
    // index 1.
    m_selected = m_children.isEmpty() ? 0 : qBound(0, m_selected, int(m_children.size()) - 1);
    reloadTabItems();
    ViewController *sel = selectedViewController();
    for (ViewController *c : viewControllers()) {
        if (c != sel)
            c->hide();
    }
    if (sel) {
        sel->loadViewIfNeeded();
        if (onScreen && sel != oldSelected)
            sel->beginAppearanceTransition(true, false);
        sel->show();
        if (onScreen && sel != oldSelected)
            sel->endAppearanceTransition();
    }
    updateBarVisibility();
}

void TabBarController::addChildViewController(ViewController *controller)
{
    QList<ViewController *> list = viewControllers();
    if (!controller || list.contains(controller))
        return;
    list << controller;
    setViewControllers(list);
}

ViewController *TabBarController::selectedViewController() const
{
    return m_selected >= 0 && m_selected < m_children.size() ? m_children.at(m_selected).data() : nullptr;
}

bool TabBarController::shouldSelectViewController(int)
{
    return true;
}

void TabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_children.size())
        return;
    // Taken before m_selected changes, or old and new would be the same.
    ViewController *old = selectedViewController();
    m_selected = index;
    if (m_tabBar)
        m_tabBar->setSelectedIndex(index);
    ViewController *now = selectedViewController();
    if (old != now) {
        const bool onScreen = isAppearing();
        if (onScreen && old)
            old->beginAppearanceTransition(false, false);
        if (now) {
            now->loadViewIfNeeded();
            if (onScreen)
                now->beginAppearanceTransition(true, false);
        }
        // Geometry is set before the new child is shown, so it does not first appear at a stale
        // size.
        updateBarVisibility();
        if (now) {
            // The new child covers the old one before that is hidden, so no empty frame lies
            // between them.
            now->show();
            now->raise();
        }
        if (old)
            old->hide();
        // Raising the child put it above the bar, so the bar has to come back on top.
        if (m_tabBar)
            m_tabBar->raise();
        if (onScreen) {
            if (old)
                old->endAppearanceTransition();
            if (now)
                now->endAppearanceTransition();
        }
    }
    // Also sent when the selected tab is chosen again, though no transition runs then.
    emit didSelectViewController(index);
}

void TabBarController::setTabBar(TabBar *bar)
{
    if (!bar || bar == m_tabBar)
        return;
    // Deferred, because the old bar may be the one whose signal led here.
    if (m_tabBar)
        m_tabBar->deleteLater();
    m_tabBar = bar;
    bar->setParent(this);
    // After a refusal the bar is set back to the index that is still selected.
    connect(bar, &TabBar::itemTapped, this, [this](int index) {
        if (shouldSelectViewController(index))
            setSelectedIndex(index);
        else if (m_tabBar)
            m_tabBar->setSelectedIndex(m_selected);
    });
    reloadTabItems();
    bar->setSelectedIndex(m_selected);
    // setParent hides a widget, so the bar is shown again; layoutChildren then has the last word
    // on its visibility.
    bar->show();
    layoutChildren();
}

void TabBarController::reloadTabItems()
{
    if (!m_tabBar)
        return;
    QList<TabBarItem> items;
    for (ViewController *c : viewControllers())
        items << c->effectiveTabBarItem();
    m_tabBar->setItems(items);
    m_tabBar->setSelectedIndex(m_selected);
}

void TabBarController::updateBarVisibility()
{
    bool hide = false;
    if (auto *nav = qobject_cast<NavigationController *>(selectedViewController())) {
        const QList<ViewController *> pages = nav->viewControllers();
        // The root page at index 0 is not asked. One pushed page that hides the bar keeps it
        // hidden for pages above it too.
        for (int i = 1; i < pages.size(); ++i)
            hide = hide || pages.at(i)->hidesBottomBarWhenPushed();
    }
    m_barHidden = hide;
    layoutChildren();
}

void TabBarController::layoutChildren()
{
    const int barH = ScreenMetrics::bottomBarHeight() + (m_tabBar ? m_tabBar->bottomMargin() : 0);
    // Only m_barHidden gives the bar's room to the content; with m_barViewHidden the strip stays
    // reserved.
    const int contentH = m_barHidden ? height() : height() - barH;
    for (ViewController *c : viewControllers())
        c->setGeometry(0, 0, width(), qMax(0, contentH));
    if (m_tabBar) {
        const int prot = m_tabBar->protrusion();
        // With a height of 600, barH 50 and a protrusion of 20, the content is 550 high and the
        // bar starts at 530 with height 70, overlapping the content by 20.
        m_tabBar->setGeometry(0, height() - barH - prot, width(), barH + prot);
        m_tabBar->setVisible(!m_barHidden && !m_barViewHidden);
        m_tabBar->raise();
    }
}

void TabBarController::setTabBarViewHidden(bool hidden)
{
    m_barViewHidden = hidden;
    layoutChildren();
}

void TabBarController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutChildren();
}

QList<ViewController *> TabBarController::visibleChildViewControllers() const
{
    if (ViewController *sel = selectedViewController())
        return {sel};
    return {};
}
