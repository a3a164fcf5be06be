/*
 * Paints the label's text through a pixmap that is redrawn only when the text, size, font or pixel
 * ratio differs from those it was last drawn with. The colour is not compared, as it is set once
 * in the constructor.
 */
#include "home/header/CachedTextLabel.h"

#include <QPainter>

CachedTextLabel::CachedTextLabel(const QColor &color, QWidget *parent) : QLabel(parent), m_color(color)
{
    setTextFormat(Qt::PlainText);
}

void CachedTextLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The ratio of what is painted on: a 3x grab as well as the screen.
    const qreal ratio = p.device()->devicePixelRatioF();
    const QString shown = text();
    if (m_cache.isNull() || shown != m_cachedText || size() != m_cachedSize || ratio != m_cachedRatio ||
        font() != m_cachedFont) {
        // Sized in device pixels, then given the ratio, so cp still draws in widget coordinates:
        // 210 x 46 at ratio 3 makes 630 x 138 pixels.
        m_cache = QPixmap((QSizeF(size()) * ratio).toSize());
        m_cache.setDevicePixelRatio(ratio);
        m_cache.fill(Qt::transparent);
        QPainter cp(&m_cache);
        cp.setRenderHint(QPainter::TextAntialiasing);
        cp.setFont(font());
        cp.setPen(m_color);
        cp.drawText(QRect(QPoint(), size()), int(alignment()), shown);
        m_cachedText = shown;
        m_cachedSize = size();
        m_cachedRatio = ratio;
        m_cachedFont = font();
    }
    if (!m_cache.isNull() && !size().isEmpty())
        p.drawPixmap(0, 0, m_cache);
}
