#include "home/stats/HistoryRowView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

QLabel *makeLabel(QWidget *parent, const QFont &font, const QString &color, Qt::Alignment align,
                  const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // service text, never markup
    label->setFont(font);
    label->setAlignment(align);
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color));
    return label;
}

} // namespace

HistoryRowView::HistoryRowView(QWidget *parent) : QWidget(parent)
{
    backImage = new QLabel(this);
    backImage->setScaledContents(true);
    dayLabel = makeLabel(this, Fonts::named(QStringLiteral("DINAlternate-Bold"), 38), QStringLiteral("#FFFFFF"),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("--"));
    yearLabel = makeLabel(this, Fonts::regular(12), QStringLiteral("rgba(255,255,255,0.85)"),
                          Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("----"));
    titleLabel = makeLabel(this, Fonts::medium(17), QStringLiteral("#FFFFFF"), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("暂无断食记录"));
    timeLabel = makeLabel(this, Fonts::regular(13), QStringLiteral("rgba(255,255,255,0.92)"),
                          Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("开始你的第一次断食吧"));
    m_startCaption = makeLabel(this, Fonts::regular(14), QStringLiteral("#999999"), Qt::AlignLeft | Qt::AlignVCenter,
                               QStringLiteral("开始时间"));
    m_endCaption = makeLabel(this, Fonts::regular(14), QStringLiteral("#999999"), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("结束时间"));
    startTimeLABLE = makeLabel(this, Fonts::medium(14), QStringLiteral("#333333"), Qt::AlignRight | Qt::AlignVCenter,
                               QStringLiteral("--"));
    endTimeLabel = makeLabel(this, Fonts::medium(14), QStringLiteral("#333333"), Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("--"));
    updateBackImage();
    layoutLabels();
}

void HistoryRowView::setDict(const QJsonObject &dict)
{
    setRow(HistoryRow::fromDict(dict));
}

void HistoryRowView::setRow(const HistoryRow &row)
{
    titleLabel->setText(row.title);
    startTimeLABLE->setText(row.beginTime);
    endTimeLabel->setText(row.endTime);
    timeLabel->setText(row.totalTime);
    yearLabel->setText(row.year);
    dayLabel->setText(row.day);
    m_imageName = row.imageName;
    updateBackImage();
}

void HistoryRowView::updateBackImage()
{
    backImage->setPixmap(Images::pixmap(m_imageName, QSize(std::max(1, width()), kBannerHeight)));
    backImage->setAccessibleName(m_imageName);
}

void HistoryRowView::layoutLabels()
{
    const int w = width();
    backImage->setGeometry(0, 0, w, kBannerHeight);
    dayLabel->setGeometry(18, 14, 70, 46);
    yearLabel->setGeometry(18, 60, 80, 18);
    titleLabel->setGeometry(100, 22, std::max(0, w - 100 - 70), 26);
    timeLabel->setGeometry(100, 52, std::max(0, w - 100 - 70), 20);
    const int rowW = w - 32;
    const int first = kRowsTop;
    m_startCaption->setGeometry(16, first, 80, kRowHeight);
    startTimeLABLE->setGeometry(96, first, std::max(0, rowW - 80), kRowHeight);
    m_endCaption->setGeometry(16, first + kRowHeight, 80, kRowHeight);
    endTimeLabel->setGeometry(96, first + kRowHeight, std::max(0, rowW - 80), kRowHeight);
}

void HistoryRowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutLabels();
    updateBackImage();
}

void HistoryRowView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(card, Qt::white);
    // Hairline between the two time rows.
    p.setPen(QPen(QColor(0xF0, 0xF0, 0xF0), 1));
    const double y = kRowsTop + kRowHeight + 0.5;
    p.drawLine(QPointF(16, y), QPointF(width() - 16, y));
}
