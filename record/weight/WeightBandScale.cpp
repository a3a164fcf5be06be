/*
 * Paints four equal bars with their names below, taking each colour from WeightBmiBand by name so
 * that strip and badge share one table.
 */
#include "record/weight/WeightBandScale.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"
#include "record/weight/WeightBmiBand.h"

#include <QPainter>
#include <QPainterPath>

WeightBandScale::WeightBandScale(QWidget *parent) : QWidget(parent) {}

void WeightBandScale::paintEvent(QPaintEvent *)
{
    // Each band in the colour of its badge on the BMI card.
    static const char16_t *const bands[] = {u"体重过轻", u"正常体重", u"超重", u"重度超重"};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal gap = 4;
    // Four bars have three gaps between them: a width of 332 gives (332 - 12) / 4 = 80, with bars
    // at 0, 84, 168 and 252.
    const qreal segment = (width() - gap * 3) / 4.0;
    p.setFont(Fonts::regular(11));
    for (int i = 0; i < 4; ++i) {
        const QRectF bar(i * (segment + gap), 0, segment, 6);
        QPainterPath path;
        path.addRoundedRect(bar, 3, 3);
        const QString name = QString::fromUtf16(bands[i]);
        // A name missing from the table would get an invalid default colour, so the names above
        // must match its rows exactly.
        p.fillPath(path, WeightBmiBand::forName(name).value_or(WeightBmiBand{}).badgeColor);
        p.setPen(Theme::color(Theme::Colour::TextSecondary));
        p.drawText(QRectF(bar.x(), 10, segment, 18), Qt::AlignCenter, name);
    }
}
