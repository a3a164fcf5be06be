#pragma once

#include <QFont>
#include <QString>

// The font table: the phone's font names map to Noto Sans CJK SC with the weight kept. Sizes are in
// points == device-independent pixels (pixel size), so 1 pt is 1 px at scale 1.
namespace Fonts {

// A font by the phone's name ("PingFangSC-Medium", "PingFang SC", ".SFUI-Regular", "Helvetica-Bold",
// "DINAlternate-Bold", ...). Unknown names fall back to the regular face.
QFont named(const QString &name, qreal points);
// The system font at a size and weight.
QFont system(qreal points, QFont::Weight weight = QFont::Normal);
QFont boldSystem(qreal points);
QFont regular(qreal points);  // PingFangSC-Regular
QFont medium(qreal points);   // PingFangSC-Medium
QFont semibold(qreal points); // PingFangSC-Semibold

// The family every name maps to.
QString family();

} // namespace Fonts
