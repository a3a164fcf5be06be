#include "home/stage/PiguTipTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/Fonts.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

PiguTipTableViewCell::PiguTipTableViewCell(QWidget *parent) : QWidget(parent)
{
    titleLabel = new QLabel(this);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFont(Fonts::medium(16));
    titleLabel->setStyleSheet(QStringLiteral("color:#333333;background:transparent;"));
    contenLab = new QLabel(this);
    contenLab->setTextFormat(Qt::PlainText);
    contenLab->setFont(Fonts::regular(15));
    contenLab->setWordWrap(true);
    contenLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contenLab->setStyleSheet(QStringLiteral("color:#666666;background:transparent;"));
}

void PiguTipTableViewCell::setdict(const QJsonObject &tip)
{
    titleLabel->setText(stringForKey(tip, QStringLiteral("title")));
    contenLab->setText(stringForKey(tip, QStringLiteral("text")));
}

void PiguTipTableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int textW = std::max(0, width() - 2 * kSideInset);
    titleLabel->setGeometry(kSideInset, 18, textW, 24);
    // QLabel adds no margins, so the measured height fits the wrapped text exactly.
    contenLab->setGeometry(kSideInset, 50, textW, std::max(0, height() - kChromeHeight));
}

void PiguTipTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(12, 6, width() - 24, height() - 12), 12, 12);
    p.fillPath(card, Qt::white);
    // A short accent bar before the title.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x27, 0xCE, 0x99));
    p.drawRoundedRect(QRectF(12, 22, 4, 16), 2, 2);
}
