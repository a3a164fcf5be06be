#pragma once

#include "platform/ui/TabBarController.h"

#include <QImage>

// A base for tab screens: each tab's screen goes into its own JKBaseNavgationController.
class JKBaseTabBarController : public TabBarController
{
    Q_OBJECT
public:
    explicit JKBaseTabBarController(QWidget *parent = nullptr);

    void setupChildViewController(ViewController *controller, const QString &title, const QString &image,
                                  const QString &selectedImage);
    static QImage imageWithColor(const QColor &color);
    // Hides the first tab bar among the screen's children; nothing else.
    void hideDefaultTabBarView();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual void setViewLayout() {}
};
