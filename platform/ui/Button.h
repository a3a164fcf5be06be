#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>

// The painted button screens use: title, image (by name or pixmap), background colour or image,
// rounded corners and border. "Selected" is a state of its own (the phone's), separate from
// checked. The accessible name follows the title unless set.
class Button : public QAbstractButton
{
    Q_OBJECT
public:
    enum class State { Normal, Selected, Disabled, Highlighted };
    enum class ImagePosition { Left, Top, Right, Bottom };

    explicit Button(QWidget *parent = nullptr);
    explicit Button(const QString &title, QWidget *parent = nullptr);
    // A picture-only button, named by what it does ("返回", "关闭") for screen readers.
    static Button *withImage(const QString &imageName, const QString &accessibleName, QWidget *parent = nullptr);

    void setTitle(const QString &title, State state = State::Normal);
    QString title() const;
    void setTitleColor(const QColor &color, State state = State::Normal);
    void setFont(const QFont &font);
    QFont titleFont() const { return m_font; }
    void setImage(const QString &imageName, State state = State::Normal);
    void setImage(const QPixmap &pixmap, State state = State::Normal);
    void setImageSize(const QSize &points); // default: the image's natural size, fitted in the button
    void setBackgroundImage(const QString &imageName, State state = State::Normal);
    void setBackgroundColor(const QColor &color, State state = State::Normal);
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor &color);
    void setImagePosition(ImagePosition position, int spacing = 4);
    void setAlignment(Qt::Alignment alignment); // of the image+title block, default centred
    void setContentInsets(const QMargins &insets);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // Tags travel with callbacks (the phone's view tags).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    State currentState() const;
    template <typename T> T pick(const QHash<int, T> &map, const T &fallback) const;
    QPixmap imageFor(State state) const;

    QHash<int, QString> m_titles;
    QHash<int, QColor> m_titleColors;
    QHash<int, QString> m_images;
    QHash<int, QPixmap> m_pixmaps;
    QHash<int, QString> m_backgroundImages;
    QHash<int, QColor> m_backgrounds;
    QFont m_font;
    QSize m_imageSize;
    qreal m_radius = 0;
    qreal m_borderWidth = 0;
    QColor m_borderColor;
    ImagePosition m_imagePosition = ImagePosition::Left;
    int m_spacing = 4;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QMargins m_insets;
    bool m_selected = false;
    int m_tag = 0;
};
