/*
 * Shows one body state as a rounded pill that toggles itself when tapped. The button's selected
 * flag is the only record of the choice; setChosen writes it and brings the border, text colour
 * and tick icon in line. A tap goes through buttonClick, which flips the state and then tells the
 * owner.
 */
#include "record/body/bodyStateItemView.h"

#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPainter>

bodyStateItemView::bodyStateItemView(QWidget *parent) : QWidget(parent)
{
    m_icon = new ImageView(this);
    m_icon->setContentMode(ImageView::ContentMode::AspectFit);
    m_title = PlainLabel::make(this, Fonts::regular(14), Theme::color(Theme::Colour::TextSecondary));
    m_button = new Button(this);
    connect(m_button, &QAbstractButton::clicked, this, &bodyStateItemView::buttonClick);
    setChosen(false);
}

void bodyStateItemView::setState(const QString &title, int tag)
{
    m_title->setText(title);
    m_tag = tag;
    m_button->setTag(tag);
    m_button->setAccessibleName(title.isEmpty() ? QStringLiteral("身体状态") : title);
}

bool bodyStateItemView::isChosen() const
{
    return m_button->isSelected();
}

void bodyStateItemView::setChosen(bool chosen)
{
    m_button->setSelected(chosen);
    m_border = chosen ? Theme::color(Theme::Colour::Brand) : colorWithHexString(QStringLiteral("#DBDBDB"));
    m_title->setStyleSheet(chosen ? QStringLiteral("color:%1;").arg(Theme::hex(Theme::Colour::Brand))
                                  : QStringLiteral("color:%1;").arg(Theme::hex(Theme::Colour::TextSecondary)));
    m_icon->setImageNamed(chosen ? QStringLiteral("record_body_select") : QStringLiteral("record_body_unselect"));
    update();
}

void bodyStateItemView::buttonClick()
{
    // The state flips before the callback runs, so the owner can read the new value from
    // isChosen().
    setChosen(!isChosen());
    if (itemViewBlock)
        itemViewBlock(m_button->tag());
}

void bodyStateItemView::resizeEvent(QResizeEvent *)
{
    m_icon->setGeometry(12, (height() - 16) / 2, 16, 16);
    // The title starts 6 after the icon (12 + 16 + 6 = 34) and stops 6 before the right edge,
    // hence 40; max keeps the width from going negative.
    m_title->setGeometry(34, 0, std::max(0, width() - 40), height());
    m_button->setGeometry(rect());
}

void bodyStateItemView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_border, 1));
    p.setBrush(Qt::white);
    // Half the height of the inset rectangle gives fully round ends: a height of 36 makes 17.5.
    const qreal r = (height() - 1) / 2.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}
