/*
 * Paints one picture, taken from a name, an image in memory or an address, between a background
 * and a border. Setting any of these sources replaces the one before and raises m_generation,
 * which is how the answer to an earlier load is recognised and dropped. Named pictures are looked
 * up at paint time, at the size they are drawn, while loaded ones are kept in m_image.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/ImageLoader.h"
#include "platform/ui/Images.h"

#include <QPainter>
#include <QPainterPath>

ImageView::ImageView(QWidget *parent) : QWidget(parent) {}

ImageView::ImageView(const QString &imageName, QWidget *parent) : QWidget(parent)
{
    setImageNamed(imageName);
}

void ImageView::setImageNamed(const QString &name)
{
    ++m_generation;
    m_url = QUrl();
    m_image = QImage();
    m_name = name;
    update();
}

void ImageView::setImage(const QImage &image)
{
    ++m_generation;
    m_url = QUrl();
    m_name.clear();
    m_image = image;
    update();
}

void ImageView::setPixmap(const QPixmap &pixmap)
{
    setImage(pixmap.toImage());
}

void ImageView::setImageWithURL(const QUrl &url, const QString &placeholder)
{
    const quint64 generation = ++m_generation;
    m_url = url;
    m_placeholder = placeholder;
    m_image = QImage();
    m_name.clear();
    // With a cached picture imageLoaded is emitted before this method returns, so a caller that
    // wants the signal has to connect first.
    const QImage cached = ImageLoader::shared().cached(url);
    if (!cached.isNull()) {
        m_image = cached;
        update();
        emit imageLoaded(true);
        return;
    }
    update();
    // Passing this as the context keeps the callback from running once the view is gone. The
    // generation is captured by value: if load 1 answers after load 2 began, 1 differs from 2 and
    // the answer changes nothing and emits nothing.
    ImageLoader::shared().load(url, this, [this, generation](const QImage &img) {
        // A newer image was set meanwhile: this answer is stale.
        if (generation != m_generation)
            return;
        // After a failure m_image stays null, which makes paintEvent go on drawing the
        // placeholder.
        if (!img.isNull())
            m_image = img;
        update();
        emit imageLoaded(!img.isNull());
    });
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void ImageView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void ImageView::setBorder(qreal width, const QColor &color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void ImageView::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    // Set before the background is filled, so that the fill gets the rounded corners too.
    if (m_radius > 0)
        p.setClipPath(clip);
    if (m_background.alpha() > 0)
        p.fillRect(rect(), m_background);

    // The view's own name comes first; the placeholder counts only while there is neither a name
    // nor an image.
    const QString name = !m_name.isEmpty() ? m_name : (m_image.isNull() ? m_placeholder : QString());
    const qreal dpr = devicePixelRatioF();
    QSizeF natural;
    if (!name.isEmpty())
        natural = Images::naturalSize(name);
    else if (!m_image.isNull())
        natural = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    // An unknown name has an empty size, which leaves just the background and border.
    if (!natural.isEmpty()) {
        QRectF target(rect());
        switch (m_mode) {
        case ContentMode::ScaleToFill:
            break;
        case ContentMode::AspectFit:
        case ContentMode::AspectFill: {
            // A 100x50 picture in a 60x60 view becomes 60x30 at (0, 15) with AspectFit, and 120x60
            // at (-30, 0) with AspectFill.
            const QSizeF s = natural.scaled(size(), m_mode == ContentMode::AspectFit ? Qt::KeepAspectRatio
                                                                                     : Qt::KeepAspectRatioByExpanding);
            target = QRectF((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
            break;
        }
        case ContentMode::Center:
            target = QRectF((width() - natural.width()) / 2, (height() - natural.height()) / 2, natural.width(),
                            natural.height());
            break;
        }
        QImage img = !name.isEmpty() ? Images::pixmap(name, target.size().toSize(), dpr).toImage() : m_image;
        if (m_tint.isValid() && !img.isNull()) {
            // SourceIn keeps the picture's alpha and replaces its colour, so the format needs an
            // alpha channel. QImage detaches on write, which leaves m_image untinted.
            img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter tp(&img);
            tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tp.fillRect(img.rect(), m_tint);
        }
        p.save();
        // AspectFill and Center can reach past the widget. Intersecting cuts that off and keeps
        // the rounded clip, which a replaced clip would lose.
        p.setClipRect(rect(), Qt::IntersectClip);
        p.drawImage(target, img);
        p.restore();
    }
    if (m_borderWidth > 0) {
        p.setClipping(false);
        p.setPen(QPen(m_borderColor, m_borderWidth));
        p.setBrush(Qt::NoBrush);
        // A stroke is centred on its path: moving the path in by half the width, 1 for a border of
        // 2, puts the outer edge on the widget's edge.
        const qreal h = m_borderWidth / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(h, h, -h, -h), m_radius, m_radius);
    }
}
