/*
 * Shows the recommendation card with its go button over a dimmed window, and a close button below
 * the card. The two buttons end differently: close shuts the sheet, while go only calls the block,
 * so the owner's block has to close the sheet itself. The constructor sizes the parts and
 * resizeEvent positions the card and the close button.
 */
#include "plan/list/nomvaraShowImageView.h"

#include "plan/detail/PlanButton.h"
#include "plan/detail/PlanStyle.h"
#include "platform/ui/Images.h"

#include <QLabel>

namespace {

constexpr int kCardWidth = 300;
constexpr int kCardHeight = 400;

} // namespace

nomvaraShowImageView::nomvaraShowImageView(QWidget *parent) : Sheet(parent, QColor(0, 0, 0, 153))
{
    setAccessibleName(QStringLiteral("新手推荐：16:8 轻断食"));
    // Keeps mouse events the overlay does not handle from passing on to the widget beneath.
    setAttribute(Qt::WA_NoMousePropagation);
    m_card = PlanStyle::card(this);
    m_card->resize(kCardWidth, kCardHeight);
    setContent(m_card);

    auto *picture = new QLabel(m_card);
    picture->setPixmap(Images::pixmap(QStringLiteral("nomvara_tip"), QSize(kCardWidth, 220), 2.0));
    picture->setGeometry(0, 0, kCardWidth, 220);

    auto *title = PlanStyle::label(m_card, QStringLiteral("PingFangSC-Medium"), 20, PlanStyle::kTitle,
                                   QStringLiteral("新手推荐：16:8 轻断食"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 232, kCardWidth, 30);
    auto *text = PlanStyle::label(m_card, QStringLiteral("PingFangSC-Regular"), 13, PlanStyle::kGrey,
                                  QStringLiteral("每天8小时内进食，16小时断食\n简单易坚持，轻松开启减脂之旅"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setGeometry(20, 266, kCardWidth - 40, 52);

    goButton = new PlanButton(QStringLiteral("立即体验"), PlanButton::Look::Filled, m_card);
    goButton->setGeometry(30, 334, kCardWidth - 60, 44);
    connect(goButton, &PlanButton::clicked, this, &nomvaraShowImageView::gobuttonClcik);

    // A child of the overlay and not of the card, because it sits outside the card's bounds.
    closeButton = new PlanButton(QString(), PlanButton::Look::Icon, this);
    closeButton->setIconImage(QStringLiteral("plan_close"), 32, QStringLiteral("关闭"));
    closeButton->resize(40, 40);
    connect(closeButton, &PlanButton::clicked, this, &nomvaraShowImageView::removeClick);
}

void nomvaraShowImageView::gobuttonClcik()
{
    if (m_block)
        m_block();
}

void nomvaraShowImageView::removeClick()
{
    closeSheet();
}

void nomvaraShowImageView::resizeEvent(QResizeEvent *)
{
    const int x = (width() - kCardWidth) / 2;
    // The 60 is the 20 gap plus the 40-high close button, so card and button are centred as one
    // group. With a height of 812 the card starts at 176 and the button ends at 636, leaving 176
    // below.
    const int y = (height() - kCardHeight - 60) / 2;
    m_card->move(x, y);
    closeButton->move((width() - 40) / 2, y + kCardHeight + 20);
}
