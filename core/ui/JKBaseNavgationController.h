#pragma once

#include "platform/ui/NavigationController.h"

// The app's navigation stack: every page pushed after the first gets the back arrow "箭头" (25 x 25)
// as its left item and hides the tab bar; swipe-back only with more than one page.
class JKBaseNavgationController : public NavigationController
{
    Q_OBJECT
public:
    explicit JKBaseNavgationController(ViewController *root = nullptr, QWidget *parent = nullptr);

    void pushViewController(ViewController *page, bool animated) override;
    bool gestureRecognizerShouldBegin() const override;

public slots:
    void backAction();

protected:
    void viewDidLoad() override;
    void setViewLayout();
};
