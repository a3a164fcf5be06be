/*
 * Builds tab screens by wrapping each controller in a navigation controller and adding that as the
 * tab. Loading runs the base class first and then setViewLayout(), the hook where a subclass can
 * set up its tabs.
 */
#include "kept/core/ui/JKBaseTabBarController.h"

#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/UIColorHex.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"

JKBaseTabBarController::JKBaseTabBarController(QWidget *parent) : TabBarController(parent) {}

void JKBaseTabBarController::viewDidLoad()
{
    TabBarController::viewDidLoad();
    setViewLayout();
}

void JKBaseTabBarController::viewWillAppear(bool animated)
{
    TabBarController::viewWillAppear(animated);
}

// A null controller is ignored. The title and tab item are set on the inner controller before it
// is wrapped. Without a tab bar only the styling is skipped; the tab is still added.
void JKBaseTabBarController::setupChildViewController(ViewController *controller, const QString &title,
                                                      const QString &image, const QString &selectedImage)
{
    if (!controller)
        return;
    controller->setTitle(title);
    controller->tabBarItem() = TabBarItem{title, image, selectedImage};
    auto *nav = new JKBaseNavgationController(controller);
    if (TabBar *bar = tabBar()) {
        const QColor grey = Theme::color(Theme::Colour::TextPrimary);
        bar->setTitleColors(grey, grey);
        bar->setTitleFont(Fonts::system(12));
    }
    addChildViewController(nav);
}

QImage JKBaseTabBarController::imageWithColor(const QColor &color)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Children are searched in their list order and the search ends at the first tab bar, so further
// bars stay as they are.
void JKBaseTabBarController::hideDefaultTabBarView()
{
    for (QObject *child : children()) {
        if (auto *bar = qobject_cast<TabBar *>(child)) {
            // The controller's own bar is shown again by every layout unless told to stay hidden.
            if (bar == tabBar())
                setTabBarViewHidden(true);
            else
                bar->hide();
            return;
        }
    }
}
