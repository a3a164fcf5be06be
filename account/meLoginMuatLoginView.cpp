/*
 * Shows two buttons side by side, WeChat and phone, and reports a tap to its owner by passing the
 * button's tag to meloginmuatBlock.
 */
#include "account/meLoginMuatLoginView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"

namespace {
Button *wayButton(const QString &title, const QString &image, int tag, QWidget *parent)
{
    auto *button = new Button(title, parent);
    button->setImage(image);
    button->setImageSize(QSize(48, 48));
    button->setImagePosition(Button::ImagePosition::Top, 8);
    button->setFont(Fonts::regular(13));
    button->setTitleColor(Theme::color(Theme::Colour::TextMuted));
    button->setTag(tag);
    return button;
}
} // namespace

meLoginMuatLoginView::meLoginMuatLoginView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    // A widget not yet shown gets its resize event later, when it is shown, so resizeEvent finds
    // both buttons made.
    setGeometry(frame);
    wechatButton = wayButton(QStringLiteral("微信"), QStringLiteral("login_wechat"), 10, this);
    phoneButton = wayButton(QStringLiteral("手机号"), QStringLiteral("login_phone"), 20, this);
    connect(wechatButton, &QAbstractButton::clicked, this, [this] { buttonClick(wechatButton); });
    connect(phoneButton, &QAbstractButton::clicked, this, [this] { buttonClick(phoneButton); });
}

// Taps are ignored until the owner has set the block.
void meLoginMuatLoginView::buttonClick(Button *sender)
{
    if (sender && meloginmuatBlock)
        meloginmuatBlock(sender->tag());
}

void meLoginMuatLoginView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = 80;
    const int gap = 60;
    // Centres the pair: at a width of 375, left is 77, so the buttons cover 77 to 157 and 217 to
    // 297.
    const int left = (width() - 2 * w - gap) / 2;
    wechatButton->setGeometry(left, 8, w, 80);
    phoneButton->setGeometry(left + w + gap, 8, w, 80);
}
