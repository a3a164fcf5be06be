#pragma once

#include "account/WeChatAuthRequest.h"
#include "core/ui/JKBaseViewController.h"

#include <QTimer>
#include <QVariant>

class AgreementLinksView;
class Button;

// WeChat-only login: an agreement tick with the two agreement links and one WeChat button.
class loginWXViewController : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit loginWXViewController(QWidget *parent = nullptr);
    ~loginWXViewController() override;

    Button *selectButton = nullptr;
    AgreementLinksView *redL = nullptr;
    Button *wxButton = nullptr;
    Button *backButton = nullptr;
    // Pops the page a second after a successful login, so the user sees it went through.
    QTimer popTimer;

    void wxButtonClick();
    void selectButtonClick();
    void backAction();
    void wechatLoginAuthorized(const QVariant &response);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_logo = nullptr;
    QWidget *m_brand = nullptr;
    QWidget *m_slogan = nullptr;
    WeChatAuthRequest m_wechatAuth;
};
