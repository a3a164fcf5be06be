/*
 * Logs in with a phone number and an SMS code, or through WeChat, and then hands control back to
 * whoever opened the page. Input is checked by PhoneLoginForm before a request goes out, and a
 * successful code request starts the countdown that drives the code button. Both kinds of login
 * end in closeAfterLogin, while the back button ends in backAction. These two report through
 * backBlock first and close the page themselves only if it still exists, since the block may have
 * destroyed it.
 */
#include "account/loginPhoneViewController.h"
#include "core/ui/ViewExtensions.h"

#include "account/AccountApi.h"
#include "account/AgreementLinksView.h"
#include "account/PhoneLoginForm.h"
#include "core/NotificationCenter.h"
#include "core/ui/HUDToast.h"
#include "core/ui/UIColorHex.h"
#include "platform/services/WeChatClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
// The field paints no background or frame of its own, so the rounded box from fieldBox shows
// through.
QLineEdit *inputField(const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setFont(Fonts::regular(16));
    field->setFrame(false);
    field->setPlaceholderText(placeholder);
    QPalette pal = field->palette();
    pal.setColor(QPalette::PlaceholderText, colorWithHexString(QStringLiteral("#4C4C4C")));
    pal.setColor(QPalette::Text, Theme::color(Theme::Colour::TextPrimary));
    pal.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(pal);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    return field;
}

// The selector by object name keeps the style on the box itself; a bare rule would also reach the
// widgets inside it. A radius of 25 is half the 50 height that resizeEvent gives the box, which
// makes its ends round.
QWidget *fieldBox(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("phoneFieldBox"));
    box->setStyleSheet(QStringLiteral("#phoneFieldBox { background: %1; border-radius: 25px; }")
                           .arg(Theme::hex(Theme::Colour::PageBackground)));
    return box;
}
} // namespace

loginPhoneViewController::loginPhoneViewController(QWidget *parent) : JKBaseViewController(parent) {}

