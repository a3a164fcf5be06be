/*
 * Builds a history row once, with an icon and two labels, so that a reused row only needs setdict
 * to swap its texts. Positions are worked out in resizeEvent, and the divider is painted by hand
 * along the bottom.
 */
#include "record/water/recordWaterTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "record/water/RecordWaterLogic.h"

#include <QLabel>
#include <QPainter>

recordWaterTableViewCell::recordWaterTableViewCell(QWidget *parent) : QWidget(parent)
{
    m_icon = new QLabel(this);
    m_icon->setPixmap(Images::pixmap(QStringLiteral("record_water_cup"), QSize(24, 24)));
    m_timeLabel = PlainLabel::make(this, Fonts::regular(15), Theme::color(Theme::Colour::TextPrimary));
    m_numBerLabel = PlainLabel::make(this, Fonts::medium(16), Theme::color(Theme::Colour::Brand), {},
                                     Qt::AlignRight | Qt::AlignVCenter);
}

void recordWaterTableViewCell::setdict(const QJsonObject &dict)
{
    m_timeLabel->setText(stringForKey(dict, "created_at"));
    m_numBerLabel->setText(RecordWaterLogic::entryVolumeText(dict));
}

void recordWaterTableViewCell::resizeEvent(QResizeEvent *)
{
    m_icon->setGeometry(20, (height() - 24) / 2, 24, 24);
    // At width 375 the time spans 54 to 259 and the amount 255 to 355. The amount is
    // right-aligned, so it ends 20 pixels from the edge, level with the end of the divider.
    m_timeLabel->setGeometry(54, 0, width() - 170, height());
    m_numBerLabel->setGeometry(width() - 120, 0, 100, height());
}

void recordWaterTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(20, height() - 1, width() - 40, 1), QColor(0xF0, 0xF0, 0xF0));
}
