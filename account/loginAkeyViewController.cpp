/*
 * Runs one-tap login on the carrier's page and takes the user on to whichever other way they
 * choose. viewDidLoad asks for a token; the callbacks of that request place the extra controls and
 * feed result codes to handleLoginResult, which logs in, leaves, keeps waiting or falls back to
 * the phone page. A WeChat answer arrives by notification instead, and after that login the
 * carrier page is closed first and this page popped second. Blocks handed to the carrier client or
 * to the phone page can run after this page is gone, so they hold it through a QPointer.
 */
#include "account/loginAkeyViewController.h"
#include "core/ui/ViewExtensions.h"

#include "account/AccountApi.h"
#include "account/loginPhoneViewController.h"
#include "account/meLoginMuatLoginView.h"
#include "core/NotificationCenter.h"
#include "core/ui/HUDToast.h"
#include "core/ui/HUDView.h"
#include "platform/services/OneTapLoginClient.h"
#include "platform/services/WeChatClient.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QLabel>

loginAkeyViewController::loginAkeyViewController(QWidget *parent) : JKBaseViewController(parent) {}

// The observer block registered in viewDidLoad captures a bare this, so it has to be unregistered
// before the object goes.
loginAkeyViewController::~loginAkeyViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    HUDToast::hide(m_progress);
    // The phone overlay sits on the window, outside this page: it goes with the page.
    if (m_phoneOverlay)
        m_phoneOverlay->deleteLater();
}

// Centred frames are worked out from the screen width: at 375 the 80-wide logo starts at x = 147
// and the 275-wide button at x = 50. The logo ends at y = 140 and the button at y = 380;
// addCustomViews relies on both for its first placement, so a change here needs one there.
QVariantMap loginAkeyViewController::appearanceModel()
{
    const int w = ScreenMetrics::width();
    return {
        {QStringLiteral("backgroundColor"), QStringLiteral("#ffffff")},
        {QStringLiteral("navColor"), QStringLiteral("#ffffff")},
        {QStringLiteral("supportedInterfaceOrientations"), QStringLiteral("portrait")},
        {QStringLiteral("navTitle"), QString()},
        {QStringLiteral("navTitleColor"), Theme::hex(Theme::Colour::White)},
        {QStringLiteral("navTitleFont"), QStringLiteral("PingFangSC-Medium 18")},
        {QStringLiteral("navBackImage"), QStringLiteral("nav_close")},
        {QStringLiteral("logoImage"), QStringLiteral("login_icon")},
        {QStringLiteral("changeBtnIsHidden"), true},
        {QStringLiteral("loginBtnText"), QStringLiteral("手机一键登录")},
        {QStringLiteral("loginBtnTextColor"), Theme::hex(Theme::Colour::White)},
        {QStringLiteral("loginBtnTextFont"), QStringLiteral("PingFangSC-Medium 20")},
        {QStringLiteral("loginBtnBgImgs"),
         QStringList{QStringLiteral("change_button"), QStringLiteral("login_button-unselect"),
                     QStringLiteral("change_button")}},
        {QStringLiteral("numberColor"), Theme::hex(Theme::Colour::TextPrimary)},
        {QStringLiteral("logoFrame"), QRect((w - 80) / 2, 60, 80, 80)},
        {QStringLiteral("numberFrameY"), 220},
        {QStringLiteral("sloganFrame"), QRect(0, 270, w, 30)},
        {QStringLiteral("loginBtnFrame"), QRect((w - 275) / 2, 320, 275, 60)},
    };
}

void loginAkeyViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Qt::white);

    NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(KNotificationWXLOGIN_AUTHORIZED),
                                                    [this](const QVariant &object) { wechatLoginAuthorized(object); });
    m_observing = true;
    // The overlay stays up until hideProgress runs: on result 600001, on the fallback to the phone
    // page or on a refused login. The destructor covers a page that goes before any of these.
    m_progress = HUDToast::showLoading(this);

    // The carrier's page calls back without a context of ours.
    QPointer<loginAkeyViewController> self(this);
    OneTapLoginClient::shared().getLoginToken(
        3.0, this, appearanceModel(),
        [self](QWidget *contentView) {
            if (self)
                self->addCustomViews(contentView);
        },
        [self](const OneTapPageLayout &layout) {
            if (self)
                self->layoutCustomViews(layout);
        },
        [self](const QVariantMap &result) {
            if (self)
                self->handleLoginResult(result);
        });
}

