/*
 * Draws one toast or loading overlay over its target and runs it from creation to deletion. The
 * constructor registers the widget hidden; showAnimated leads, at once or through the grace timer,
 * to graceTimeElapsed, which puts it on screen, and hideAnimated ends in the hidden signal and
 * deleteLater. Flags guard both paths, and m_hiding is not reset, so an overlay serves once. The
 * static lookups read a registry shared by all overlays. Box size and painting use the same text
 * measuring and must agree on it.
 */
#include "core/ui/HUDView.h"

#include "core/ui/JXHUDRequestFeedback.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/Window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace {
// The request layer cannot see core/ui; linking the overlays hands them to it.
[[maybe_unused]] const bool kOverlaysInstalled = installRequestOverlays();
} // namespace

namespace {

// Overlays in creation order, which hudForView relies on to pick the newest. The QPointer entries
// turn null when a widget is destroyed, so readers test each before use.
QList<QPointer<HUDView>> &registry()
{
    static QList<QPointer<HUDView>> list;
    return list;
}

// A toast reads as an alert with its message; a loading overlay as a busy indicator.
class HUDAccessible final : public QAccessibleWidget
{
public:
    explicit HUDAccessible(HUDView *hud) : QAccessibleWidget(hud) {}
    HUDView *hud() const { return static_cast<HUDView *>(widget()); }
    QAccessible::Role role() const override
    {
        return hud()->blocksInput() ? QAccessible::Animation : QAccessible::AlertMessage;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return hud()->labelText().isEmpty() ? QStringLiteral("加载中") : hud()->labelText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.busy = hud()->blocksInput();
        return s;
    }
};

QAccessibleInterface *hudFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("HUDView"))
        return new HUDAccessible(static_cast<HUDView *>(object));
    return nullptr;
}

constexpr qreal maxTextWidth = 230;
constexpr qreal padding = 16;
constexpr qreal iconSide = 37;

QFont textFont()
{
    return Fonts::medium(15);
}

// The text laid out in lines of the given width, centred; line breaks of the text are kept.
struct TextBlock
{
    qreal width = 0; // the width the lines were broken at
    QSizeF size;     // the widest line and the height of all of them
    int lines = 0;
};

void layOut(QTextLayout &layout, const QString &text, qreal width)
{
    QString shown = text;
    // QTextLayout breaks at a line separator, not at a newline. The swap is one character for one,
    // so line positions also index the original text, as textLines needs.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(shown);
    layout.setFont(textFont());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

TextBlock measure(const QString &text, qreal width)
{
    QTextLayout layout;
    layOut(layout, text, width);
    TextBlock block;
    // The breaking width is kept apart from the widest line: painting must lay out again at this
    // width to get the same breaks.
    block.width = width;
    block.lines = layout.lineCount();
    qreal widest = 0;
    qreal height = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        widest = qMax(widest, layout.lineAt(i).naturalTextWidth());
        height += layout.lineAt(i).height();
    }
    block.size = QSizeF(std::ceil(widest), std::ceil(height));
    return block;
}

// The narrowest width that keeps the text in as many lines as the full width needs: the lines come
// out even instead of a full line and a character or two left over.
TextBlock balancedText(const QString &text)
{
    const TextBlock full = measure(text, maxTextWidth);
    if (full.lines <= 1)
        return full;
    // Halves the range until it is at most 1 wide. For two lines it starts as 230 / 3 = 76.7 to
    // 230, so the first try is 153.3: if that needs a third line the low end moves up, otherwise
    // the high end moves down. The low end is a floor, not a width known to fail: two short lines
    // parted by a break fit at every try, and the result is 78.
    qreal low = maxTextWidth / (full.lines + 1);
    qreal high = maxTextWidth;
    while (high - low > 1) {
        const qreal mid = (low + high) / 2;
        if (measure(text, mid).lines > full.lines)
            low = mid;
        else
            high = mid;
    }
    return measure(text, std::ceil(high));
}

} // namespace

HUDView::HUDView(QWidget *target) : QWidget(target), m_target(target)
{
    static const bool factoryInstalled = (QAccessible::installFactory(hudFactory), true);
    Q_UNUSED(factoryInstalled)
    registry().append(this);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_grace.setSingleShot(true);
    m_autoHide.setSingleShot(true);
    m_spin.setInterval(16);
    connect(&m_grace, &QTimer::timeout, this, &HUDView::graceTimeElapsed);
    connect(&m_autoHide, &QTimer::timeout, this, &HUDView::autoHideElapsed);
    connect(&m_spin, &QTimer::timeout, this, [this]() {
        // 12 degrees every 16 ms is 30 ticks a turn, about half a second; 348 + 12 wraps to 0.
        m_spinAngle = (m_spinAngle + 12) % 360;
        update();
    });
    if (target) {
        setGeometry(target->rect());
        target->installEventFilter(this);
    }
    Window::setTopmost(this);
    // An explicit hide keeps Qt from showing this child along with its parent; it waits for
    // graceTimeElapsed.
    hide();
}

