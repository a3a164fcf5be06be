/*
 * Reads and moves widget frames, and gives widgets corners, borders, backgrounds, masks and
 * shadows. Corner and border settings are kept as dynamic properties on the widget: the functions
 * that change them write the properties, then applyStyle() reads all three back and draws them
 * together. round() and shadow() work apart from these, through the widget's mask and its graphics
 * effect. The frame functions need a non-null widget, while the other helpers accept null.
 */
#include "core/ui/ViewExtensions.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

namespace {

constexpr const char *radiusKey = "nv_cornerRadius";
constexpr const char *borderWidthKey = "nv_borderWidth";
constexpr const char *borderColorKey = "nv_borderColor";

// Draws the stored radius and border. A property never set reads as 0, or as an invalid colour, so
// a widget with only some of them set still works.
void applyStyle(QWidget *v)
{
    const qreal radius = v->property(radiusKey).toReal();
    const qreal bw = v->property(borderWidthKey).toReal();
    const QColor bc = v->property(borderColorKey).value<QColor>();
    if (auto *b = qobject_cast<Button *>(v)) {
        b->setCornerRadius(radius);
        b->setBorder(bw, bc);
        return;
    }
    if (auto *iv = qobject_cast<ImageView *>(v)) {
        iv->setCornerRadius(radius);
        iv->setBorder(bw, bc);
        return;
    }
    QColor bg = Qt::transparent;
    if (v->autoFillBackground() || v->property("nv_background").isValid()) {
        bg = v->property("nv_background").isValid() ? v->property("nv_background").value<QColor>()
                                                    : v->palette().color(QPalette::Window);
        // The first styling moves the fill colour from the palette into this property and turns
        // the automatic fill off, which would otherwise paint square corners behind the rounded
        // ones. Later calls read the colour from here.
        v->setProperty("nv_background", bg);
        v->setAutoFillBackground(false);
    }
    // Without this attribute a plain QWidget subclass does not paint a style sheet background.
    v->setAttribute(Qt::WA_StyledBackground, true);
    // The "#name" selector keeps the rule from applying to children in general, so the widget
    // needs a name; its address in hex serves when it has none.
    const QString name = v->objectName().isEmpty() ? QStringLiteral("nv_%1").arg(quintptr(v), 0, 16) : v->objectName();
    v->setObjectName(name);
    // Replaces whatever style sheet the widget had of its own.
    v->setStyleSheet(QStringLiteral("#%1{background-color:%2;border-radius:%3px;border:%4px solid %5;}")
                         .arg(name, bg.name(QColor::HexArgb))
                         .arg(radius)
                         .arg(bw)
                         .arg(bc.isValid() ? bc.name(QColor::HexArgb) : QStringLiteral("transparent")));
}

} // namespace

namespace ViewExt {

int x(const QWidget *v)
{
    return v->x();
}
int left(const QWidget *v)
{
    return v->x();
}
int y(const QWidget *v)
{
    return v->y();
}
int top(const QWidget *v)
{
    return v->y();
}
int width(const QWidget *v)
{
    return v->width();
}
int height(const QWidget *v)
{
    return v->height();
}
QSize size(const QWidget *v)
{
    return v->size();
}
QPoint origin(const QWidget *v)
{
    return v->pos();
}
// The edge just past the last column: x 10 and width 20 give 30, where QRect::right() would give
// 29.
int right(const QWidget *v)
{
    return v->x() + v->width();
}
int bottom(const QWidget *v)
{
    return v->y() + v->height();
}
// Whole-number division: x 10 and width 25 give 22. setCenterX() halves the width the same way, so
// setting 22 again gives x 10.
int centerX(const QWidget *v)
{
    return v->x() + v->width() / 2;
}
int centerY(const QWidget *v)
{
    return v->y() + v->height() / 2;
}

void setX(QWidget *v, int value)
{
    v->move(value, v->y());
}
void setLeft(QWidget *v, int value)
{
    v->move(value, v->y());
}
void setY(QWidget *v, int value)
{
    v->move(v->x(), value);
}
void setTop(QWidget *v, int value)
{
    v->move(v->x(), value);
}
// The left edge stays and the right one moves. resize() also holds the value within the widget's
// minimum and maximum size.
void setWidth(QWidget *v, int value)
{
    v->resize(value, v->height());
}
void setHeight(QWidget *v, int value)
{
    v->resize(v->width(), value);
}
void setSize(QWidget *v, const QSize &value)
{
    v->resize(value);
}
void setOrigin(QWidget *v, const QPoint &value)
{
    v->move(value);
}
// Uses the width of this moment, so set the width first when both change.
void setRight(QWidget *v, int value)
{
    v->move(value - v->width(), v->y());
}
void setBottom(QWidget *v, int value)
{
    v->move(v->x(), value - v->height());
}
void setCenterX(QWidget *v, int value)
{
    v->move(value - v->width() / 2, v->y());
}
void setCenterY(QWidget *v, int value)
{
    v->move(v->x(), value - v->height() / 2);
}

bool isShowingOnWindow(const QWidget *v)
{
    if (!v)
        return false;
    Window *key = Window::keyWindow();
    // Has to come before mapTo() below, which needs the key window to be an ancestor of the view.
    // isVisible() is also false when a parent is hidden.
    if (!key || Window::of(v) != key || !v->isVisible())
        return false;
    // Looks at the view's own opacity effect, not at those of its parents.
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(v->graphicsEffect())) {
        if (effect->opacity() <= 0.01)
            return false;
    }
    const QRect inWindow(v->mapTo(key, QPoint(0, 0)), v->size());
    // A partial overlap is enough.
    return inWindow.intersects(key->rect());
}

