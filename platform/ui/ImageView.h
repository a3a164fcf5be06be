#pragma once

#include <QColor>
#include <QImage>
#include <QUrl>
#include <QWidget>

// Shows an image: a local one by name (Images) or one loaded from an http(s) address through the
// shared ImageLoader, with a placeholder until it has arrived. Rounded corners clip the image.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QString &imageName, QWidget *parent = nullptr);

    void setImageNamed(const QString &name);
    void setImage(const QImage &image);
    void setPixmap(const QPixmap &pixmap);
    QImage image() const { return m_image; }
    QString imageName() const { return m_name; }
    bool hasImage() const { return !m_image.isNull() || !m_name.isEmpty(); }
    // Loads from the address; the placeholder (an image name) shows until the image arrives or when
    // loading fails. An address of another scheme is never fetched.
    void setImageWithURL(const QUrl &url, const QString &placeholder = {});
    QUrl imageURL() const { return m_url; }

    void setContentMode(ContentMode mode);
    void setCornerRadius(qreal radius);
    void setBackgroundColor(const QColor &color);
    void setBorder(qreal width, const QColor &color);
    // Draws the image in one colour (template images).
    void setTintColor(const QColor &color);

signals:
    void imageLoaded(bool ok);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QString m_name;
    QString m_placeholder;
    QUrl m_url;
    ContentMode m_mode = ContentMode::ScaleToFill;
    qreal m_radius = 0;
    QColor m_background = Qt::transparent;
    qreal m_borderWidth = 0;
    QColor m_borderColor;
    QColor m_tint;
    quint64 m_generation = 0;
};
