#include "core/ui/JKBaseViewController.h"

#include "platform/ui/NavigationController.h"

JKBaseViewController::JKBaseViewController(QWidget *parent) : ViewController(parent) {}

void JKBaseViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // Scroll views never adjust their insets and the bar is opaque: both are the kit's only behaviour.
    NavigationController *nav = navigationController();
    if (!nav || nav->count() < 2)
        setVhb_prefersNavigationBarHidden(true);
}

void JKBaseViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
}