HUDView::~HUDView()
{
    registry().removeAll(QPointer<HUDView>(this));
    registry().removeAll(QPointer<HUDView>());
}

void HUDView::setMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::Indeterminate && isVisible())
        m_spin.start();
    update();
}

void HUDView::setLabelText(const QString &text)
{
    // Texts often come from a service: a few lines at most, so no message can cover the screen or
    // cost every later layout its length.
    m_text = Alert::shortened(text);
    setAccessibleDescription(m_text);
    update();
}

void HUDView::setIconName(const QString &icon)
{
    m_icon = icon;
    update();
}

void HUDView::setProgress(qreal progress)
{
    m_progress = qBound(0.0, progress, 1.0);
    update();
}

void HUDView::setBlocksInput(bool blocks)
{
    m_blocks = blocks;
    setAttribute(Qt::WA_TransparentForMouseEvents, !blocks);
    // A toast never stops the back keys; a loading overlay does.
    Window::setPassive(this, !blocks);
}

void HUDView::setDimColor(const QColor &color)
{
    m_dim = color;
    update();
}

// The flag is stored because the grace timer's slot takes no arguments. Hiding stops that timer,
// so with a grace of 300 ms a job done after 200 ms puts nothing on screen.
void HUDView::showAnimated(bool animated, int graceMs)
{
    m_animatedShow = animated;
    if (graceMs > 0) {
        m_grace.start(graceMs);
        return;
    }
    graceTimeElapsed();
}

void HUDView::graceTimeElapsed()
{
    m_grace.stop();
    // The slot can be called directly as well as by the timer, so a second call, or one after
    // hiding began, must do nothing.
    if (m_hiding || m_onScreen)
        return;
    m_onScreen = true;
    if (m_target)
        setGeometry(m_target->rect());
    show();
    raise();
    if (m_blocks) {
        setFocus();
    } else {
        // A toast does not take focus (the user keeps their place); the reader is told as an alert.
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    if (m_mode == Mode::Indeterminate)
        m_spin.start();
    if (m_animatedShow) {
        Animation::setOpacity(this, 0.0);
        Animation::fade(this, 1.0, 200);
    }
}

// Counts from this call, not from the moment of showing: 2000 ms with a grace of 500 ms leaves
// 1500 ms on screen. Calling again restarts the count.
void HUDView::hideAfterDelay(int ms)
{
    m_autoHide.start(ms);
}

void HUDView::autoHideElapsed()
{
    m_autoHide.stop();
    hideAnimated(true);
}

// Marks the overlay as hiding first, which takes it out of hudsForView at once, while isAlive
// stays true until the widget is deleted. Both timers stop so that neither can act during the
// fade.
void HUDView::hideAnimated(bool animated)
{
    if (m_hiding)
        return;
    m_hiding = true;
    m_grace.stop();
    m_autoHide.stop();
    // Input passes at once even while the box fades.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    Window::setPassive(this, true);
    // The overlay is a child of its target and may be destroyed with it during the fade; the
    // callback then finds a null pointer and does nothing.
    QPointer<HUDView> self(this);
    auto remove = [self]() {
        if (!self)
            return;
        self->m_spin.stop();
        self->hide();
        emit self->hidden();
        self->deleteLater();
    };
    // An overlay still in its grace time has nothing to fade, so it is hidden within this call and
    // the hidden signal goes out before it returns.
    if (!m_onScreen || !animated) {
        remove();
        return;
    }
    Animation::fade(this, 0.0, 250, remove);
}

QList<HUDView *> HUDView::hudsForView(const QWidget *view)
{
    QList<HUDView *> result;
    for (const auto &h : registry()) {
        if (h && !h->m_hiding && h->parentWidget() == view)
            result << h.data();
    }
    return result;
}

HUDView *HUDView::hudForView(const QWidget *view)
{
    const QList<HUDView *> list = hudsForView(view);
    return list.isEmpty() ? nullptr : list.last();
}

bool HUDView::isAlive(const void *hud)
{
    for (const auto &h : registry()) {
        if (h && static_cast<const void *>(h.data()) == hud)
            return true;
    }
    return false;
}

QStringList HUDView::textLines(const QString &text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    QTextLayout layout;
    layOut(layout, text, balancedText(text).width);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    return lines;
}

bool HUDView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && event->type() == QEvent::Resize)
        setGeometry(m_target->rect());
    return QWidget::eventFilter(watched, event);
}

