#include "platform/ui/Window.h"

#include "platform/ui/Animation.h"
#include "platform/ui/FocusFrame.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TransitionGuard.h"
#include "platform/ui/ViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <tuple>

namespace {

QList<QPointer<Window>> &allWindows()
{
    static QList<QPointer<Window>> list;
    return list;
}

QPointer<Window> g_key;

constexpr const char *topmostProperty = "nomvara_topmost";
constexpr const char *passiveProperty = "nomvara_passive";

bool takesTab(const QWidget *w)
{
    // A scroll area is only a frame around controls: Tab visits what it holds and scrolls to it.
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           !w->testAttribute(Qt::WA_TransparentForMouseEvents) && !qobject_cast<const QScrollArea *>(w);
}

// Closes a sheet or popup the way its own close control does.
bool isCloseTitle(const QString &t)
{
    return t.startsWith(QStringLiteral("关闭")) || t == QStringLiteral("取消") || t == QStringLiteral("返回") ||
           t == QStringLiteral("我知道了");
}

// A screen that was showing disappears without animation.
void disappearAtOnce(ViewController *screen)
{
    if (screen->isAppearing()) {
        screen->beginAppearanceTransition(false, false);
        screen->endAppearanceTransition();
    }
}

// A presented screen that goes without sliding away: gone at once and deleted once control is back
// in the loop (the call may come from one of its buttons).
void dropPresented(ViewController *screen)
{
    disappearAtOnce(screen);
    screen->setPresentation(nullptr, nullptr);
    screen->hide();
    screen->deleteLater();
}

// Finishes a presentation change: at once, or after `moving` has slid to `to`.
void slideThen(QWidget *moving, QPoint to, bool animated, QEasingCurve::Type curve, std::function<void()> done)
{
    if (!animated) {
        done();
        return;
    }
    // Input waits until the screen is in place (a double tap must not present it twice).
    TransitionGuard::hold(moving, Animation::move(moving, to, 300, std::move(done), curve));
}

} // namespace

Window::Window(QWidget *parent) : QWidget(parent)
{
    allWindows().append(this);
    setFixedSize(ScreenMetrics::size());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
    FocusFrame::install();
    // The mouse back button anywhere in the window, also over buttons that do not take it.
    qApp->installEventFilter(this);
}

Window::~Window()
{
    *m_alive = false;
    allWindows().removeAll(QPointer<Window>(this));
    allWindows().removeAll(QPointer<Window>());
}

Window *Window::keyWindow()
{
    if (g_key)
        return g_key;
    return lastWindow();
}

Window *Window::lastWindow()
{
    auto &list = allWindows();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (*it)
            return it->data();
    }
    return nullptr;
}

QList<Window *> Window::windows()
{
    QList<Window *> result;
    for (const auto &w : allWindows()) {
        if (w)
            result << w.data();
    }
    return result;
}

Window *Window::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *win = qobject_cast<Window *>(const_cast<QWidget *>(w)))
            return win;
    }
    return nullptr;
}

void Window::makeKeyAndVisible()
{
    g_key = this;
    show();
    activateWindow();
}

void Window::setRootViewController(ViewController *root)
{
    if (root == m_root)
        return;
    QPointer<ViewController> old = m_root;
    // Screens presented over the old root go with it.
    const QList<QPointer<ViewController>> presented = m_presented;
    m_presented.clear();
    for (auto it = presented.crbegin(); it != presented.crend(); ++it) {
        if (ViewController *p = it->data())
            dropPresented(p);
    }
    if (old) {
        disappearAtOnce(old);
        old->hide();
        // The call may come from a button of the old root: delete once control is back in the loop.
        old->deleteLater();
    }
    m_root = root;
    if (root) {
        if (root->parentWidget() != this)
            root->setParent(this);
        root->setGeometry(rect());
        root->loadViewIfNeeded();
        root->beginAppearanceTransition(true, false);
        root->show();
        root->lower();
        root->endAppearanceTransition();
        // The new root replaces the old one at once: the second tap of the double tap that asked
        // for it would land on it.
        if (old && isVisible())
            TransitionGuard::holdFor(this);
    }
    raiseTopmost();
}

bool Window::isPresented(const ViewController *controller) const
{
    if (!controller)
        return false;
    for (const auto &p : m_presented) {
        if (p == controller)
            return true;
    }
    return false;
}

ViewController *Window::topViewController() const
{
    for (auto it = m_presented.crbegin(); it != m_presented.crend(); ++it) {
        if (*it)
            return it->data();
    }
    return m_root;
}

