/*
 * Paints a curved gradient header and lays an avatar and a login button over it. Two methods fill
 * those children: showStoredState works from UserDefaults alone, while setdict takes a
 * user-information object and still consults the store. In both, the stored audit switch overrides
 * the login state. A click leaves through gologinBlock, so the owner decides what logging in
 * means.
 */
#include "account/MeheaderView.h"

#include "core/JXDictionaryAccessors.h"
#include "core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace {
constexpr int kAvatar = 72;
constexpr int kNameGap = 10;
} // namespace

MeheaderView::MeheaderView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);

    headerImage = new ImageView(QStringLiteral("me_header"), this);
    headerImage->setContentMode(ImageView::ContentMode::AspectFill);
    // Half of kAvatar (72), which turns the square picture into a circle; change the two together.
    headerImage->setCornerRadius(36);
    headerImage->setBorder(3, QColor(255, 255, 255, 200));
    // Taps on the avatar belong to the login button laid over it.
    headerImage->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The button spans avatar and name, so the whole header logs in; its title sits under the avatar.
    loginButton = new Button(this);
    loginButton->setFont(Fonts::medium(19));
    loginButton->setTitleColor(Qt::white);
    // The button is disabled for a logged-in user and for the guest, yet its title is then the
    // name on show, so it keeps the same white.
    loginButton->setTitleColor(Qt::white, Button::State::Disabled);
    // The top inset of 72 + 10 = 82 pushes the title below the avatar. resizeEvent makes the
    // button 112 high, which leaves 30 for the name.
    loginButton->setContentInsets(QMargins(0, kAvatar + kNameGap, 0, 0));
    loginButton->setAccessibleDescription(QStringLiteral("登录"));
    showStoredState();
    loginButton->raise();
    connect(loginButton, &QAbstractButton::clicked, this, &MeheaderView::loginButtonClick);
}

void MeheaderView::showTitle(const QString &title)
{
    loginButton->setTitle(title);
    // Without a name the control still says what it does.
    loginButton->setAccessibleName(title.isEmpty() ? QStringLiteral("登录") : title);
}

void MeheaderView::showStoredState()
{
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    headerImage->setImageNamed(QStringLiteral("me_header"));
    if (defaults.value(StoredKey::AuditState) == QLatin1String("1")) {
        showTitle(QStringLiteral("游客2308"));
        loginButton->setEnabled(false);
    } else if (defaults.isOn(StoredKey::IsLogin)) {
        // The name comes with the user information; until then the header never offers a login.
        showTitle(QString());
        // Must follow showTitle: an empty title has just set the accessible name to the login
        // wording.
        loginButton->setAccessibleName(QStringLiteral("已登录"));
        loginButton->setEnabled(false);
    } else {
        showTitle(QStringLiteral("点击登录"));
        loginButton->setEnabled(true);
    }
}

void MeheaderView::setdict(const QJsonObject &dict)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    showTitle(stringForKey(dict, "username"));
    const QString avatar = stringForKey(dict, "avatar");
    if (!avatar.isEmpty())
        headerImage->setImageWithURL(QUrl(avatar), QStringLiteral("me_header"));
    else
        headerImage->setImageNamed(QStringLiteral("me_header"));

    if (defaults.value(StoredKey::AuditState) == QLatin1String("1")) {
        // Under review the header is a fixed guest, whatever the account says.
        showTitle(QStringLiteral("游客2308"));
        loginButton->setEnabled(false);
        headerImage->setImageNamed(QStringLiteral("me_header"));
        return;
    }
    // The login switch comes from the store, not from dict, so showing a reply does not by itself
    // disable the button.
    loginButton->setEnabled(!defaults.isOn(StoredKey::IsLogin));
}

void MeheaderView::loginButtonClick()
{
    // Calling an empty std::function throws, so a header without an owner's block ignores the
    // click.
    if (gologinBlock)
        gologinBlock();
}

void MeheaderView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, Theme::color(Theme::Colour::Brand));
    gradient.setColorAt(1, QColor("#5FE0B6"));
    QPainterPath path;
    const qreal h = height();
    path.moveTo(0, 0);
    path.lineTo(width(), 0);
    path.lineTo(width(), h - 28);
    // The control point lies below the widget but the curve does not reach it. With h = 200 the
    // sides end at 172, the control point is at 214 and the middle of the curve is at 193, still
    // inside.
    path.quadTo(width() / 2.0, h + 14, 0, h - 28);
    path.closeSubpath();
    p.fillPath(path, gradient);
    // Two soft rings for depth.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 26));
    p.drawEllipse(QPointF(width() - 30, 40), 90, 90);
    p.drawEllipse(QPointF(20, h - 40), 50, 50);
}

void MeheaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int avatar = kAvatar;
    // Centres avatar, gap and name (72 + 40) in the space under the status bar. With a height of
    // 260 and a status bar of 40, top is 40 + 108 / 2 = 94, leaving 54 above and below the block.
    const int top = ScreenMetrics::statusBarHeight() + (height() - ScreenMetrics::statusBarHeight() - avatar - 40) / 2;
    headerImage->setGeometry((width() - avatar) / 2, top, avatar, avatar);
    loginButton->setGeometry(40, top, width() - 80, avatar + kNameGap + 30);
}
