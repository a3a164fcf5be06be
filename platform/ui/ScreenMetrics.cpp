/*
 * Answers screen queries from one size, the override if set and the environment's otherwise, and
 * picks the status bar and bottom inset by its height.
 */
#include "platform/ui/ScreenMetrics.h"

#include <QByteArray>
#include <QList>

namespace {

QSize g_override;

QSize fromEnvironment()
{
    // Parsed once per process, so later changes to the variable go unnoticed. Malformed or
    // out-of-range text, such as 375x100, gives 375 x 667.
    static const QSize parsed = [] {
        const QByteArray text = qgetenv("NOMVARA_SCREEN").trimmed().toLower();
        const QList<QByteArray> parts = text.split('x');
        if (parts.size() == 2) {
            bool okW = false;
            bool okH = false;
            const int w = parts[0].toInt(&okW);
            const int h = parts[1].toInt(&okH);
            if (okW && okH && w >= 200 && w <= 2000 && h >= 300 && h <= 4000)
                return QSize(w, h);
        }
        return QSize(375, 667);
    }();
    return parsed;
}

} // namespace

namespace ScreenMetrics {

QSize size()
{
    // isEmpty holds when either side is zero or negative, so a default QSize means no override.
    return g_override.isEmpty() ? fromEnvironment() : g_override;
}

int width()
{
    return size().width();
}

int height()
{
    return size().height();
}

// Screens taller than the classic 16:9 phones have a notch and a home indicator.
int statusBarHeight()
{
    return height() >= 812 ? 44 : 20;
}

int bottomInset()
{
    return height() >= 812 ? 34 : 0;
}

int topBarHeight()
{
    return statusBarHeight() + navigationBarHeight();
}

int bottomBarHeight()
{
    return tabBarHeight() + bottomInset();
}

void setScreenSize(QSize s)
{
    g_override = s;
}

} // namespace ScreenMetrics
