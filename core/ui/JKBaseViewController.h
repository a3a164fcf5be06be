#pragma once

#include "platform/ui/ViewController.h"

// Base of every page: a page that is the root of its stack (or has no stack) hides the navigation
// bar; pages pushed later show it unless they set setVhb_prefersNavigationBarHidden(true).
class JKBaseViewController : public ViewController
{
    Q_OBJECT
public:
    explicit JKBaseViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
