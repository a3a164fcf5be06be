#pragma once

#include "platform/ui/TabBarController.h"

#include <QImage>
#include <QVariantMap>

class LZCustomTabbar;
class NavigationController;

// The five-tab main screen; each tab is its own navigation stack. The Record tab is selected by the
// raised centre button of its custom bar.
class TabbarViewController final : public TabBarController
{
    Q_OBJECT
public:
    explicit TabbarViewController(QWidget *parent = nullptr);

    LZCustomTabbar *customTabBar() const;
    // What the home tab's screen is made with (before the screen loads).
    void setHomeArguments(const QVariantMap &args) { m_homeArgs = args; }

    static QImage imageWithColor(const QColor &color);
    static QImage lineImageWithColor(const QColor &color);
    // The screen the user sees, from the key window's root.
    static ViewController *findCurrentShowingViewController();
    static ViewController *findCurrentShowingViewControllerFrom(ViewController *vc);

    // Wraps a tab's screen in its stack with its title, images and colours.
    NavigationController *addChildVc(ViewController *childVc, const QString &title, const QString &image,
                                     const QString &selectedImage);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void initUI();

    QVariantMap m_homeArgs;
};