// Needed even though viewDidDisappear unregisters too: a page can be destroyed without having
// disappeared, and the observer block holds a bare this.
loginPhoneViewController::~loginPhoneViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void loginPhoneViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Qt::white);

    backButton = new Button(this);
    backButton->setImage(QStringLiteral("nav_close"));
    backButton->setImageSize(QSize(22, 22));
    backButton->setAccessibleName(QStringLiteral("返回"));
    connect(backButton, &QAbstractButton::clicked, this, &loginPhoneViewController::backAction);

    auto *title = PlainLabel::make(this, Fonts::medium(26), Theme::color(Theme::Colour::TextPrimary),
                                   QStringLiteral("手机号登录"));
    m_titleLabel = title;
    auto *subtitle = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary),
                                      QStringLiteral("未注册的手机号验证后将自动创建账号"));
    m_subtitleLabel = subtitle;

    m_phoneBox = fieldBox(this);
    phoneText = inputField(QStringLiteral("请输入手机号"), m_phoneBox);
    phoneText->setMaxLength(20);
    phoneText->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // The validator only limits typing. Whether the number is good enough is decided at the tap,
    // by codeRequestError and loginError.
    phoneText->setValidator(PhoneLoginForm::makeTypingValidator(phoneText));
    phoneText->setAccessibleName(QStringLiteral("手机号"));

    m_codeBox = fieldBox(this);
    codeText = inputField(QStringLiteral("请输入验证码"), m_codeBox);
    codeText->setMaxLength(10);
    codeText->setInputMethodHints(Qt::ImhDigitsOnly);
    codeText->setAccessibleName(QStringLiteral("验证码"));
    codeButton = new Button(SmsCountdown::idleTitle(), m_codeBox);
    codeButton->setFont(Fonts::medium(14));
    codeButton->setTitleColor(Theme::color(Theme::Colour::Brand));
    codeButton->setTitleColor(Theme::color(Theme::Colour::TextDisabled), Button::State::Disabled);
    // Routes the fields' key presses through eventFilter, which handles the Return key.
    for (QLineEdit *field : {phoneText, codeText})
        field->installEventFilter(this);

    loginButton = new Button(QStringLiteral("登录"), this);
    loginButton->setFont(Fonts::medium(18));
    loginButton->setTitleColor(Qt::white);
    loginButton->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    loginButton->setCornerRadius(25);

    isSelectButton = new Button(this);
    isSelectButton->setImage(QStringLiteral("login_unselect"));
    isSelectButton->setImage(QStringLiteral("login_select"), Button::State::Selected);
    isSelectButton->setImageSize(QSize(14, 14));
    isSelectButton->setAccessibleName(QStringLiteral("同意协议"));
    // The agreement starts ticked; loginButtonClick reads this state when it checks the form.
    isSelectButton->setSelected(true);

    redL = new AgreementLinksView(this);
    QPointer<loginPhoneViewController> weakSelf(this);
    redL->linkTapped = [weakSelf](int index) { AgreementLinksView::openLink(index, weakSelf); };

    auto *other = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary),
                                   QStringLiteral("— 其他登录方式 —"), Qt::AlignCenter);
    m_otherLabel = other;
    weixinButton = new Button(this);
    weixinButton->setImage(QStringLiteral("login_wechat"));
    weixinButton->setImageSize(QSize(44, 44));
    weixinButton->setAccessibleName(QStringLiteral("微信登录"));

    connect(codeButton, &QAbstractButton::clicked, this, &loginPhoneViewController::codeButtonClcik);
    connect(loginButton, &QAbstractButton::clicked, this, &loginPhoneViewController::loginButtonClick);
    connect(isSelectButton, &QAbstractButton::clicked, this, &loginPhoneViewController::ISSelectClcik);
    connect(weixinButton, &QAbstractButton::clicked, this, &loginPhoneViewController::weixinLogin);
    // Title and enabled state of the code button come from the countdown alone, so a change to how
    // the button locks belongs in SmsCountdown.
    connect(&countdown, &SmsCountdown::changed, this, [this](const QString &title, bool enabled) {
        codeButton->setTitle(title);
        codeButton->setEnabled(enabled);
    });

    NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(KNotificationWXLOGIN_AUTHORIZED),
                                                    [this](const QVariant &object) { wechatLoginAuthorized(object); });
}

// Lays out one group from the top and another from the bottom. The top group ends at top + 392 and
// the lower one begins at bottom - 118, so they stay apart while bottom is at least top + 510.
void loginPhoneViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has made the controls; the null back button stands
    // for all of them.
    if (!backButton)
        return;
    const int top = ScreenMetrics::statusBarHeight();
    const int w = width();
    backButton->setGeometry(8, top, 44, 44);
    m_titleLabel->setGeometry(32, top + 70, w - 64, 38);
    m_subtitleLabel->setGeometry(32, top + 112, w - 64, 20);
    m_phoneBox->setGeometry(32, top + 160, w - 64, 50);
    // Field coordinates are relative to their box. At a page width of 375 the box is 311 wide, so
    // the phone field runs from 22 to 289. The code field ends at 193, leaving room for the code
    // button from 199 to 299.
    phoneText->setGeometry(22, 0, m_phoneBox->width() - 44, 50);
    m_codeBox->setGeometry(32, top + 226, w - 64, 50);
    codeText->setGeometry(22, 0, m_codeBox->width() - 140, 50);
    codeButton->setGeometry(m_codeBox->width() - 112, 0, 100, 50);
    loginButton->setGeometry(32, top + 306, w - 64, 50);
    const int linksWidth = redL->contentWidth();
    // Centres tick and links as one row. With w = 375 and links 240 wide, rowLeft is 58: the tick
    // button covers 54 to 76 and the links 76 to 316. The tick button is 22 wide around a 14-wide
    // image, hence the shift of 4 to the left.
    const int rowLeft = (w - linksWidth - 18) / 2;
    isSelectButton->setGeometry(rowLeft - 4, top + 370, 22, 22);
    redL->setGeometry(rowLeft + 18, top + 370, linksWidth, 22);
    const int bottom = height() - ScreenMetrics::bottomInset();
    m_otherLabel->setGeometry(0, bottom - 118, w, 20);
    weixinButton->setGeometry((w - 50) / 2, bottom - 88, 50, 50);
}

