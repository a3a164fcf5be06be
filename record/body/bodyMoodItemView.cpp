/*
 * Draws one mood tile of 56 by 72 and reports taps on it. A tap only passes the tag to itemBlock;
 * the ring changes when the owner calls setChosen, which stores the border colour that paintEvent
 * then draws.
 */
#include "record/body/bodyMoodItemView.h"

#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QUrl>

bodyMoodItemView::bodyMoodItemView(QWidget *parent) : QWidget(parent)
{
    m_icon = new ImageView(this);
    m_icon->setContentMode(ImageView::ContentMode::AspectFit);
    m_icon->setGeometry(12, 8, 32, 32);
    m_sub = PlainLabel::make(this, Fonts::regular(12), Theme::color(Theme::Colour::TextMuted), {}, Qt::AlignCenter);
    m_sub->setGeometry(0, 44, 56, 20);
    // Created last and as large as the tile, so it lies above the icon and name and takes every
    // click on them.
    m_button = new Button(this);
    m_button->setGeometry(0, 0, 56, 72);
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (itemBlock)
            itemBlock(m_button->tag());
    });
    setChosen(false);
}

// Leaves the chosen state alone, so a tile given another mood also needs setChosen.
void bodyMoodItemView::setMood(const QString &title, const QString &iconUrl, int tag)
{
    m_sub->setText(title);
    m_icon->setImageWithURL(QUrl(iconUrl), QStringLiteral("record_mood_placeholder"));
    m_tag = tag;
    m_button->setTag(tag);
    m_button->setAccessibleName(title.isEmpty() ? QStringLiteral("心情") : title);
}

void bodyMoodItemView::setChosen(bool chosen)
{
    m_chosen = chosen;
    m_border = chosen ? Theme::color(Theme::Colour::Brand) : QColor(Qt::transparent);
    m_sub->setStyleSheet(chosen ? QStringLiteral("color:%1;").arg(Theme::hex(Theme::Colour::Brand))
                                : QStringLiteral("color:%1;").arg(Theme::hex(Theme::Colour::TextMuted)));
    update();
}

void bodyMoodItemView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A transparent border has alpha 0 and so gets no pen at all.
    p.setPen(m_border.alpha() ? QPen(m_border, 1.5) : Qt::NoPen);
    p.setBrush(QColor(0xF8, 0xF8, 0xF8));
    // The inset of 1 leaves room for the outer half (0.75) of the 1.5 wide pen, which the widget's
    // edge would otherwise cut.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
}
