#include "account/callSeverView.h"

#include "core/ui/HUDToast.h"
#include "core/ui/UIColorHex.h"
#include "core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"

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
    m_card->setStyleSheet(QStringLiteral("#callSeverCard { background: #FFFFFF; border-radius: 14px; }"));
    setContent(m_card);

    auto *icon = new ImageView(QStringLiteral("me_listen"), m_card);
    icon->setContentMode(ImageView::ContentMode::AspectFit);
    icon->setGeometry((kCardWidth - 36) / 2, 24, 36, 36);

    auto *title = new QLabel(QStringLiteral("客服电话"), m_card);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(Fonts::medium(16));
    title->setStyleSheet(QStringLiteral("color: #333333;"));
    title->setGeometry(20, 68, kCardWidth - 40, 24);

    numberLabel = new QLabel(m_card);
    numberLabel->setTextFormat(Qt::PlainText);
    numberLabel->setAlignment(Qt::AlignCenter);
    numberLabel->setFont(Fonts::medium(22));
    numberLabel->setStyleSheet(QStringLiteral("color: #27CE99;"));
    numberLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    numberLabel->setGeometry(16, 98, kCardWidth - 32, 34);
    numberLabel->setText(UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("service_info")));

    copyButton = new Button(QStringLiteral("复制"), m_card);
    copyButton->setFont(Fonts::medium(16));
    copyButton->setTitleColor(Qt::white);
    copyButton->setBackgroundColor(colorWithHexString(QStringLiteral("#27CE99")));
    copyButton->setCornerRadius(21);
    copyButton->setGeometry(30, kCardHeight - 62, kCardWidth - 60, 42);

    closeButtonView = new Button(m_card);
    closeButtonView->setImage(QStringLiteral("nav_close"));
    closeButtonView->setImageSize(QSize(18, 18));
    closeButtonView->setAccessibleName(QStringLiteral("关闭"));
    closeButtonView->setGeometry(kCardWidth - 40, 8, 32, 32);

    connect(copyButton, &QAbstractButton::clicked, this, &callSeverView::copyButtonClick);
    connect(closeButtonView, &QAbstractButton::clicked, this, &callSeverView::closeButton);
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
    closeButton();
    HUDToast::showSuccess(QStringLiteral("复制成功"));
}

void callSeverView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_card->setGeometry((width() - kCardWidth) / 2, (height() - kCardHeight) / 2 - 20, kCardWidth, kCardHeight);
}
