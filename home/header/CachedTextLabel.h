#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>

// A one-line label for the clock's large digits. Glyphs that big are past Qt's glyph cache and are
// drawn as outlines on every paint; the ring repaints each animation frame while the text changes
// once a second, so the text is drawn once into a pixmap and the pixmap is painted until it changes.
class CachedTextLabel final : public QLabel
{
    Q_OBJECT
public:
    CachedTextLabel(const QColor &color, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QPixmap m_cache;
    QString m_cachedText;
    QSize m_cachedSize;
    QFont m_cachedFont;
    qreal m_cachedRatio = 0;
};
