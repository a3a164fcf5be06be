/*
 * Lays out, paints and describes to screen readers a row of tab buttons. A tap leaves as
 * itemTapped with the check marks put back as they were; the highlight moves when the receiver
 * answers with setSelectedIndex. The rectangle below the protrusion is the common source for
 * painting, button layout and the default input mask, so a change of size or protrusion refreshes
 * mask and layout together. The backdrop is a sibling of the bar, kept in step from event().
 */
#include "platform/ui/TabBar.h"
#include "platform/ui/FocusFrame.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/ScreenMetrics.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace {
// A tab as a screen reader should meet it: a page tab named by its title, selected or not, whose
// one action selects it exactly as a tap does. (A checkable button would offer only "Toggle",
// which emits no clicked.)
class TabBarButtonAccessible final : public QAccessibleWidget
{
public:
    explicit TabBarButtonAccessible(TabBarButton *button) : QAccessibleWidget(button, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            // A name set on the widget itself wins; the title is the fallback when that name is
            // empty.
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? tab()->item().title : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = tab()->isSelected();
        s.checkable = false;
        s.checked = false;
        return s;
    }

    QStringList actionNames() const override { return tab()->isEnabled() ? QStringList{pressAction()} : QStringList(); }

    void doAction(const QString &actionName) override
    {
        // Enabled is tested here too, since a client may ask for the action without reading
        // actionNames() first. click() takes the same route as a tap and ends in itemTapped.
        if (actionName == pressAction() && tab()->isEnabled())
            tab()->click();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    TabBarButton *tab() const { return static_cast<TabBarButton *>(widget()); }
};

class TabBarAccessible final : public QAccessibleWidget
{
public:
    explicit TabBarAccessible(QWidget *bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
};

// Qt asks with the object's class name and then those of its base classes. The cast in the second
// test also covers subclasses of TabBar, and nullptr leaves other objects to the remaining
// factories.
QAccessibleInterface *tabBarAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TabBarButton") && object && object->isWidgetType())
        return new TabBarButtonAccessible(static_cast<TabBarButton *>(object));
    if (qobject_cast<TabBar *>(object))
        return new TabBarAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

void installAccessibleFactory()
{
    // The static initialiser runs once, on the first button or bar made; later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(tabBarAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed)
}
} // namespace

TabBarButton::TabBarButton(QWidget *parent) : QAbstractButton(parent), m_font(Fonts::system(10))
{
    installAccessibleFactory();
    setCheckable(true);
    // Qt does not uncheck the siblings; TabBar sets the check state of its buttons one by one.
    setAutoExclusive(false);
    // The Tab key reaches the button, but a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
}

void TabBarButton::setItem(const TabBarItem &item)
{
    m_item = item;
    setText(item.title);
    setAccessibleName(item.title);
    update();
}

void TabBarButton::setColors(const QColor &normal, const QColor &selected)
{
    m_normal = normal;
    m_selected = selected;
    update();
}

void TabBarButton::setTitleFont(const QFont &font)
{
    m_font = font;
    update();
}

QPointF TabBarButton::titleOrigin() const
{
    // Titles sit on a baseline 2 points above the bar's bottom edge, low enough that a button
    // rising over the middle item (its lowest point 37.5 points down) leaves the title readable.
    const QFontMetricsF metrics(m_font, this);
    // A 40 point wide title in a 100 point wide button starts at x = 30. A title wider than the
    // button gets a negative x and runs over on both sides equally.
    const qreal textWidth = metrics.horizontalAdvance(m_item.title);
    return QPointF((width() - textWidth) / 2, ScreenMetrics::tabBarHeight() - 2);
}

QRectF TabBarButton::titleInkRect() const
{
    const QFontMetricsF metrics(m_font, this);
    // The tight rectangle is relative to the baseline start, so shifting it by the origin that
    // paintEvent draws at gives the place of the painted title.
    return metrics.tightBoundingRect(m_item.title).translated(titleOrigin());
}

void TabBarButton::checkStateSet()
{
    QAbstractButton::checkStateSet();
    // Readers hear "selected", not "checked".
    QAccessible::State changed;
    // This flag marks which state changed, not its new value; the reader fetches that from
    // state().
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QSize TabBarButton::sizeHint() const
{
    return QSize(60, ScreenMetrics::tabBarHeight());
}

void TabBarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool on = isChecked();
    // A selected tab without a selected image of its own keeps the normal one and differs by title
    // colour alone.
    const QString imageName = on && !m_item.selectedImage.isEmpty() ? m_item.selectedImage : m_item.image;
    const QSize iconSize(26, 26);
    if (!imageName.isEmpty()) {
        const QPixmap pm = Images::pixmap(imageName, iconSize, devicePixelRatioF());
        if (!pm.isNull())
            p.drawPixmap(QPoint((width() - iconSize.width()) / 2, 6), pm);
    }
    p.setFont(m_font);
    p.setPen(on ? m_selected : m_normal);
    p.drawText(titleOrigin(), m_item.title);
    if (FocusFrame::shows(this)) {
        p.setPen(FocusFrame::pen(120));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 6, 6);
    }
}

TabBar::TabBar(QWidget *parent) : QWidget(parent), m_font(Fonts::system(10))
{
    installAccessibleFactory();
    setAttribute(Qt::WA_TranslucentBackground);
}

