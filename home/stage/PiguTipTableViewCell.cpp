/*
 * Shows a tip's title and wrapped text on a painted card. The cell doesn't measure its text: the
 * owner sets the row height as text height plus kChromeHeight, and resizeEvent() takes that same
 * amount off again.
 */
#include "home/stage/PiguTipTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

PiguTipTableViewCell::PiguTipTableViewCell(QWidget *parent) : QWidget(parent)
{
    titleLabel = PlainLabel::make(this, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary));
    contenLab = PlainLabel::make(this, Fonts::regular(15), Theme::color(Theme::Colour::TextMuted), {},
                                 Qt::AlignLeft | Qt::AlignTop);
    contenLab->setWordWrap(true);
}

void PiguTipTableViewCell::setdict(const QJsonObject &tip)
{
    titleLabel->setText(stringForKey(tip, QStringLiteral("title")));
    contenLab->setText(stringForKey(tip, QStringLiteral("text")));
}

void PiguTipTableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A width of 375 leaves 331 for text; below 44 it stays at 0.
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
    p.setBrush(Theme::color(Theme::Colour::Brand));
    // Spans 22 to 38, centred on 30 like the title's 18 to 42.
    p.drawRoundedRect(QRectF(12, 22, 4, 16), 2, 2);
}
