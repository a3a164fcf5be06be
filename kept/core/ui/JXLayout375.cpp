/*
 * Scales lengths and rectangles from the 375 x 667 design by the current screen's width and height
 * ratios, while font sizes use fixed steps chosen by screen height. The factors are computed anew
 * on each call.
 */
#include "kept/core/ui/JXLayout375.h"

#include "platform/ui/ScreenMetrics.h"

#include <QStringList>

float JX_CGRectMake375::widthFactor()
{
    return float(ScreenMetrics::width()) / 375.0f;
}

float JX_CGRectMake375::heightFactor()
{
    const int h = ScreenMetrics::height();
    // The 480-point screens use the 568 ratio; every other height scales by itself.
    if (h == 480)
        return 568.0f / 667.0f;
    return float(h) / 667.0f;
}

QRectF JX_CGRectMake375::JX_CGRectMakeWithX(double x, double y, double width, double height, const QString &limit)
{
    bool keepX = false;
    bool keepY = false;
    bool keepW = false;
    bool keepH = false;
    // Pieces are trimmed and uppercased, so " x, W" keeps x and width unscaled; unknown pieces are
    // ignored.
    for (const QString &piece : limit.split(QLatin1Char(','))) {
        const QString p = piece.trimmed().toUpper();
        keepX = keepX || p == QLatin1String("X");
        keepY = keepY || p == QLatin1String("Y");
        keepW = keepW || p == QLatin1String("W");
        keepH = keepH || p == QLatin1String("H");
    }
    const double fx = widthFactor();
    const double fy = heightFactor();
    // On a 414-point wide screen fx is 1.104, so an x of 100 becomes about 110.4.
    return QRectF(keepX ? x : x * fx, keepY ? y : y * fy, keepW ? width : width * fx, keepH ? height : height * fy);
}

double JX_CGRectMake375::JX_NumberMakeForWidth(double value)
{
    return value * double(widthFactor());
}

double JX_CGRectMake375::JX_NumberMakeForHight(double value)
{
    return value * double(heightFactor());
}

double JX_CGRectMake375::JX_SizeMakeWithFontSize(double size)
{
    const int h = ScreenMetrics::height();
    // A size of 10 becomes 9.2 here, 10.3 at height 736 and stays 10 elsewhere.
    if (h == 480 || h == 568)
        return size * 0.92;
    if (h == 736)
        return size * 1.03;
    return size;
}