TabBar::~TabBar()
{
    // The backdrop is a child of the bar's parent, so it would outlive the bar. If that parent has
    // already destroyed it, the guarded pointer is null and the delete does nothing.
    delete m_backdrop.data();
}

QWidget *TabBar::backdrop()
{
    if (!m_backdrop) {
        m_backdrop = new QWidget(parentWidget());
        m_backdrop->setObjectName(QStringLiteral("TabBarBackdrop"));
        m_backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
        syncBackdrop();
    }
    return m_backdrop;
}

void TabBar::syncBackdrop()
{
    if (!m_backdrop)
        return;
    // The parent comes first: stackUnder needs both widgets to be siblings, and setParent hides
    // the backdrop, so visibility has to be set after it.
    if (m_backdrop->parentWidget() != parentWidget())
        m_backdrop->setParent(parentWidget());
    m_backdrop->setGeometry(geometry());
    // isHidden() reads the bar's own flag, so the backdrop is right even while the parent is not
    // yet on screen. Without a parent it stays hidden, as showing it would open a separate window.
    m_backdrop->setVisible(parentWidget() && !isHidden());
    if (parentWidget())
        m_backdrop->stackUnder(this);
}

bool TabBar::event(QEvent *event)
{
    // The base class goes first. Restacking the backdrop sends its ZOrderChange to the backdrop
    // and not to the bar, so the sync does not call itself again.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ZOrderChange:
        syncBackdrop();
        break;
    default:
        break;
    }
    return handled;
}

void TabBar::setItems(const QList<TabBarItem> &items)
{
    // The old buttons are deleted at once, so a pointer taken from button() must not be kept
    // across this call.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new TabBarButton(this);
        b->setItem(items.at(i));
        b->setColors(m_normal, m_selectedColor);
        b->setTitleFont(m_font);
        b->setChecked(i == m_selected);
        // Qt toggles a checkable button before it emits clicked. With tab 0 selected, a tap on tab
        // 2 checks it, this handler unchecks it, and it is checked again only if the receiver
        // selects 2. A tap on the selected tab would otherwise leave it unchecked.
        connect(b, &QAbstractButton::clicked, this, [this, i]() {
            // The selection follows the controller, not the click.
            if (TabBarButton *own = button(i))
                own->setChecked(i == m_selected);
            // Comes last because a receiver may call setItems, which deletes this button.
            emit itemTapped(i);
        });
        // A child added to a parent that is already visible stays hidden until it is shown.
        b->show();
        m_buttons << b;
    }
    layoutButtons();
}

TabBarButton *TabBar::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

void TabBar::setSelectedIndex(int index)
{
    // The index is stored unchecked, so it can be set before the items exist; one that matches no
    // button leaves them all unchecked. No itemTapped follows, so a receiver can call this from
    // its handler.
    m_selected = index;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == index);
}

void TabBar::setTitleColors(const QColor &normal, const QColor &selected)
{
    m_normal = normal;
    m_selectedColor = selected;
    for (TabBarButton *b : std::as_const(m_buttons))
        b->setColors(normal, selected);
}

void TabBar::setTitleFont(const QFont &font)
{
    m_font = font;
    for (TabBarButton *b : std::as_const(m_buttons))
        b->setTitleFont(font);
}

void TabBar::setBarColor(const QColor &color)
{
    m_barColor = color;
    update();
}

void TabBar::setTopLineColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

void TabBar::setProtrusion(int points)
{
    // The widget's own height stays as it is, so barRect() shrinks or grows until the owner sets a
    // new geometry.
    m_protrusion = qMax(0, points);
    updateInputRegion();
    layoutButtons();
    update();
}

QRect TabBar::barRect() const
{
    // With a protrusion of 20 and a height of 70 the bar starts at y = 20 and is 50 high.
    return QRect(0, m_protrusion, width(), qMax(0, height() - m_protrusion));
}

QRegion TabBar::inputRegion() const
{
    return QRegion(barRect());
}

void TabBar::updateInputRegion()
{
    // The mask clips painting as well as input. Without a protrusion it is removed, so an override
    // of inputRegion() counts only while the protrusion is above 0.
    if (m_protrusion > 0)
        setMask(inputRegion());
    else
        clearMask();
}

void TabBar::layoutButtons()
{
    const QRect bar = barRect();
    const int n = int(m_buttons.size());
    if (n == 0)
        return;
    // Both edges are cut down from the exact width, so neighbours share an edge and no gap opens.
    // A width of 375 with 4 tabs gives edges 0, 93, 187, 281 and 375, thus widths 93, 94, 94 and
    // 94.
    const double w = double(bar.width()) / n;
    for (int i = 0; i < n; ++i) {
        const int x0 = int(i * w);
        const int x1 = int((i + 1) * w);
        // The height is that of the tab row and not of the bar, which leaves any bottom inset free
        // below the buttons.
        m_buttons.at(i)->setGeometry(x0, bar.y(), x1 - x0, ScreenMetrics::tabBarHeight());
    }
}

void TabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect bar = barRect();
    p.fillRect(bar, m_barColor);
    if (m_lineColor.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_lineColor);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRect(QRectF(0, bar.y(), width(), 0.5));
    }
}

void TabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The mask is a fixed region, so it has to be built again for the new size.
    updateInputRegion();
    layoutButtons();
}
