#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

#include "platform/ui/TabBar.h"

// Screens side by side behind a tab bar (usually one NavigationController per tab). The bar hides
// while the selected stack holds a page pushed with hidesBottomBarWhenPushed. The bar widget is
// replaceable (setTabBar), e.g. by a bar with a raised centre button (see TabBar::setProtrusion).
class TabBarController : public ViewController
{
    Q_OBJECT
public:
    explicit TabBarController(QWidget *parent = nullptr);

    void setViewControllers(const QList<ViewController *> &controllers);
    void addChildViewController(ViewController *controller);
    QList<ViewController *> viewControllers() const;
    ViewController *selectedViewController() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    TabBar *tabBar() const { return m_tabBar; }
    // The controller takes the bar and deletes the previous one.
    void setTabBar(TabBar *bar);
    bool isTabBarHidden() const { return m_barHidden; }
    // Keeps the bar's widget hidden through every later layout, resize and tab change (the content
    // keeps its place above where the bar was); false gives it back to the pushed-page rule.
    void setTabBarViewHidden(bool hidden);
    bool isTabBarViewHidden() const { return m_barViewHidden; }
    // Re-reads the tab items from the child screens.
    void reloadTabItems();

    QList<ViewController *> visibleChildViewControllers() const override;

signals:
    void didSelectViewController(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Called when a tab is tapped; return false to refuse the selection.
    virtual bool shouldSelectViewController(int index);

private:
    void updateBarVisibility();
    void layoutChildren();
    void connectChild(ViewController *child);

    QList<QPointer<ViewController>> m_children;
    QPointer<TabBar> m_tabBar;
    int m_selected = 0;
    bool m_barHidden = false;
    bool m_barViewHidden = false;
};