ViewController *viewController(const QWidget *v)
{
    // Starts at the view itself and climbs through the parents; a null view ends the loop at once.
    for (const QWidget *w = v; w; w = w->parentWidget()) {
        if (auto *vc = qobject_cast<ViewController *>(const_cast<QWidget *>(w)))
            return vc;
    }
    return nullptr;
}

void setBackgroundColor(QWidget *v, const QColor &color)
{
    if (!v)
        return;
    v->setAutoFillBackground(true);
    // Works on a copy of the palette so that its other colours stay. applyStyle() picks up this
    // colour when it first styles the widget.
    QPalette palette = v->palette();
    palette.setColor(QPalette::Window, color);
    v->setPalette(palette);
}

void removeAllSubviews(QWidget *v)
{
    if (!v)
        return;
    // A separate list, so detaching children does not disturb the walk. They leave the view at
    // once but are deleted from the event loop, so a child may trigger this from its own signal.
    const QList<QWidget *> kids = v->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        (*it)->hide();
        (*it)->setParent(nullptr);
        (*it)->deleteLater();
    }
}

bool jx_intersectWithView(const QWidget *v, const QWidget *other)
{
    if (!v)
        return false;
    if (!other)
        other = Window::keyWindow();
    if (!other)
        return false;
    // Global coordinates make views under different parents comparable.
    const QRect a(v->mapToGlobal(QPoint(0, 0)), v->size());
    const QRect b(other->mapToGlobal(QPoint(0, 0)), other->size());
    // Touching edges do not count: a view at x 0 with width 10 does not meet one at x 10.
    return a.intersects(b);
}

void rounded(QWidget *v, qreal radius, qreal borderWidth, const QColor &borderColor)
{
    if (!v)
        return;
    v->setProperty(radiusKey, radius);
    v->setProperty(borderWidthKey, borderWidth);
    v->setProperty(borderColorKey, borderColor);
    applyStyle(v);
}

qreal cornerRadius(const QWidget *v)
{
    return v ? v->property(radiusKey).toReal() : 0;
}

void rounded(QWidget *v, qreal radius)
{
    // Also clears the border: width 0 and an invalid colour overwrite the stored ones.
    rounded(v, radius, 0, QColor());
}

void border(QWidget *v, qreal width, const QColor &color)
{
    // Also sets the radius to 0; use the four-argument rounded() to have corners and a border
    // together.
    rounded(v, 0, width, color);
}

void round(QWidget *v, qreal radius, int corners)
{
    if (!v)
        return;
    const QRectF r(v->rect());
    QPainterPath path;
    const qreal d = radius * 2;
    // Goes clockwise from the top edge, starting where the top-left arc will end, so the outline
    // closes without a gap.
    path.moveTo(r.left() + ((corners & TopLeftCorner) ? radius : 0), r.top());
    // arcTo() first draws a straight line to the start of its arc, which supplies the edge. For a
    // view 100 wide and radius 8 the box starts at x 84 and the arc runs from (92, 0) to (100, 8);
    // the negative sweep means clockwise.
    if (corners & TopRightCorner)
        path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    else
        path.lineTo(r.topRight());
    if (corners & BottomRightCorner)
        path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    else
        path.lineTo(r.bottomRight());
    if (corners & BottomLeftCorner)
        path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
    else
        path.lineTo(r.bottomLeft());
    if (corners & TopLeftCorner)
        path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    else
        path.lineTo(r.topLeft());
    path.closeSubpath();
    // The mask is cut for the present size, so call this again after a resize. It clips children
    // as well and has hard, whole-pixel edges.
    v->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void shadow(QWidget *v, const QColor &color, float opacity, qreal radius, const QPointF &offset)
{
    if (!v)
        return;
    auto *effect = new QGraphicsDropShadowEffect(v);
    QColor c = color;
    // Multiplies with the colour's own alpha: a half-transparent colour at opacity 0.1 gives 0.05.
    c.setAlphaF(qBound(0.0f, opacity, 1.0f) * c.alphaF());
    effect->setColor(c);
    effect->setBlurRadius(radius * 2);
    effect->setOffset(offset);
    // The widget owns the effect and has room for one: an earlier effect, such as an opacity
    // effect, is deleted here.
    v->setGraphicsEffect(effect);
}

void addShadow(QWidget *v)
{
    // shadow() tests for null itself, so the check can follow.
    shadow(v, Qt::black, 0.1f, 3, QPointF(0, 3));
    if (!v)
        return;
    // Always 5, whatever radius the view had; its border stays.
    v->setProperty(radiusKey, 5.0);
    applyStyle(v);
}

QWidget *LineViewWithFrame(const QRect &frame, const QColor &color, QWidget *parent)
{
    // Without a parent the line is a top-level widget that belongs to the caller.
    auto *line = new QWidget(parent);
    line->setGeometry(frame);
    ViewExt::setBackgroundColor(line, color);
    return line;
}

QColor borderUIColor(const QWidget *v)
{
    return v ? v->property(borderColorKey).value<QColor>() : QColor();
}

void setBorderUIColor(QWidget *v, const QColor &color)
{
    if (!v)
        return;
    // Radius and width keep their stored values; with no width stored the border stays 0 wide and
    // the colour waits for one.
    v->setProperty(borderColorKey, color);
    applyStyle(v);
}

} // namespace ViewExt
