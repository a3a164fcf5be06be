/*
 * Runs the cancellation of an account from warning to closing. The red button opens a
 * confirmation, its confirm action calls loingOut(), and AccountApi deletes the account and resets
 * the stored state before the page pops itself. Views are created in viewDidLoad() and placed in
 * resizeEvent(), which finds the card's children by their object names.
 */
#include "account/CancellationViewController.h"
#include "core/ui/ViewExtensions.h"

#include "account/AccountApi.h"
#include "account/AccountNavBar.h"
#include "account/ShowView.h"
#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPointer>

CancellationViewController::CancellationViewController(QWidget *parent) : JKBaseViewController(parent) {}

void CancellationViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Theme::color(Theme::Colour::PageBackground));

    m_bar = new AccountNavBar(QStringLiteral("注销账号"), this);
    connect(m_bar->backButton, &QAbstractButton::clicked, this, &CancellationViewController::backButton);

    m_card = new QWidget(this);
    // The style sheet selects by this name, which confines the background and rounding to the card
    // and keeps them off the widgets inside it.
    m_card->setObjectName(QStringLiteral("cancelCard"));
    m_card->setStyleSheet(
        QStringLiteral("#cancelCard { background: %1; border-radius: 12px; }").arg(Theme::hex(Theme::Colour::White)));
    auto *icon = new ImageView(QStringLiteral("me_cancel_warn"), m_card);
    icon->setContentMode(ImageView::ContentMode::AspectFit);
    // resizeEvent() looks the icon, title and body up by name; a name changed in one place only
    // would leave that widget without its geometry.
    icon->setObjectName(QStringLiteral("cancelIcon"));

    auto *title = PlainLabel::make(m_card, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary),
                                   QStringLiteral("注销账号前请确认"), Qt::AlignCenter);
    title->setObjectName(QStringLiteral("cancelTitle"));

    auto *body = PlainLabel::make(
        m_card, Fonts::regular(14), Theme::color(Theme::Colour::TextMuted),
        QStringLiteral("1. 注销后，账号的断食计划、断食记录、体重与饮水记录将被全部清除，且无法恢复。\n\n"
                       "2. 注销后，将无法再使用该账号登录，也无法找回账号中的任何数据。\n\n"
                       "3. 注销完成后，本设备将以游客身份继续使用。"),
        Qt::AlignLeft | Qt::AlignTop);
    body->setObjectName(QStringLiteral("cancelBody"));
    body->setWordWrap(true);

    cancellationButton = new Button(QStringLiteral("申请注销"), this);
    cancellationButton->setFont(Fonts::medium(17));
    cancellationButton->setTitleColor(Qt::white);
    cancellationButton->setBackgroundColor(Theme::color(Theme::Colour::Warning));
    cancellationButton->setCornerRadius(24);
    connect(cancellationButton, &QAbstractButton::clicked, this, &CancellationViewController::cancelButton);
}

void CancellationViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    // A resize may come before viewDidLoad(). The bar, the card and the button are created
    // together there, so this one test covers all three.
    if (!m_bar)
        return;
    m_bar->setGeometry(0, 0, width(), AccountNavBar::barHeight());
    const int top = AccountNavBar::barHeight() + 16;
    m_card->setGeometry(16, top, width() - 32, 330);
    const int cw = m_card->width();
    if (auto *icon = m_card->findChild<QWidget *>(QStringLiteral("cancelIcon")))
        icon->setGeometry((cw - 56) / 2, 24, 56, 56);
    if (auto *title = m_card->findChild<QWidget *>(QStringLiteral("cancelTitle")))
        title->setGeometry(16, 92, cw - 32, 28);
    if (auto *body = m_card->findChild<QWidget *>(QStringLiteral("cancelBody")))
        body->setGeometry(20, 136, cw - 40, 180);
    // QRect::bottom() is top + height - 1: with a bar height of 88 the card starts at 104, its
    // bottom is 433 and the button goes to 473.
    cancellationButton->setGeometry(30, m_card->geometry().bottom() + 40, width() - 60, 48);
}

void CancellationViewController::cancelButton()
{
    // The confirmation is answered later, when this page may already be deleted; the guarded
    // pointer then makes the answer do nothing.
    QPointer<CancellationViewController> self(this);
    ShowView::showOnKeyWindow(
        QStringLiteral("确认注销账号吗？"), QStringLiteral("注销后账号数据将被清除且无法恢复"),
        [self] {
            if (self)
                self->loingOut();
        },
        ShowView::Confirm::Destructive);
}

void CancellationViewController::loingOut()
{
    // Capturing this plainly works because AccountApi runs the callback only while the page passed
    // as context exists. When the service refuses, the callback does not run and the page stays
    // open.
    AccountApi::deleteAccount(this, [this] { backButton(); });
}

void CancellationViewController::backButton()
{
    // Serves both the back arrow and the end of a deletion; outside a navigation controller it
    // does nothing.
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