// Return and the keypad's Enter only end editing. Returning true swallows the key, so the line
// edit never sees it and no login is sent.
bool loginPhoneViewController::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == phoneText || watched == codeText) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            static_cast<QWidget *>(watched)->clearFocus();
            return true;
        }
    }
    return JKBaseViewController::eventFilter(watched, event);
}

// Either field may have the focus; clearFocus does nothing on the one that has not.
void loginPhoneViewController::endEditing()
{
    phoneText->clearFocus();
    codeText->clearFocus();
}

void loginPhoneViewController::ISSelectClcik()
{
    isSelectButton->setSelected(!isSelectButton->isSelected());
}

// The countdown starts in the success callback, so a refused or failed request does not lock the
// button for a code that was never sent.
void loginPhoneViewController::codeButtonClcik()
{
    endEditing();
    const QString error = PhoneLoginForm::codeRequestError(phoneText->text());
    if (!error.isEmpty()) {
        HUDToast::showError(error);
        return;
    }
    AccountApi::requestCode(PhoneLoginForm::phoneToSend(phoneText->text()), this, [this] { countdown.start(); });
}

void loginPhoneViewController::loginButtonClick()
{
    endEditing();
    // The tick, the number and the code are checked together, and the first answer that is not
    // empty stops the login. The number is sent as phoneToSend returns it, the code just as typed.
    const QString error = PhoneLoginForm::loginError(isSelectButton->isSelected(), phoneText->text(), codeText->text());
    if (!error.isEmpty()) {
        HUDToast::showError(error);
        return;
    }
    AccountApi::phoneLogin(PhoneLoginForm::phoneToSend(phoneText->text()), codeText->text(), this,
                           [this] { closeAfterLogin(); });
}

// Shared end of the SMS and WeChat logins; both report 2. Without a backBlock the page returns to
// the root of its navigation stack instead.
void loginPhoneViewController::closeAfterLogin()
{
    // Whichever way the user logged in here, the login pages go and the page the login started
    // from shows again.
    QPointer<loginPhoneViewController> self(this);
    if (backBlock) {
        // Called through a copy, because the block may destroy this page and its backBlock member
        // while it is still running.
        const auto block = backBlock;
        block(2);
        if (self)
            closeSelf();
    } else if (NavigationController *nav = navigationController()) {
        nav->popToRootViewControllerAnimated(true);
    }
}

void loginPhoneViewController::weixinLogin()
{
    m_wechatAuth.send();
}

// take gives an empty string for an answer that is not to this page's own request. That matters
// because several login pages can observe the same notification at once.
void loginPhoneViewController::wechatLoginAuthorized(const QVariant &response)
{
    const QString answered = m_wechatAuth.take(response);
    if (answered.isEmpty())
        return;
    code = answered;
    AccountApi::wechatLogin(code, this, [this] { closeAfterLogin(); });
}

// Reports 1, leaving without a login. What that means is up to the opener: the overlay is removed,
// while a presented phone page takes the one-tap page with it.
void loginPhoneViewController::backAction()
{
    QPointer<loginPhoneViewController> self(this);
    if (backBlock) {
        const auto block = backBlock;
        block(1);
    }
    if (self)
        closeSelf();
}

// A presented page is dismissed and a pushed one popped. With neither, nothing happens here, and
// taking the page off the screen is left to backBlock.
void loginPhoneViewController::closeSelf()
{
    if (presentingViewController())
        dismiss(true);
    else if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

// A page off the screen no longer reacts to WeChat answers.
void loginPhoneViewController::viewDidDisappear(bool animated)
{
    JKBaseViewController::viewDidDisappear(animated);
    NotificationCenter::defaultCenter().removeObserver(this);
}
