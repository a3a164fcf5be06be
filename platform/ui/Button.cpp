/*
 * A button that paints itself from looks stored per state: titles, colours, images and backgrounds
 * each sit in a hash keyed by State. The setters fill the hashes and ask for a repaint, and also
 * for a new layout where the size hint may change. When painting, currentState() reduces the
 * widget's flags to one state and pick() looks up each look with fallbacks, so a screen sets just
 * the states that differ from Normal. sizeHint() and paintEvent() measure the image and title
 * block in the same way and have to stay in step.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Accessibility.h"
#include "platform/ui/FocusFrame.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/Theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
// Whole-pixel width that never undercuts the fractional advance, so a title that fits is not elided.
int textAdvance(const QFont &font, const QString &text)
{
    // An advance of 41.2 gives 42. Rounding down would leave the text rectangle narrower than the
    // title.
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}
} // namespace

Button::Button(QWidget *parent) : QAbstractButton(parent), m_font(Fonts::regular(15))
{
    Accessibility::install();
    FocusFrame::install();
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab but not by clicking, so a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    m_titleColors.insert(int(State::Normal), Theme::color(Theme::Colour::TextPrimary));
}

Button::Button(const QString &title, QWidget *parent) : Button(parent)
{
    setTitle(title);
}

Button *Button::withImage(const QString &imageName, const QString &accessibleName, QWidget *parent)
{
    auto *button = new Button(parent);
    button->setImage(imageName);
    button->setAccessibleName(accessibleName);
    return button;
}

void Button::keyPressEvent(QKeyEvent *event)
{
    // Enter acts like Space, as a tap.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        // The key is accepted even without a click, so a parent that handles Enter itself, as
        // Alert does, does not act on it too. Repeats from a held key fall through to the base
        // class and do not click here.
        if (isEnabled())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Button::setTitle(const QString &title, State state)
{
    m_titles.insert(int(state), title);
    // Just the Normal title is mirrored into text(), which sizeHint() measures. The name check
    // must come before setText(), as it compares with the old title: with title and name both "A",
    // a new title "B" changes both, while a name "Close" stays.
    if (state == State::Normal) {
        // An accessible name set by the screen stays; one that only mirrored the title follows it.
        if (accessibleName().isEmpty() || accessibleName() == text())
            setAccessibleName(title);
        setText(title);
    }
    updateGeometry();
    update();
}

QString Button::title() const
{
    // Gives the title for the current state, so the result can change when the button is disabled,
    // pressed or selected.
    return pick(m_titles, QString());
}

void Button::setTitleColor(const QColor &color, State state)
{
    m_titleColors.insert(int(state), color);
    update();
}

void Button::setFont(const QFont &font)
{
    // Painting and measuring use m_font, while the base class gets the same font to keep the
    // widget's own font equal.
    m_font = font;
    QAbstractButton::setFont(font);
    updateGeometry();
    update();
}

void Button::setImage(const QString &imageName, State state)
{
    m_images.insert(int(state), imageName);
    // A state holds either an image name or a pixmap; setting one drops the other, here and in the
    // overload below.
    m_pixmaps.remove(int(state));
    updateGeometry();
    update();
}

void Button::setImage(const QPixmap &pixmap, State state)
{
    m_pixmaps.insert(int(state), pixmap);
    m_images.remove(int(state));
    updateGeometry();
    update();
}

void Button::setImageSize(const QSize &points)
{
    m_imageSize = points;
    updateGeometry();
    update();
}

void Button::setBackgroundImage(const QString &imageName, State state)
{
    m_backgroundImages.insert(int(state), imageName);
    // Backgrounds play no part in sizeHint(), so a repaint is enough.
    update();
}

void Button::setBackgroundColor(const QColor &color, State state)
{
    m_backgrounds.insert(int(state), color);
    update();
}

void Button::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void Button::setBorder(qreal width, const QColor &color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void Button::setImagePosition(ImagePosition position, int spacing)
{
    m_imagePosition = position;
    m_spacing = spacing;
    updateGeometry();
    update();
}

void Button::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void Button::setContentInsets(const QMargins &insets)
{
    m_insets = insets;
    updateGeometry();
    update();
}

void Button::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

// The order of the tests is the priority: a disabled button is Disabled even if selected, and a
// pressed one is Highlighted even if selected. pick() makes up for the latter.
Button::State Button::currentState() const
{
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Highlighted;
    if (m_selected || isChecked())
        return State::Selected;
    return State::Normal;
}

// Tries the current state, then Selected for a pressed button that is selected or checked, then
// Normal, then the caller's fallback. A disabled selected button with no Disabled entry therefore
// gets the Normal look, not the Selected one.
template <typename T> T Button::pick(const QHash<int, T> &map, const T &fallback) const
{
    const State s = currentState();
    if (auto it = map.constFind(int(s)); it != map.constEnd())
        return *it;
    // A highlighted selected button keeps its selected look.
    if (s == State::Highlighted && (m_selected || isChecked())) {
        if (auto it = map.constFind(int(State::Selected)); it != map.constEnd())
            return *it;
    }
    if (auto it = map.constFind(int(State::Normal)); it != map.constEnd())
        return *it;
    return fallback;
}

QPixmap Button::imageFor(State) const
{
    // A pixmap found through pick(), fallbacks included, is used before any image name.
    const QPixmap pm = pick(m_pixmaps, QPixmap());
    if (!pm.isNull())
        return pm;
    const QString name = pick(m_images, QString());
    if (name.isEmpty())
        return {};
    QSize size = m_imageSize.isEmpty() ? Images::naturalSize(name) : m_imageSize;
    // Shrinks a natural size to the space inside the insets and does not enlarge it. An image of
    // 40 x 20 in a 30 x 30 area has room 30 x 20 and becomes 30 x 15. A size from setImageSize()
    // is used as given.
    const QSize room = size.boundedTo(rect().marginsRemoved(m_insets).size());
    if (!room.isEmpty() && m_imageSize.isEmpty())
        size = size.scaled(room, Qt::KeepAspectRatio);
    return Images::pixmap(name, size, devicePixelRatioF());
}

QSize Button::sizeHint() const
{
    // Measures the Normal title and image whatever the current state, so the layout does not shift
    // when the button is pressed or selected.
    const QFontMetrics fm(m_font);
    const QString t = text();
    QSize textSize = t.isEmpty() ? QSize() : QSize(textAdvance(m_font, t), fm.height());
    QSize img = m_imageSize;
    if (img.isEmpty()) {
        const QString name = m_images.value(int(State::Normal));
        if (!name.isEmpty())
            img = Images::naturalSize(name);
        else if (m_pixmaps.contains(int(State::Normal)))
            img = m_pixmaps.value(int(State::Normal)).deviceIndependentSize().toSize();
    }
    QSize content;
    const bool vertical = m_imagePosition == ImagePosition::Top || m_imagePosition == ImagePosition::Bottom;
    // The spacing counts only between two visible parts. An image of 20 x 20 and a title of 30 x
    // 18 with spacing 4 need 54 x 20 side by side, or 30 x 42 stacked.
    const int gap = (!img.isEmpty() && !textSize.isEmpty()) ? m_spacing : 0;
    if (vertical)
        content = QSize(qMax(img.width(), textSize.width()), img.height() + gap + textSize.height());
    else
        content = QSize(img.width() + gap + textSize.width(), qMax(img.height(), textSize.height()));
    return content.grownBy(m_insets).expandedTo(QSize(24, 24));
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A stroke is centred on its path, so the shape moves in by half the border width to keep the
    // border inside the widget: a width of 2 insets it by 1.
    const QRectF r =
        QRectF(rect()).adjusted(m_borderWidth / 2, m_borderWidth / 2, -m_borderWidth / 2, -m_borderWidth / 2);
    QPainterPath shape;
    shape.addRoundedRect(r, m_radius, m_radius);
    const State state = currentState();
    const QColor bg = pick(m_backgrounds, QColor(Qt::transparent));
    if (bg.alpha() > 0)
        p.fillPath(shape, bg);
    const QString bgImage = pick(m_backgroundImages, QString());
    if (!bgImage.isEmpty()) {
        // The rounded clip applies to the background image alone; restoring the painter keeps it
        // from cutting the border and the content.
        p.save();
        p.setClipPath(shape);
        p.drawPixmap(rect(), Images::pixmap(bgImage, size(), devicePixelRatioF()));
        p.restore();
    }
    if (m_borderWidth > 0) {
        p.setPen(QPen(m_borderColor, m_borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }

    const QPixmap img = imageFor(state);
    const QSize imgSize = img.isNull() ? QSize() : img.deviceIndependentSize().toSize();
    const QString t = pick(m_titles, text());
    const QFontMetrics fm(m_font);
    const QSize textSize = t.isEmpty() ? QSize() : QSize(textAdvance(m_font, t), fm.height());
    const bool vertical = m_imagePosition == ImagePosition::Top || m_imagePosition == ImagePosition::Bottom;
    const int gap = (!imgSize.isEmpty() && !textSize.isEmpty()) ? m_spacing : 0;
    const QRect area = rect().marginsRemoved(m_insets);
    QSize block = vertical ? QSize(qMax(imgSize.width(), textSize.width()), imgSize.height() + gap + textSize.height())
                           : QSize(imgSize.width() + gap + textSize.width(), qMax(imgSize.height(), textSize.height()));
    // When space is short the image keeps its size and the title gives way. In an area 60 wide, an
    // image of 20, a gap of 4 and a title of 50 need 74; the block becomes 60 and the title is
    // elided to 36.
    block = block.boundedTo(area.size());
    int bx = area.x() + (area.width() - block.width()) / 2;
    // Only the horizontal flags are read; the block is always centred vertically. QRect::right()
    // is the last pixel inside, hence the + 1: an area 100 wide from x 0 puts a block of 40 at 60.
    if (m_alignment & Qt::AlignLeft)
        bx = area.x();
    else if (m_alignment & Qt::AlignRight)
        bx = area.right() + 1 - block.width();
    const int by = area.y() + (area.height() - block.height()) / 2;
    QRect imgRect;
    QRect textRect;
    switch (m_imagePosition) {
    case ImagePosition::Left:
        imgRect = QRect(bx, by + (block.height() - imgSize.height()) / 2, imgSize.width(), imgSize.height());
        textRect = QRect(bx + imgSize.width() + gap, by, block.width() - imgSize.width() - gap, block.height());
        break;
    case ImagePosition::Right:
        textRect = QRect(bx, by, block.width() - imgSize.width() - gap, block.height());
        imgRect = QRect(textRect.right() + 1 + gap, by + (block.height() - imgSize.height()) / 2, imgSize.width(),
                        imgSize.height());
        break;
    case ImagePosition::Top:
        imgRect = QRect(bx + (block.width() - imgSize.width()) / 2, by, imgSize.width(), imgSize.height());
        textRect = QRect(bx, by + imgSize.height() + gap, block.width(), textSize.height());
        break;
    case ImagePosition::Bottom:
        textRect = QRect(bx, by, block.width(), textSize.height());
        imgRect = QRect(bx + (block.width() - imgSize.width()) / 2, textRect.bottom() + 1 + gap, imgSize.width(),
                        imgSize.height());
        break;
    }
    if (!img.isNull())
        p.drawPixmap(imgRect.topLeft(), img);
    if (!t.isEmpty()) {
        QColor color = pick(m_titleColors, Theme::color(Theme::Colour::TextPrimary));
        // Without a Highlighted colour of its own, a pressed title is drawn at 60 percent of its
        // opacity as feedback.
        if (state == State::Highlighted && !m_titleColors.contains(int(State::Highlighted)))
            color.setAlphaF(color.alphaF() * 0.6);
        p.setPen(color);
        p.setFont(m_font);
        p.drawText(textRect, Qt::AlignCenter, fm.elidedText(t, Qt::ElideRight, textRect.width()));
    }
    // Drawn last so that no background or image covers the focus ring.
    if (FocusFrame::shows(this)) {
        p.setPen(FocusFrame::pen());
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
    }
}
