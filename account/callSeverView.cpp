/*
 * Builds a popup card that shows the stored service number on a dimmed sheet. The number is read
 * once, in the constructor, and copying takes it from the label afterwards. Copying and closing
 * both end in closeButton, which closes the sheet.
 */
#include "account/callSeverView.h"

#include "core/UserDefaults.h"
#include "core/ui/HUDToast.h"
#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

namespace {
constexpr int kCardWidth = 290;
constexpr int kCardHeight = 210;
} // namespace

callSeverView::callSeverView(QWidget *parent) : Sheet(parent, QColor(0, 0, 0, 110))
{
    setAccessibleName(QStringLiteral("客服电话"));
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("callSeverCard"));
    // Limited to the card by its object name, so the labels and buttons on it keep their own look.
    m_card->setStyleSheet(QStringLiteral("#callSeverCard { background: %1; border-radius: 14px; }")
                              .arg(Theme::hex(Theme::Colour::White)));
    setContent(m_card);

    auto *icon = new ImageView(QStringLiteral("me_listen"), m_card);
    icon->setContentMode(ImageView::ContentMode::AspectFit);
    icon->setGeometry((kCardWidth - 36) / 2, 24, 36, 36);

    auto *title = PlainLabel::make(m_card, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary),
                                   QStringLiteral("客服电话"), Qt::AlignCenter);
    title->setGeometry(20, 68, kCardWidth - 40, 24);

    numberLabel = PlainLabel::make(m_card, Fonts::medium(22), Theme::color(Theme::Colour::Brand), {}, Qt::AlignCenter);
    numberLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    numberLabel->setGeometry(16, 98, kCardWidth - 32, 34);
    // A later change of the stored value does not reach a popup that is already open.
    numberLabel->setText(UserDefaults::standardUserDefaults().value(StoredKey::ServiceInfo));

    copyButton = new Button(QStringLiteral("复制"), m_card);
    copyButton->setFont(Fonts::medium(16));
    copyButton->setTitleColor(Qt::white);
    copyButton->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    copyButton->setCornerRadius(21);
    // The button starts at 210 - 62 = 148 and ends at 190, 20 above the card's edge. Its corner
    // radius of 21 is half its height, which gives round ends.
    copyButton->setGeometry(30, kCardHeight - 62, kCardWidth - 60, 42);

    closeButtonView = new Button(m_card);
    closeButtonView->setImage(QStringLiteral("nav_close"));
    closeButtonView->setImageSize(QSize(18, 18));
    // The button has only an image, so this name is what a screen reader can announce.
    closeButtonView->setAccessibleName(QStringLiteral("关闭"));
    closeButtonView->setGeometry(kCardWidth - 40, 8, 32, 32);

    connect(copyButton, &QAbstractButton::clicked, this, &callSeverView::copyButtonClick);
    connect(closeButtonView, &QAbstractButton::clicked, this, &callSeverView::closeButton);
    // Covers the parent from the start; resizeEvent then places the card.
    if (parent)
        setGeometry(parent->rect());
}

void callSeverView::closeButton()
{
    closeSheet();
}

void callSeverView::copyButtonClick()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(numberLabel->text());
    // The label's text is taken before the popup closes, and the toast comes after, once closing
    // has begun.
    closeButton();
    HUDToast::showSuccess(QStringLiteral("复制成功"));
}

void callSeverView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sits 20 above the centre: in a 400 by 800 parent the card's corner is at 55, 275.
    m_card->setGeometry((width() - kCardWidth) / 2, (height() - kCardHeight) / 2 - 20, kCardWidth, kCardHeight);
}
