#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// Images compiled into the program, found by the name the screens use: "箭头", "success.png",
// "tabbar_one" (with or without extension, in any folder under resources/; "kit/箭头" also works).
namespace Images {

// The resource path (":/kit/箭头.svg"), or empty when there is no such image.
QString path(const QString &name);
bool exists(const QString &name);
// Natural size in points (SVG: its view box; bitmaps: pixels / their @2x/@3x factor).
QSize naturalSize(const QString &name);
// The image drawn at a size in points for a device pixel ratio; an empty size means natural size.
// A missing image gives a null pixmap.
QPixmap pixmap(const QString &name, QSize points = {}, qreal devicePixelRatio = 2.0);
// An icon with the image at its natural size (SVG stays sharp at any size).
QIcon icon(const QString &name);

} // namespace Images