NavigationController *Window::visibleNavigationController() const
{
    ViewController *vc = topViewController();
    while (vc) {
        if (auto *nav = qobject_cast<NavigationController *>(vc))
            return nav;
        if (auto *tab = qobject_cast<TabBarController *>(vc)) {
            vc = tab->selectedViewController();
            continue;
        }
        const QList<ViewController *> children = vc->visibleChildViewControllers();
        vc = children.isEmpty() ? nullptr : children.first();
    }
    return nullptr;
}

bool Window::goBack()
{
    if (hasBlockingOverlay())
        return false;
    NavigationController *nav = visibleNavigationController();
    if (nav && nav->goBack())
        return true;
    return closeTopPresented();
}

bool Window::closeTopPresented()
{
    ViewController *top = topViewController();
    if (!top || top == m_root)
        return false;
    // Only the screen's own way out: a "取消" or "我知道了" of its content is not one.
    for (QAbstractButton *b : top->findChildren<QAbstractButton *>()) {
        const QString name = b->accessibleName().isEmpty() ? b->text() : b->accessibleName();
        if (b->isVisible() && b->isEnabled() &&
            (name == QStringLiteral("返回") || name.startsWith(QStringLiteral("关闭")))) {
            b->click();
            return true;
        }
    }
    return false;
}

void Window::setTopmost(QWidget *child, bool topmost)
{
    if (!child)
        return;
    child->setProperty(topmostProperty, topmost);
    if (topmost)
        child->raise();
}

void Window::setPassive(QWidget *child, bool passive)
{
    if (child)
        child->setProperty(passiveProperty, passive);
}

bool Window::isScreenLayer(const QWidget *w) const
{
    if (w == m_root)
        return true;
    for (const auto &p : m_presented) {
        if (p == w)
            return true;
    }
    return false;
}

bool Window::hasBlockingOverlay() const
{
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isHidden() || isScreenLayer(w) || w->property(passiveProperty).toBool())
            continue;
        return true;
    }
    return false;
}

bool Window::isOverlay(const QWidget *w) const
{
    return w && w->parentWidget() == this && !w->isWindow() && !isScreenLayer(w) &&
           !w->property(passiveProperty).toBool();
}

QWidget *Window::topOverlay() const
{
    const QObjectList list = children();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        auto *w = qobject_cast<QWidget *>(*it);
        if (w && !w->isHidden() && isOverlay(w))
            return w;
    }
    return nullptr;
}

QWidget *Window::activeLayer() const
{
    if (QWidget *overlay = topOverlay())
        return overlay;
    if (ViewController *top = topViewController())
        return top;
    return const_cast<Window *>(this);
}

namespace {

// A list's position: scrolled content is read as one block where the list sits, so a list that runs
// under the tab bar is read before the bar.
bool isScroller(const QWidget *w)
{
    return qobject_cast<const ScrollView *>(w) || qobject_cast<const QScrollArea *>(w);
}

// Rows by their middle (controls of one row with different heights stay together), then left to right.
std::pair<int, int> rowKey(const QRect &r)
{
    return {r.center().y() / 12, r.x()};
}

// A pager shows one page: controls on the others are out of reach until it turns to them.
bool onHiddenPage(const QWidget *w, const QWidget *layer)
{
    for (const QWidget *p = w->parentWidget(); p && p != layer; p = p->parentWidget()) {
        auto *sv = qobject_cast<const ScrollView *>(p);
        if (sv && (sv->isPagingEnabled() || !sv->isScrollEnabled()) &&
            !QRect(w->mapTo(sv, QPoint()), w->size()).intersects(sv->rect()))
            return true;
    }
    return false;
}

} // namespace

QList<QWidget *> Window::focusOrder() const
{
    QWidget *layer = activeLayer();
    struct Entry
    {
        QWidget *widget;
        std::pair<int, int> block; // the outermost list holding it, else the control itself
        std::pair<int, int> inBlock;
    };
    QList<Entry> entries;
    QList<QWidget *> candidates = layer->findChildren<QWidget *>();
    if (layer != this)
        candidates.prepend(layer);
    for (QWidget *w : std::as_const(candidates)) {
        if (!takesTab(w) || w->isWindow() || onHiddenPage(w, layer))
            continue;
        const QWidget *outer = nullptr;
        for (const QWidget *p = w->parentWidget(); p && p != layer; p = p->parentWidget()) {
            if (isScroller(p))
                outer = p;
        }
        const QRect own(w->mapTo(this, QPoint()), w->size());
        if (!outer) {
            entries.append({w, rowKey(own), {0, 0}});
            continue;
        }
        const QRect list(outer->mapTo(this, QPoint()), outer->size());
        // Inside the list by where it sits with the list scrolled to its start.
        QPoint shift;
        for (const QWidget *p = w->parentWidget(); p && p != outer->parentWidget(); p = p->parentWidget()) {
            if (auto *sv = qobject_cast<const ScrollView *>(p))
                shift += sv->contentOffset();
            else if (auto *area = qobject_cast<const QScrollArea *>(p); area && area->widget())
                shift -= area->widget()->pos();
        }
        entries.append({w, {list.y() / 12, list.x()}, rowKey(own.translated(shift))});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return std::tie(a.block, a.inBlock) < std::tie(b.block, b.inBlock);
    });
    QList<QWidget *> list;
    for (const Entry &e : std::as_const(entries))
        list << e.widget;
    return list;
}