// Size of graphic and text without the padding. A spinner over text of 120 x 40 gives 120 wide and
// 37 + 10 + 40 = 87 high.
QSizeF HUDView::contentSize() const
{
    QSizeF content;
    qreal graphic = 0;
    switch (m_mode) {
    case Mode::Text:
        break;
    case Mode::CustomView:
        // A missing icon takes no room, so the text stands alone without the gap.
        graphic = Images::exists(m_icon) ? iconSide : 0;
        break;
    case Mode::EmptyImage:
        graphic = 0;
        break;
    case Mode::Indeterminate:
    case Mode::Determinate:
    case Mode::Annular:
        graphic = iconSide;
        break;
    }
    QSizeF text;
    if (!m_text.isEmpty())
        text = balancedText(m_text).size;
    const qreal gap = (graphic > 0 && !text.isEmpty()) ? 10 : 0;
    content = QSizeF(qMax(graphic, text.width()), graphic + gap + text.height());
    return content;
}

// Padding comes first, then the 100 x 100 minimum for modes other than Text, then the fixed 80 x
// 80 of EmptyImage, which replaces both. Text of 20 x 60 gives 52 x 92, widened to 92 x 92.
QRectF HUDView::boxRect() const
{
    QSizeF c = contentSize();
    QSizeF box(c.width() + 2 * padding, c.height() + 2 * padding);
    if (m_mode != Mode::Text)
        box = box.expandedTo(QSizeF(100, 100));
    if (m_mode == Mode::EmptyImage)
        box = QSizeF(80, 80);
    // Text toasts a little wider than tall looks balanced.
    box.setWidth(qMax(box.width(), box.height()));
    return QRectF((width() - box.width()) / 2, (height() - box.height()) / 2, box.width(), box.height());
}

void HUDView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_dim.alpha() > 0)
        p.fillRect(rect(), m_dim);
    const QRectF box = boxRect();
    QPainterPath path;
    path.addRoundedRect(box, m_mode == Mode::EmptyImage ? 15 : 8, m_mode == Mode::EmptyImage ? 15 : 8);
    p.fillPath(path, QColor(0, 0, 0, 204));

    const QSizeF c = contentSize();
    qreal y = box.y() + (box.height() - c.height()) / 2;
    const qreal cx = box.center().x();
    // Must match the cases contentSize reserves room for, or the text would be drawn at the wrong
    // height.
    const bool hasGraphic = (m_mode == Mode::CustomView && Images::exists(m_icon)) || m_mode == Mode::Indeterminate ||
                            m_mode == Mode::Determinate || m_mode == Mode::Annular;
    if (hasGraphic) {
        const QRectF g(cx - iconSide / 2, y, iconSide, iconSide);
        if (m_mode == Mode::CustomView) {
            p.drawPixmap(g.topLeft(), Images::pixmap(m_icon, QSize(int(iconSide), int(iconSide)), devicePixelRatioF()));
        } else if (m_mode == Mode::Indeterminate) {
            // Twelve fading spokes.
            p.save();
            p.translate(g.center());
            // Snaps to whole spokes: at 48 degrees the wheel is drawn at 30, so it steps rather
            // than slides.
            p.rotate(m_spinAngle - m_spinAngle % 30);
            for (int i = 0; i < 12; ++i) {
                QColor spoke(255, 255, 255, 50 + i * 17);
                p.setPen(QPen(spoke, 3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(0, -iconSide / 2 + 3), QPointF(0, -iconSide / 4 + 1));
                p.rotate(30);
            }
            p.restore();
        } else {
            p.setPen(QPen(QColor(255, 255, 255, 60), 3));
            p.setBrush(Qt::NoBrush);
            const QRectF ring = g.adjusted(3, 3, -3, -3);
            p.drawEllipse(ring);
            p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. The
            // start is the top, and the negative span runs clockwise: a progress of 0.25 gives
            // -1440, a quarter turn.
            p.drawArc(ring, 90 * 16, -int(m_progress * 360 * 16));
        }
        y += iconSide + (m_text.isEmpty() ? 0 : 10);
    }
    if (!m_text.isEmpty()) {
        const TextBlock block = balancedText(m_text);
        QTextLayout layout;
        layOut(layout, m_text, block.width);
        p.setPen(Qt::white);
        // Lines are centred within the breaking width, so the origin is half of that width from
        // the middle, not half of the widest line.
        layout.draw(&p, QPointF(cx - block.width / 2, y));
    }
}