// The controls become children of the carrier's content view and go with it, which is why the
// members are QPointers and layoutCustomViews tests each one. The fixed positions match the frames
// asked for in appearanceModel: the chooser at 445 is 65 below the button's end at 380, and the
// brand label at 154 is 14 below the logo's end at 140.
void loginAkeyViewController::addCustomViews(QWidget *contentView)
{
    if (!contentView)
        return;
    const int w = ScreenMetrics::width();
    m_chooser = new meLoginMuatLoginView(QRect(0, 445, w, 100), contentView);
    QPointer<loginAkeyViewController> self(this);
    // The tags are the ones meLoginMuatLoginView gives its two buttons; another tag does nothing.
    m_chooser->meloginmuatBlock = [self](int tag) {
        if (!self)
            return;
        if (tag == 10)
            self->wechatButtonClick();
        else if (tag == 20)
            self->phoneNumberClick();
    };
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_chooser->show();

    m_brandLabel = PlainLabel::make(contentView, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary),
                                    QStringLiteral("Nomvara轻断食"), Qt::AlignCenter);
    m_brandLabel->setGeometry(0, 154, w, 33);
    m_brandLabel->show();

    m_otherLabel = PlainLabel::make(contentView, Fonts::medium(16), Theme::color(Theme::Colour::TextSecondary),
                                    QStringLiteral("— 其他登录方式 —"), Qt::AlignCenter);
    m_otherLabel->setGeometry(0, 412, w, 20);
    m_otherLabel->show();
}

// Moves the controls to follow the frames the carrier page really used. For a button at y = 300
// with height 60, the chooser goes to 425 and the label above it to 392.
void loginAkeyViewController::layoutCustomViews(const OneTapPageLayout &layout)
{
    const int w = ScreenMetrics::width();
    // y + height is used because QRect::bottom() gives one less, for historical reasons in Qt.
    const int buttonBottom = layout.loginButtonFrame.y() + layout.loginButtonFrame.height();
    const int logoBottom = layout.logoFrame.y() + layout.logoFrame.height();
    if (m_chooser)
        m_chooser->setGeometry(0, buttonBottom + 65, w, 100);
    if (m_brandLabel)
        m_brandLabel->setGeometry(0, logoBottom + 14, w, 33);
    if (m_otherLabel)
        m_otherLabel->setGeometry(0, buttonBottom + 32, w, 20);
}

void loginAkeyViewController::hideProgress()
{
    HUDToast::hide(m_progress);
    m_progress = nullptr;
}

// The stack check makes a call harmless once the page has left the navigation stack or was never
// in one; several login paths can end here.
void loginAkeyViewController::popSelf()
{
    NavigationController *nav = navigationController();
    if (nav && nav->viewControllers().contains(this))
        nav->popViewControllerAnimated(true);
}

void loginAkeyViewController::stopObserving()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    m_observing = false;
}

// Can run more than once for one request, since some codes only report progress and return without
// ending anything. The order matters: a code that none of the branches takes counts as a failure
// and opens the phone page.
void loginAkeyViewController::handleLoginResult(const QVariantMap &result)
{
    const QString resultCode = result.value(QStringLiteral("resultCode")).toString();
    if (resultCode == QLatin1String("600001")) {
        hideProgress();
        return;
    }
    if (resultCode == QLatin1String("700000")) {
        popSelf();
        return;
    }
    // These codes change nothing here; the page goes on waiting for a later result.
    static const QStringList pageTaps = {QStringLiteral("700001"), QStringLiteral("700002"), QStringLiteral("700003"),
                                         QStringLiteral("700004")};
    if (pageTaps.contains(resultCode))
        return;
    if (resultCode == QLatin1String("600000")) {
        const QString token = result.value(QStringLiteral("token")).toString();
        // The login request starts before the carrier page is told to close and its answer comes
        // later, so success and refusal both find only this page left to pop.
        if (!token.isEmpty())
            AccountApi::oneTapLogin(
                token, this, [this] { popSelf(); }, [this](const QString &why) { loginRefused(why); });
        OneTapLoginClient::shared().cancelLoginVC(true, {});
        if (token.isEmpty()) {
            // The carrier page is gone and there is nothing to log in with: the phone page takes over.
            HUDToast::showError(QStringLiteral("一键登录失败，请使用其他方式登录"));
            showPhonePage();
        }
        return;
    }

    // The carrier service cannot log in here: fall back to the phone page.
    showPhonePage();
}

