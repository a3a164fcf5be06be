#pragma once

#include "account/WeChatAuthRequest.h"
#include "account/loginPhoneViewController.h"
#include "account/meLoginMuatLoginView.h"
#include "core/ui/HUDView.h"
#include "core/ui/JKBaseViewController.h"

#include <QPointer>
#include <QVariant>
#include <QVariantMap>

class QLabel;
struct OneTapPageLayout;

// One-tap login: hands the screen to the carriers' number authentication and offers WeChat and
// the phone page on the carrier's page. Its own view shows only the progress overlay.
class loginAkeyViewController : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit loginAkeyViewController(QWidget *parent = nullptr);
    ~loginAkeyViewController() override;

    QString code; // the last WeChat authorisation code

    // The carrier page's appearance.
    static QVariantMap appearanceModel();

    void handleLoginResult(const QVariantMap &result);
    void wechatButtonClick();
    void phoneNumberClick();
    void wechatLoginAuthorized(const QVariant &response);

    HUDView *progressOverlay() const { return m_progress; }
    loginPhoneViewController *phoneOverlay() const { return m_phoneOverlay; }
    bool isObservingWechat() const { return m_observing; }

protected:
    void viewDidLoad() override;

private:
    void addCustomViews(QWidget *contentView);
    void layoutCustomViews(const OneTapPageLayout &layout);
    void hideProgress();
    void loginRefused(const QString &why);
    void showPhonePage();
    void popSelf();
    void stopObserving();

    QPointer<HUDView> m_progress;
    QPointer<loginPhoneViewController> m_phoneOverlay;
    QPointer<meLoginMuatLoginView> m_chooser;
    QPointer<QLabel> m_brandLabel;
    QPointer<QLabel> m_otherLabel;
    bool m_observing = false;
    WeChatAuthRequest m_wechatAuth;
};
