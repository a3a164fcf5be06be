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

MeheaderView::MeheaderView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);

    headerImage = new ImageView(QStringLiteral("me_header"), this);
    headerImage->setContentMode(ImageView::ContentMode::AspectFill);
    headerImage->setCornerRadius(36);
    headerImage->setBorder(3, QColor(255, 255, 255, 200));

    loginButton = new Button(QStringLiteral("点击登录"), this);
    loginButton->setFont(Fonts::medium(19));
    loginButton->setTitleColor(Qt::white);
    loginButton->setTitleColor(Qt::white, Button::State::Disabled);
    loginButton->setAccessibleDescription(QStringLiteral("登录"));
    connect(loginButton, &QAbstractButton::clicked, this, &MeheaderView::loginButtonClick);
}

void MeheaderView::setdict(const QJsonObject &dict)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    loginButton->setTitle(stringForKey(dict, "username"));
    const QString avatar = stringForKey(dict, "avatar");
    if (!avatar.isEmpty())
        headerImage->setImageWithURL(QUrl(avatar), QStringLiteral("me_header"));
    else
        headerImage->setImageNamed(QStringLiteral("me_header"));

    if (defaults.stringForKey(QStringLiteral("AUDITSTATE")) == QLatin1String("1")) {
        // Under review the header is a fixed guest, whatever the account says.
        loginButton->setTitle(QStringLiteral("游客2308"));
        loginButton->setEnabled(false);
        headerImage->setImageNamed(QStringLiteral("me_header"));
        return;
    }
    loginButton->setEnabled(defaults.stringForKey(QStringLiteral("ISLOGIN")) != QLatin1String("1"));
}

void MeheaderView::loginButtonClick()
{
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
    const int avatar = 72;
    const int top = ScreenMetrics::statusBarHeight() + (height() - ScreenMetrics::statusBarHeight() - avatar - 40) / 2;
    headerImage->setGeometry((width() - avatar) / 2, top, avatar, avatar);
    loginButton->setGeometry(40, top + avatar + 10, width() - 80, 30);
}
