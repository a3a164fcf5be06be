/*
 * Offers WeChat as the only way to log in. A tap on the WeChat button sends a request if the
 * agreement is ticked; the answer comes back as a notification, and its code is exchanged through
 * AccountApi. Success starts popTimer, whose timeout runs the same backAction as the back button.
 * The observer lives from viewDidLoad until the destructor.
 */
#include "account/loginWXViewController.h"
#include "core/ui/ViewExtensions.h"

#include "account/AccountApi.h"
#include "account/AgreementLinksView.h"
#include "core/NotificationCenter.h"
#include "core/ui/HUDToast.h"
#include "core/ui/UIColorHex.h"
#include "platform/services/WeChatClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPointer>

// Single shot, so one login leads to one pop. The interval is in milliseconds.
loginWXViewController::loginWXViewController(QWidget *parent) : JKBaseViewController(parent)
{
    popTimer.setSingleShot(true);
    popTimer.setInterval(1000);
    connect(&popTimer, &QTimer::timeout, this, &loginWXViewController::backAction);
}

// The observer block holds a bare this and must not outlast the page.
loginWXViewController::~loginWXViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void loginWXViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Qt::white);

    backButton = new Button(this);
    backButton->setImage(QStringLiteral("箭头"));
    backButton->setImageSize(QSize(25, 25));
    backButton->setAccessibleName(QStringLiteral("返回"));
    connect(backButton, &QAbstractButton::clicked, this, &loginWXViewController::backAction);

    auto *logo = new ImageView(QStringLiteral("login_icon"), this);
    logo->setContentMode(ImageView::ContentMode::AspectFit);
    m_logo = logo;
    auto *brand = PlainLabel::make(this, Fonts::medium(20), Theme::color(Theme::Colour::TextPrimary),
                                   QStringLiteral("Nomvara轻断食"), Qt::AlignCenter);
    m_brand = brand;
    auto *slogan = PlainLabel::make(this, Fonts::regular(14), Theme::color(Theme::Colour::TextSecondary),
                                    QStringLiteral("科学轻断食，轻松管理体重"), Qt::AlignCenter);
    m_slogan = slogan;

    wxButton = new Button(QStringLiteral("微信一键登录"), this);
    wxButton->setImage(QStringLiteral("login_wechat_white"));
    wxButton->setImageSize(QSize(24, 24));
    wxButton->setImagePosition(Button::ImagePosition::Left, 8);
    wxButton->setFont(Fonts::medium(18));
    wxButton->setTitleColor(Qt::white);
    wxButton->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    wxButton->setCornerRadius(25);
    connect(wxButton, &QAbstractButton::clicked, this, &loginWXViewController::wxButtonClick);

    selectButton = new Button(this);
    selectButton->setImage(QStringLiteral("login_unselect"));
    selectButton->setImage(QStringLiteral("login_select"), Button::State::Selected);
    selectButton->setImageSize(QSize(14, 14));
    selectButton->setAccessibleName(QStringLiteral("同意协议"));
    // Starts ticked, so wxButtonClick refuses only after the user has cleared the tick.
    selectButton->setSelected(true);
    connect(selectButton, &QAbstractButton::clicked, this, &loginWXViewController::selectButtonClick);

    redL = new AgreementLinksView(this);
    // The link block passes the page on to openLink, and a weak pointer becomes null instead of
    // dangling if the page has gone.
    QPointer<loginWXViewController> weakSelf(this);
    redL->linkTapped = [weakSelf](int index) { AgreementLinksView::openLink(index, weakSelf); };

    NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(KNotificationWXLOGIN_AUTHORIZED),
                                                    [this](const QVariant &object) { wechatLoginAuthorized(object); });
}

// Logo, name and slogan hang from the status bar; the button and the agreement row stand on the
// bottom inset. At a width of 375 the 88-wide logo starts at x = 143 and the button is 311 wide.
void loginWXViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    // Before viewDidLoad there are no controls to place, and the pointers used below are still
    // null.
    if (!backButton)
        return;
    const int top = ScreenMetrics::statusBarHeight();
    const int w = width();
    backButton->setGeometry(6, top, 44, 44);
    m_logo->setGeometry((w - 88) / 2, top + 90, 88, 88);
    m_brand->setGeometry(0, top + 192, w, 30);
    m_slogan->setGeometry(0, top + 226, w, 22);
    const int bottom = height() - ScreenMetrics::bottomInset();
    wxButton->setGeometry(32, bottom - 170, w - 64, 50);
    const int linksWidth = redL->contentWidth();
    // The row is centred as a whole, with 18 kept for the tick. For w = 375 and links 200 wide,
    // rowLeft is 78: the tick button covers 74 to 96, and the links start right at its edge and
    // end at 296.
    const int rowLeft = (w - linksWidth - 18) / 2;
    selectButton->setGeometry(rowLeft - 4, bottom - 100, 22, 22);
    redL->setGeometry(rowLeft + 18, bottom - 100, linksWidth, 22);
}

void loginWXViewController::selectButtonClick()
{
    // The tick toggles, so the agreement check below means something.
    selectButton->setSelected(!selectButton->isSelected());
}

// The agreement is checked before anything is sent, so without the tick no WeChat request exists
// and no answer can be taken later.
void loginWXViewController::wxButtonClick()
{
    if (!selectButton->isSelected()) {
        HUDToast::showError(QStringLiteral("请阅读并同意协议"));
        return;
    }
    m_wechatAuth.send();
}

// An answer to another page's request gives an empty code and is dropped. The code is not kept
// after the login call, and a login that does not succeed never starts the timer, so the page
// stays for another try.
void loginWXViewController::wechatLoginAuthorized(const QVariant &response)
{
    const QString code = m_wechatAuth.take(response);
    if (code.isEmpty())
        return;
    AccountApi::wechatLogin(code, this, [this] { popTimer.start(); });
}

// Stopping the timer first keeps a tap on the back button during the waiting second from being
// followed by a second pop, which could remove the page beneath.
void loginWXViewController::backAction()
{
    popTimer.stop();
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
