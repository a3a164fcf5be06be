/*
 * Builds the main screen's five tabs and finds the screen the user is looking at. Loading runs
 * initUI(), which sets up the custom bar first and then wraps each registered screen in a
 * navigation stack through addChildVc(). The position in that list is the tab's index, which the
 * centre button relies on. When the account changes, the tabs out of sight are taken back to their
 * first screens. The static search works on its own, starting from the key window.
 */
#include "app/TabbarViewController.h"
#include "core/ui/ViewExtensions.h"

#include "app/LZCustomTabbar.h"
#include "core/NotificationCenter.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

TabbarViewController::TabbarViewController(QWidget *parent) : TabBarController(parent)
{
    setAccessibleName(QStringLiteral("TabbarViewController"));
    // Pages pushed in the other tabs show the previous account's data: those tabs start again from
    // their first screen, which asks for the new identifier's. The tab in use keeps its page (the
    // login or sign-out the user is in).
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::userIdentifierChanged, this, [this] {
        // With tab 0 selected and three screens in tab 4, tab 4 drops to its first screen while
        // tab 0 keeps its pages. Stacks with a single screen are left alone.
        const QList<ViewController *> stacks = viewControllers();
        for (int i = 0; i < stacks.size(); ++i) {
            auto *stack = qobject_cast<NavigationController *>(stacks.at(i));
            if (stack && i != selectedIndex() && stack->viewControllers().size() > 1)
                stack->popToRootViewControllerAnimated(false);
        }
    });
}

// Null while the bar is not an LZCustomTabbar, so callers have to check, as viewDidAppear() does.
LZCustomTabbar *TabbarViewController::customTabBar() const
{
    return qobject_cast<LZCustomTabbar *>(tabBar());
}

void TabbarViewController::viewDidLoad()
{
    TabBarController::viewDidLoad();
    ViewExt::setBackgroundColor(this, Qt::white);
    initUI();
}

void TabbarViewController::initUI()
{
    auto *bar = new LZCustomTabbar;
    bar->setTitleColors(Theme::color(Theme::Colour::TabIdle), Theme::color(Theme::Colour::Brand));
    bar->setTitleFont(Fonts::system(10));
    bar->setTopLineColor(QColor(QStringLiteral("#fb9966")));
    // The bar's callback holds a guarded pointer, so a tap does nothing once this screen is gone.
    // Index 2 is the Record tab, counted from zero.
    QPointer<TabbarViewController> self(this);
    bar->btnClickBlock = [self](QAbstractButton *) {
        if (self)
            self->setSelectedIndex(2);
    };
    setTabBar(bar);
    bar->button();

    auto &registry = ScreenRegistry::shared();
    // Keep Record third when changing this list, or the centre button opens another tab. Record
    // has no images here. The home arguments are read at this point, so setting them later has no
    // effect on the home screen.
    const QList<ViewController *> tabs = {
        addChildVc(registry.create(ScreenNames::HomeViewController, m_homeArgs), QStringLiteral("断食"),
                   QStringLiteral("tabbar_one"), QStringLiteral("tabbar_oneselect")),
        addChildVc(registry.create(ScreenNames::DataViewController), QStringLiteral("数据"),
                   QStringLiteral("tabbar_two"), QStringLiteral("tabbar_twoselect")),
        addChildVc(registry.create(ScreenNames::RecordViewController), QStringLiteral("记录"), QString(), QString()),
        addChildVc(registry.create(ScreenNames::WeightViewController), QStringLiteral("体重"),
                   QStringLiteral("tabbar_four"), QStringLiteral("tabbar_fourselect")),
        addChildVc(registry.create(ScreenNames::MeViewController), QStringLiteral("我的"),
                   QStringLiteral("tabbar_five"), QStringLiteral("tabbar_fiveselect")),
    };
    setViewControllers(tabs);
}

// The title and images go on the screen itself before it is wrapped; the colours are set on the
// bar in initUI(). A null screen is replaced by an empty one, so the tabs after it keep their
// indexes.
NavigationController *TabbarViewController::addChildVc(ViewController *childVc, const QString &title,
                                                       const QString &image, const QString &selectedImage)
{
    if (!childVc)
        childVc = new ViewController; // a missing screen must not take the whole tab screen down
    childVc->setTitle(title);
    childVc->tabBarItem() = TabBarItem{title, image, selectedImage};
    return new JKBaseNavgationController(childVc);
}

// Applied at each appearance, unlike the setup in initUI(), which runs on loading.
void TabbarViewController::viewDidAppear(bool animated)
{
    TabBarController::viewDidAppear(animated);
    if (LZCustomTabbar *bar = customTabBar())
        LZCustomTabbar::setTabBarUI(bar->subviews(), bar, Qt::red, Qt::white);
}

// A single pixel. The fill converts the colour to the premultiplied format, so translucent colours
// work too.
QImage TabbarViewController::imageWithColor(const QColor &color)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

QImage TabbarViewController::lineImageWithColor(const QColor &color)
{
    // Half a point high at two pixels per point.
    QImage image(ScreenMetrics::width() * 2, 1, QImage::Format_ARGB32_Premultiplied);
    // For a screen 375 points wide the image is 750 by 1 pixels, which at ratio 2 draws as 375 by
    // 0.5 points.
    image.setDevicePixelRatio(2);
    image.fill(color);
    return image;
}

ViewController *TabbarViewController::findCurrentShowingViewController()
{
    Window *window = Window::keyWindow();
    return window ? findCurrentShowingViewControllerFrom(window->rootViewController()) : nullptr;
}

// Goes down one container at a time until it meets a screen that is none. A presented screen is
// followed first because it covers the tabs or stack that presented it; testing for those first
// would return a page hidden beneath. Without one, a tab controller leads to its selected stack,
// and the stack to its top page. A missing screen on the way, such as the top of an empty stack,
// gives null.
ViewController *TabbarViewController::findCurrentShowingViewControllerFrom(ViewController *vc)
{
    if (!vc)
        return nullptr;
    if (vc->presentedViewController())
        return findCurrentShowingViewControllerFrom(vc->presentedViewController());
    if (auto *tabs = qobject_cast<TabBarController *>(vc))
        return findCurrentShowingViewControllerFrom(tabs->selectedViewController());
    if (auto *nav = qobject_cast<NavigationController *>(vc))
        return findCurrentShowingViewControllerFrom(nav->topViewController());
    return vc;
}
