#include "core/ui/JKBaseNavgationController.h"

#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"

JKBaseNavgationController::JKBaseNavgationController(ViewController *root, QWidget *parent)
    : NavigationController(nullptr, parent)
{
    // The first page goes through the same push path; the stack is empty so it gets no arrow.
    if (root)
        JKBaseNavgationController::pushViewController(root, false);
}

void JKBaseNavgationController::viewDidLoad()
{
    NavigationController::viewDidLoad();
    setViewLayout();
}

void JKBaseNavgationController::setViewLayout()
{
    // The swipe-back decision is gestureRecognizerShouldBegin, which the kit asks directly.
}

bool JKBaseNavgationController::gestureRecognizerShouldBegin() const
{
    return viewControllers().size() > 1;
}

void JKBaseNavgationController::pushViewController(ViewController *page, bool animated)
{
    if (!page)
        return;
    if (!viewControllers().isEmpty()) {
        auto *back = new Button;
        back->setImage(QStringLiteral("箭头"));
        back->setImageSize(QSize(25, 25));
        back->setFixedSize(25, 25);
        back->setAccessibleName(QStringLiteral("返回"));
        connect(back, &QAbstractButton::clicked, this, &JKBaseNavgationController::backAction);
        page->navigationItem()->setLeftButton(back);
        page->setHidesBottomBarWhenPushed(true);
    }
    NavigationController::pushViewController(page, animated);
}

void JKBaseNavgationController::backAction()
{
    popViewControllerAnimated(true);
}
