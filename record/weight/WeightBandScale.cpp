#include "record/weight/WeightBandScale.h"

#include "core/ui/UIColorHex.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"

#include <QPainter>
#include <QPainterPath>

WeightBandScale::WeightBandScale(QWidget *parent) : QWidget(parent) {}

void WeightBandScale::paintEvent(QPaintEvent *)
{
    struct Band
    {
        const char16_t *name;
        const char *color;
    };
    static const Band bands[] = {
        {u"体重过轻", "#23E1FF"}, {u"正常体重", "#00BF84"}, {u"超重", "#FFC117"}, {u"重度超重", "#F03B0F"}};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal gap = 4;
    const qreal segment = (width() - gap * 3) / 4.0;
    p.setFont(Fonts::regular(11));
    for (int i = 0; i < 4; ++i) {
        const QRectF bar(i * (segment + gap), 0, segment, 6);
        QPainterPath path;
        path.addRoundedRect(bar, 3, 3);
        p.fillPath(path, colorWithHexString(QString::fromLatin1(bands[i].color)));
        p.setPen(Theme::color(Theme::Colour::TextSecondary));
        p.drawText(QRectF(bar.x(), 10, segment, 18), Qt::AlignCenter, QString::fromUtf16(bands[i].name));
    }
}
