#pragma once

#include <QRectF>
#include <QString>

// Measurements from a 375 x 667 design scaled to the screen (ScreenMetrics).
class JX_CGRectMake375 final
{
public:
    JX_CGRectMake375() = delete;

    // limit names values that stay unscaled: "X", "Y", "W", "H" (any case), separated by ",".
    static QRectF JX_CGRectMakeWithX(double x, double y, double width, double height, const QString &limit = {});
    static double JX_NumberMakeForWidth(double value);
    static double JX_NumberMakeForHight(double value);
    static double JX_SizeMakeWithFontSize(double size);

    static float widthFactor();
    static float heightFactor();
};
