#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
class ViewController;

// Frame accessors and view helpers for any widget. Values are points in the parent's coordinates;
// every setter keeps the other frame values.
namespace ViewExt {

int x(const QWidget *v);
int left(const QWidget *v);
int y(const QWidget *v);
int top(const QWidget *v);
int width(const QWidget *v);
int height(const QWidget *v);
QSize size(const QWidget *v);
QPoint origin(const QWidget *v);
int right(const QWidget *v);  // x + width
int bottom(const QWidget *v); // y + height
int centerX(const QWidget *v);
int centerY(const QWidget *v);

void setX(QWidget *v, int value);
void setLeft(QWidget *v, int value);
void setY(QWidget *v, int value);
void setTop(QWidget *v, int value);
void setWidth(QWidget *v, int value);
void setHeight(QWidget *v, int value);
void setSize(QWidget *v, const QSize &value);
void setOrigin(QWidget *v, const QPoint &value);
void setRight(QWidget *v, int value);  // moves x to value - width
void setBottom(QWidget *v, int value); // moves y to value - height
void setCenterX(QWidget *v, int value);
void setCenterY(QWidget *v, int value);

// Shown, not transparent, inside the key window and on it.
bool isShowingOnWindow(const QWidget *v);
// The nearest screen holding the view (the view itself when it is one), or null.
ViewController *viewController(const QWidget *v);
void removeAllSubviews(QWidget *v);
// Fills the widget with a solid colour behind its children.
void setBackgroundColor(QWidget *v, const QColor &color);
// Whether both views' rectangles overlap in window coordinates; null other means the key window.
bool jx_intersectWithView(const QWidget *v, const QWidget *other);

// Corners, borders, shadows. Kit widgets (Button, ImageView) take them directly; other widgets
// get a style sheet that keeps their background colour.
void rounded(QWidget *v, qreal radius, qreal borderWidth, const QColor &borderColor);
void rounded(QWidget *v, qreal radius);
// The corner radius last given by rounded() or addShadow() (0 when none).
qreal cornerRadius(const QWidget *v);
void border(QWidget *v, qreal width, const QColor &color);
// Rounds only the given corners (a mask); corners is an OR of RectCorner.
enum RectCorner { TopLeftCorner = 1, TopRightCorner = 2, BottomLeftCorner = 4, BottomRightCorner = 8, AllCorners = 15 };
void round(QWidget *v, qreal radius, int corners);
void shadow(QWidget *v, const QColor &color, float opacity, qreal radius, const QPointF &offset);
void addShadow(QWidget *v);
QWidget *LineViewWithFrame(const QRect &frame, const QColor &color, QWidget *parent = nullptr);
QColor borderUIColor(const QWidget *v);
void setBorderUIColor(QWidget *v, const QColor &color);

} // namespace ViewExt