bool Window::focusNextPrevChild(bool next)
{
    const QList<QWidget *> order = focusOrder();
    if (order.isEmpty())
        return false;
    QWidget *current = QApplication::focusWidget();
    qsizetype idx = -1;
    for (QWidget *w = current; w && idx < 0; w = w->parentWidget())
        idx = order.indexOf(w);
    qsizetype target;
    if (idx < 0)
        target = next ? 0 : order.size() - 1;
    else
        target = (idx + (next ? 1 : order.size() - 1)) % order.size();
    QWidget *w = order.at(target);
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    for (QWidget *p = w->parentWidget(); p && p != this; p = p->parentWidget()) {
        if (auto *sv = qobject_cast<ScrollView *>(p))
            sv->ensureWidgetVisible(w);
        else if (auto *area = qobject_cast<QScrollArea *>(p))
            area->ensureWidgetVisible(w, 0, 0);
    }
    return true;
}

bool Window::closeTopOverlay()
{
    QWidget *overlay = topOverlay();
    if (!overlay)
        return false;
    for (QAbstractButton *b : overlay->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->isEnabled() && (isCloseTitle(b->accessibleName()) || isCloseTitle(b->text()))) {
            b->click();
            return true;
        }
    }
    return false;
}

void Window::overlayShown(QWidget *overlay)
{
    QWidget *prev = QApplication::focusWidget();
    if (prev && !overlay->isAncestorOf(prev) && prev != overlay)
        m_returnFocus.insert(overlay, prev);
    // The overlay may focus a field of its own right after it shows; move in only if it did not.
    QPointer<QWidget> o(overlay);
    QTimer::singleShot(0, this, [this, o]() {
        if (!o || !o->isVisible() || o != topOverlay())
            return;
        QWidget *f = QApplication::focusWidget();
        if (f && (f == o || o->isAncestorOf(f)))
            return;
        const QList<QWidget *> order = focusOrder();
        if (!order.isEmpty()) {
            order.first()->setFocus(Qt::OtherFocusReason);
        } else {
            if (o->focusPolicy() == Qt::NoFocus)
                o->setFocusPolicy(Qt::StrongFocus);
            o->setFocus(Qt::OtherFocusReason);
        }
    });
}

void Window::overlayGone(QWidget *overlay)
{
    // Qt has already moved focus on from the hidden overlay to the next control; put it back where
    // it was before the overlay (unless the user moved it out while the overlay was up, see below).
    const QPointer<QWidget> back = m_returnFocus.take(overlay);
    if (back && back->isVisible() && back->isEnabled())
        back->setFocus(Qt::OtherFocusReason);
}

void Window::holdAfterOverlay()
{
    // What lay under a sheet or popup is uncovered at once: the second tap of a double tap on its
    // close control would land on it.
    if (isVisible())
        TransitionGuard::holdFor(this);
}

void Window::raiseTopmost()
{
    if (m_raising)
        return;
    m_raising = true;
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w->property(topmostProperty).toBool())
            w->raise();
    }
    m_raising = false;
}