// The reason may be empty, in which case the page leaves without a message.
void loginAkeyViewController::loginRefused(const QString &why)
{
    // The carrier page has closed; this page alone is blank: say why and go back to where the login began.
    hideProgress();
    if (!why.isEmpty())
        HUDToast::showError(why);
    stopObserving();
    popSelf();
}

void loginAkeyViewController::showPhonePage()
{
    hideProgress();
    auto *phone = new loginPhoneViewController;
    phone->setVhb_prefersNavigationBarHidden(true);
    QPointer<loginAkeyViewController> self(this);
    // The number is ignored on purpose of the layout: this page is blank beneath the phone page,
    // so going back and logging in both have to pop it.
    phone->backBlock = [self](int) {
        if (self)
            self->popSelf();
    };
    // Something this page already presents is preferred as the presenter, so that the phone page
    // lands above it.
    ViewController *from = presentedViewController();
    if (!from)
        from = navigationController();
    if (!from)
        from = this;
    from->present(phone, true);
}

void loginAkeyViewController::wechatButtonClick()
{
    m_wechatAuth.send();
}

void loginAkeyViewController::wechatLoginAuthorized(const QVariant &response)
{
    // Answers to another page's request (the phone page's, say) are that page's to use.
    const QString answered = m_wechatAuth.take(response);
    if (answered.isEmpty())
        return;
    code = answered;
    // Observing stops only after the login succeeds, so a failed attempt can be followed by
    // another from the same page. The pop waits for the carrier page to finish closing.
    AccountApi::wechatLogin(code, this, [this] {
        stopObserving();
        QPointer<loginAkeyViewController> self(this);
        OneTapLoginClient::shared().cancelLoginVC(true, [self] {
            if (self)
                self->popSelf();
        });
    });
}

// Puts the phone page over the key window, above the carrier page, which stays open underneath.
// Going back (1) just removes the overlay and uncovers the carrier page; a finished login (2) also
// closes the carrier page and then pops this one.
void loginAkeyViewController::phoneNumberClick()
{
    auto *phone = new loginPhoneViewController;
    // Builds the controls before the overlay gets its size, because
    // loginPhoneViewController::resizeEvent places nothing while they do not exist.
    phone->loadViewIfNeeded();
    QPointer<loginAkeyViewController> self(this);
    QPointer<loginPhoneViewController> weakPhone(phone);
    phone->backBlock = [self, weakPhone](int n) {
        if (n == 2) {
            OneTapLoginClient::shared().cancelLoginVC(true, [self] {
                if (self)
                    self->popSelf();
            });
        }
        // Deletion is deferred because this block is called from inside the phone page's own
        // handlers, such as its back button's click.
        if (weakPhone) {
            weakPhone->hide();
            weakPhone->deleteLater();
        }
    };
    stopObserving();
    // An overlay left from an earlier tap is dropped first, so m_phoneOverlay refers to the newest
    // one.
    if (m_phoneOverlay)
        m_phoneOverlay->deleteLater();
    m_phoneOverlay = phone;
    Window *window = Window::keyWindow();
    if (!window) {
        phone->deleteLater();
        return;
    }
    // Changing a QWidget's parent hides it, so show has to come after setParent; raise then lifts
    // it above its siblings.
    phone->setParent(window);
    phone->setGeometry(window->rect());
    phone->show();
    phone->raise();
}
