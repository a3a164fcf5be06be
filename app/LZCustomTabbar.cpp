#include "app/LZCustomTabbar.h"
#include "core/ui/ViewExtensions.h"

#include "platform/ui/Button.h"
#include "platform/ui/Images.h"
#include "platform/ui/ScreenMetrics.h"

#include <QPainterPath>
#include <QResizeEvent>
#include <QtMath>

namespace {
// The round button rises 21 points above the bar (its hit circle reaches that far).
constexpr int kProtrusion = 21;
} // namespace

LZCustomTabbar::LZCustomTabbar(QWidget *parent) : TabBar(parent)
{
    // The bar's background is its backdrop: what is added to it shows beyond the bar's tap region
    // (the backing 10 points above the whole bar) while taps there still reach the content.
    m_background = backdrop();
    m_background->setObjectName(QStringLiteral("_UIBarBackground"));
    setProtrusion(kProtrusion);
    setBarColor(Qt::white);
}

Button *LZCustomTabbar::button()
{
    if (!m_button) {
        auto *b = new Button(this);
        const QPixmap image = Images::pixmap(QStringLiteral("tabbar_threeselect"), QSize(kButtonSize, kButtonSize));
        b->setImage(image, Button::State::Normal);
        b->setImage(image, Button::State::Selected);
        b->setImageSize(QSize(kButtonSize, kButtonSize));
        b->setAccessibleName(QStringLiteral("记录"));
        b->setCursor(Qt::PointingHandCursor);
        b->setGeometry(0, 10, kButtonSize, kButtonSize);
        connect(b, &QAbstractButton::clicked, this, [this, b] { didBtnAction(b); });
        b->show();
        m_button = b;
        layoutButtons();
    }
    return m_button;
}

void LZCustomTabbar::setButton(Button *button)
{
    m_button = button;
}

void LZCustomTabbar::didBtnAction(QAbstractButton *sender)
{
    if (btnClickBlock)
        btnClickBlock(sender);
}

QPointF LZCustomTabbar::buttonCentre(const QSizeF &barSize, bool notchedPhone)
{
    const qreal b = notchedPhone ? 34 : 0;
    return {barSize.width() * 0.5, (barSize.height() - 26 - b) * 0.5};
}

bool LZCustomTabbar::pointInside(const QPointF &point, const QSizeF &barSize, const QPointF &centre)
{
    const QPointF d = point - centre;
    if (d.x() * d.x() + d.y() * d.y() <= kHitRadius * kHitRadius)
        return true;
    return QRectF(QPointF(0, 0), barSize).contains(point);
}

int LZCustomTabbar::bottomMargin() const
{
    return ScreenMetrics::bottomInset() > 0 ? 0 : kShortScreenMargin;
}

QSizeF LZCustomTabbar::barSize() const
{
    // The margin below the items counts as the tall screen's inset does: the button keeps its place
    // over the items.
    return QSizeF(barRect().width(), barRect().height() - bottomMargin());
}

bool LZCustomTabbar::pointInside(const QPointF &pointInBar) const
{
    if (isHidden())
        return QRectF(QPointF(0, 0), barRect().size()).contains(pointInBar);
    return pointInside(pointInBar, barRect().size(), buttonCentre(barSize(), ScreenMetrics::bottomInset() > 0));
}

QRegion LZCustomTabbar::inputRegion() const
{
    const QPointF c = buttonCentre(barSize(), ScreenMetrics::bottomInset() > 0) + QPointF(0, protrusion());
    const int r = qCeil(kHitRadius);
    QRegion circle(QRect(qRound(c.x()) - r, qRound(c.y()) - r, 2 * r, 2 * r), QRegion::Ellipse);
    return QRegion(barRect()).united(circle);
}

void LZCustomTabbar::resizeEvent(QResizeEvent *event)
{
    TabBar::resizeEvent(event);
    updateInputRegion();
}

void LZCustomTabbar::layoutButtons()
{
    TabBar::layoutButtons();
    if (!m_button)
        return;
    const QPointF c = buttonCentre(barSize(), ScreenMetrics::bottomInset() > 0) + QPointF(0, protrusion());
    // Half points round up and left, so the 52-point button rises 15 points (14.5) above the bar.
    const int half = kButtonSize / 2;
    m_button->setGeometry(qFloor(c.x() - half), qFloor(c.y() - half), kButtonSize, kButtonSize);
    m_button->raise();
}

void LZCustomTabbar::setTabBarUI(const QList<QWidget *> &subviews, LZCustomTabbar *tabBar, const QColor &topLineColor,
                                 const QColor &backgroundColor)
{
    if (!tabBar)
        return;
    for (QWidget *view : subviews) {
        if (!view || view->objectName() != QLatin1String("_UIBarBackground"))
            continue;
        bool present = false;
        for (QWidget *child : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            present = present || child->property("tag").toInt() == kBackingTag;
        if (present)
            continue;
        // The background view spans the protrusion too, so "10 points above the bar" is inside it.
        const QRect bar = tabBar->barRect();
        auto *backing = new QWidget(view);
        backing->setGeometry(0, bar.top() - 10, bar.width(), bar.height() + 10);
        ViewExt::setBackgroundColor(backing, Qt::white);
        backing->setProperty("tag", kBackingTag);
        addTopViewToParentView(backing, topLineColor, backgroundColor);
        backing->show();
        // Drawn over the bar's shadow line on the platform, so that line no longer shows.
        tabBar->setTopLineColor(Qt::transparent);
    }
}

QList<QWidget *> LZCustomTabbar::subviews()
{
    QList<QWidget *> views{backdrop()};
    views += findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return views;
}

QWidget *LZCustomTabbar::addTopViewToParentView(QWidget *view, const QColor &, const QColor &)
{
    // The outline is built for its shape only: both its colours are clear, so nothing is drawn.
    const qreal w = view->width();
    const QPointF pts[] = {{0, 20}, {w / 2 - 65, 20}, {w / 2, 0}, {w / 2 + 65, 20}, {w, 20}};
    QPainterPath path(pts[0]);
    for (int run = 0; run < 2; ++run)
        for (int i = 0; i < 100; ++i)
            path.lineTo(getPoint(i * 0.01, pts[run], pts[run + 1], pts[run + 2], pts[run + 3]));
    path.lineTo(w, 20);
    view->setProperty("outlineElements", path.elementCount());
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

QPointF LZCustomTabbar::getPoint(qreal t, const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3)
{
    const qreal t2 = t * t;
    const qreal t3 = t2 * t;
    return 0.5 * ((-t3 + 2 * t2 - t) * p0 + (3 * t3 - 5 * t2 + 2) * p1 + (-3 * t3 + 4 * t2 + t) * p2 + (t3 - t2) * p3);
}
