#pragma once

#include "account/SmsCountdown.h"
#include "account/WeChatAuthRequest.h"
#include "core/ui/JKBaseViewController.h"

#include <QVariant>
#include <functional>

class AgreementLinksView;
class Button;
class QLineEdit;

// Phone-number login with an SMS code; also offers WeChat. Reached only from the one-tap page,
// either presented or as an overlay on the key window.
class loginPhoneViewController : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit loginPhoneViewController(QWidget *parent = nullptr);
    ~loginPhoneViewController() override;

    QLineEdit *phoneText = nullptr;
    QLineEdit *codeText = nullptr;
    Button *codeButton = nullptr;
    Button *loginButton = nullptr;
    Button *isSelectButton = nullptr;
    AgreementLinksView *redL = nullptr;
    Button *weixinButton = nullptr;
    Button *backButton = nullptr;

    QString code; // the last WeChat authorisation code
    // 1 after the back button or a WeChat login, 2 after a phone login.
    std::function<void(int)> backBlock;
    SmsCountdown countdown;

    void codeButtonClcik();
    void loginButtonClick();
    void weixinLogin();
    void ISSelectClcik();
    void backAction();
    void wechatLoginAuthorized(const QVariant &response);

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void endEditing();
    void closeSelf();
    void closeAfterLogin();

    QWidget *m_phoneBox = nullptr;
    QWidget *m_codeBox = nullptr;
    QWidget *m_titleLabel = nullptr;
    QWidget *m_subtitleLabel = nullptr;
    QWidget *m_otherLabel = nullptr;
    WeChatAuthRequest m_wechatAuth;
};
