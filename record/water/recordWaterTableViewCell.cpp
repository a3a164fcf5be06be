#include "record/water/recordWaterTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "record/water/RecordWaterLogic.h"

#include <QLabel>
#include <QPainter>

recordWaterTableViewCell::recordWaterTableViewCell(QWidget *parent) : QWidget(parent)
{
    m_icon = new QLabel(this);
    m_icon->setPixmap(Images::pixmap(QStringLiteral("record_water_cup"), QSize(24, 24)));
    m_timeLabel = new QLabel(this);
    m_timeLabel->setTextFormat(Qt::PlainText);
    m_timeLabel->setFont(Fonts::regular(15));
    m_timeLabel->setStyleSheet(QStringLiteral("color:#333333;"));
    m_numBerLabel = new QLabel(this);
    m_numBerLabel->setTextFormat(Qt::PlainText);
    m_numBerLabel->setFont(Fonts::medium(16));
    m_numBerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_numBerLabel->setStyleSheet(QStringLiteral("color:#27CE99;"));
}

void recordWaterTableViewCell::setdict(const QJsonObject &dict)
{
    m_timeLabel->setText(stringForKey(dict, "created_at"));
    m_numBerLabel->setText(RecordWaterLogic::entryVolumeText(dict));
}

void recordWaterTableViewCell::resizeEvent(QResizeEvent *)
{
    m_icon->setGeometry(20, (height() - 24) / 2, 24, 24);
    m_timeLabel->setGeometry(54, 0, width() - 170, height());
    m_numBerLabel->setGeometry(width() - 120, 0, 100, height());
}

void recordWaterTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(20, height() - 1, width() - 40, 1), QColor(0xF0, 0xF0, 0xF0));
}