void Window::presentViewController(ViewController *presenter, ViewController *controller, bool animated,
                                   std::function<void()> completion)
{
    if (!controller)
        return;
    ViewController *covered = topViewController();
    // A screen that already presents one presents from the top of the chain.
    ViewController *from = presenter;
    while (from && from->presentedViewController())
        from = from->presentedViewController();
    controller->setParent(this);
    controller->setPresentation(from, controller);
    m_presented.append(controller);
    controller->setGeometry(rect());
    controller->loadViewIfNeeded();
    const bool anim = animated && Animation::enabled() && isVisible();
    QPointer<ViewController> coveredPtr(covered);
    QPointer<ViewController> shown(controller);
    if (coveredPtr)
        coveredPtr->beginAppearanceTransition(false, anim);
    controller->beginAppearanceTransition(true, anim);
    controller->show();
    controller->raise();
    raiseTopmost();
    auto done = [coveredPtr, shown, completion]() {
        if (coveredPtr) {
            coveredPtr->hide();
            coveredPtr->endAppearanceTransition();
        }
        if (shown)
            shown->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (anim)
        controller->move(0, height());
    slideThen(controller, QPoint(0, 0), anim, QEasingCurve::OutCubic, std::move(done));
}

void Window::dismissViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    qsizetype idx = -1;
    for (qsizetype i = 0; i < m_presented.size(); ++i) {
        if (m_presented.at(i) == controller) {
            idx = i;
            break;
        }
    }
    if (idx < 0) {
        if (completion)
            completion();
        return;
    }
    const QList<QPointer<ViewController>> going = m_presented.mid(idx);
    m_presented = m_presented.mid(0, idx);
    ViewController *top = nullptr;
    for (auto it = going.crbegin(); it != going.crend(); ++it) {
        if (*it) {
            top = it->data();
            break;
        }
    }
    // Screens above the dismissed one vanish at once; the top one slides down.
    for (const auto &p : going) {
        if (p && p != top)
            dropPresented(p);
    }
    QPointer<ViewController> uncovered(topViewController());
    const bool anim = animated && Animation::enabled() && isVisible() && top;
    if (uncovered) {
        uncovered->setGeometry(rect());
        uncovered->beginAppearanceTransition(true, anim);
        uncovered->show();
    }
    if (top) {
        top->beginAppearanceTransition(false, anim);
        top->raise();
    }
    raiseTopmost();
    QPointer<ViewController> topPtr(top);
    auto done = [uncovered, topPtr, completion]() {
        if (topPtr) {
            topPtr->hide();
            topPtr->endAppearanceTransition();
            topPtr->setPresentation(nullptr, nullptr);
            topPtr->deleteLater();
        }
        if (uncovered)
            uncovered->endAppearanceTransition();
        if (completion)
            completion();
    };
    slideThen(top, QPoint(0, height()), anim, QEasingCurve::InCubic, std::move(done));
}

bool Window::event(QEvent *event)
{
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
        const bool result = QWidget::event(event);
        raiseTopmost();
        return result;
    }
    return QWidget::event(event);
}

void Window::keyPressEvent(QKeyEvent *event)
{
    const bool back = (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) ||
                      (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier) ||
                      event->key() == Qt::Key_Back;
    // Enter taps the focused button of any kind (push buttons outside dialogs ignore it).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        if (button && button->isEnabled() && Window::of(button) == this) {
            button->click();
            event->accept();
            return;
        }
    }
    if (back && hasBlockingOverlay()) {
        if (event->key() == Qt::Key_Escape)
            closeTopOverlay();
        event->accept();
        return;
    }
    if (back && goBack()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Window::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton && goBack()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && !m_returnFocus.isEmpty()) {
        // Focus taken out of a shown overlay by the user: closing it later leaves focus alone.
        auto *w = qobject_cast<QWidget *>(watched);
        // Only moves onto this window's screens count, not into another overlay above.
        const QWidget *layer = w;
        while (layer && layer->parentWidget() != this)
            layer = layer->parentWidget();
        if (!layer || isOverlay(layer))
            w = nullptr;
        for (auto it = m_returnFocus.begin(); w && it != m_returnFocus.end();) {
            QWidget *overlay = it.key();
            if (!overlay->isHidden() && overlay != w && !overlay->isAncestorOf(w) && w != it.value())
                it = m_returnFocus.erase(it);
            else
                ++it;
        }
    }
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->parent() == this) {
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && isOverlay(w)) {
            overlayShown(w);
            if (!w->property("nomvara_focusWatched").toBool()) {
                w->setProperty("nomvara_focusWatched", true);
                // An overlay deleted while shown sends no hide: give focus back here too. The window
                // may be going as well, so nothing of it is used.
                auto back = std::make_shared<QPointer<QWidget>>(m_returnFocus.value(w));
                connect(w, &QObject::destroyed, [back, alive = m_alive, self = this, w]() {
                    // Forget the dead overlay first: moving focus below runs the focus bookkeeping,
                    // which must not touch it.
                    if (*alive) {
                        self->m_returnFocus.remove(w);
                        // Its QObject part is still there, dynamic properties with it.
                        if (!static_cast<QObject *>(w)->property(topmostProperty).toBool())
                            self->holdAfterOverlay();
                    }
                    QWidget *f = QApplication::focusWidget();
                    QWidget *target = back->data();
                    if (target && target->isVisible() && target->isEnabled() && (!f || qobject_cast<Window *>(f)))
                        target->setFocus(Qt::OtherFocusReason);
                });
            }
        } else if (event->type() == QEvent::Hide) {
            if (m_returnFocus.contains(w))
                overlayGone(w);
            if (isOverlay(w) && !w->property(topmostProperty).toBool())
                holdAfterOverlay();
        }
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w != this && Window::of(w) == this) {
            goBack();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
    for (const auto &p : m_presented) {
        if (p)
            p->setGeometry(rect());
    }
}
