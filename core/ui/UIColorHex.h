#pragma once

#include <QColor>
#include <QString>

// Hex colour texts: six hex digits after an optional "0X" and/or "#", surrounding white space
// ignored, any case. Anything else gives the clear colour (all components 0).
QColor colorWithHexString(const QString &color);
QColor colorWithHexString(const QString &color, double alpha);
