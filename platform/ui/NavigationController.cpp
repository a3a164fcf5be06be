/*
 * Keeps an ordered stack of pages, shows the last live one and slides pages in and out. A push,
 * pop or set finishes a running slide, edits m_stack, emits stackChanged and hands over to
 * showTop, which makes the appearance calls, starts the slide and stores the closing work in
 * m_transitionDone. finishTransition runs that work whether the slide ended or was cut short;
 * without a slide, showTop runs it at once. An edge drag moves the top two pages directly and
 * joins the same path through showTop when it commits.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TransitionGuard.h"

#include <QApplication>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {
constexpr int slideMs = 300;
constexpr int edgeWidth = 20;
} // namespace

NavigationController::NavigationController(ViewController *root, QWidget *parent) : ViewController(parent)
{
    DragTarget::installRouter();
    m_bar = new NavigationBar(this);
    m_bar->setGeometry(0, 0, width(), ScreenMetrics::topBarHeight());
    // Virtual calls do not reach a subclass during construction; the qualified name makes that
    // plain.
    if (root)
        NavigationController::pushViewController(root, false);
}

NavigationController::~NavigationController()
{
    if (m_transition)
        m_transition->stop();
    // The closing work is dropped, not run: it would lay out and release pages of a controller
    // that is being destroyed.
    m_transitionDone = {};
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> result;
    // Entries are QPointers, so a page deleted elsewhere turns null and is skipped here. count()
    // still includes such entries.
    for (const auto &p : m_stack) {
        if (p)
            result << p.data();
    }
    return result;
}

ViewController *NavigationController::topViewController() const
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it) {
        if (*it)
            return it->data();
    }
    return nullptr;
}

ViewController *NavigationController::rootViewController() const
{
    for (const auto &p : m_stack) {
        if (p)
            return p.data();
    }
    return nullptr;
}

void NavigationController::adopt(ViewController *page)
{
    if (page->parentWidget() != this) {
        // An explicit hide keeps the page from appearing along with this controller before showTop
        // has placed it.
        page->hide();
        page->setParent(this);
    }
    page->setParentViewController(this);
}

void NavigationController::vhb_setupViewControllerBasedNavigationBarAppearanceIfNeeded(ViewController *page)
{
    if (!m_appearanceEnabled || !page)
        return;
    // The block lives in the page and may outlast this controller, so it holds a weak pointer.
    QPointer<NavigationController> weak(this);
    ViewController::WillAppearInjectBlock block = [weak](ViewController *vc, bool animated) {
        if (weak && vc)
            weak->setNavigationBarHidden(vc->vhb_prefersNavigationBarHidden(), animated);
    };
    page->setVhb_willAppearInjectBlock(block);
    ViewController *top = topViewController();
    // The page about to be covered gets the block too if it has none, so that the bar returns to
    // its preference when it is uncovered. A block it already has is kept.
    if (top && !top->vhb_willAppearInjectBlock())
        top->setVhb_willAppearInjectBlock(block);
}

void NavigationController::pushViewController(ViewController *page, bool animated)
{
    if (!page || viewControllers().contains(page))
        return;
    // Order matters: the running slide is settled first, and the old top is read before the
    // append, after which topViewController would already return the new page.
    finishTransition();
    vhb_setupViewControllerBasedNavigationBarAppearanceIfNeeded(page);
    ViewController *old = topViewController();
    adopt(page);
    m_stack.append(page);
    emit stackChanged();
    showTop(page, {}, old, true, animated);
}

ViewController *NavigationController::popViewControllerAnimated(bool animated)
{
    finishTransition();
    if (viewControllers().size() < 2)
        return nullptr;
    ViewController *top = topViewController();
    m_stack.removeAll(QPointer<ViewController>(top));
    emit stackChanged();
    showTop(topViewController(), {top}, top, false, animated);
    return top;
}

void NavigationController::popToRootViewControllerAnimated(bool animated)
{
    popToViewController(rootViewController(), animated);
}

void NavigationController::popToViewController(ViewController *page, bool animated)
{
    finishTransition();
    const QList<ViewController *> pages = viewControllers();
    const qsizetype idx = pages.indexOf(page);
    if (idx < 0 || idx == pages.size() - 1)
        return;
    ViewController *top = pages.last();
    const QList<ViewController *> removed = pages.mid(idx + 1);
    m_stack.clear();
    for (ViewController *p : pages.mid(0, idx + 1))
        m_stack.append(p);
    // Only the old top slides away. Popping A, B, C, D to B hides C at once and slides D out; both
    // are released when the slide ends.
    for (ViewController *p : removed) {
        if (p != top)
            p->hide();
    }
    emit stackChanged();
    showTop(page, removed, top, false, animated);
}

void NavigationController::setViewControllers(const QList<ViewController *> &pages, bool animated)
{
    // Nulls and repeats are dropped, keeping the first occurrence. A list with nothing left is
    // ignored, so this call cannot empty the stack.
    QList<ViewController *> fresh;
    for (ViewController *p : pages) {
        if (p && !fresh.contains(p))
            fresh << p;
    }
    if (fresh.isEmpty())
        return;
    finishTransition();
    for (ViewController *p : std::as_const(fresh))
        vhb_setupViewControllerBasedNavigationBarAppearanceIfNeeded(p);
    const QList<ViewController *> old = viewControllers();
    ViewController *oldTop = topViewController();
    QList<ViewController *> removed;
    for (ViewController *p : old) {
        if (!fresh.contains(p))
            removed << p;
    }
    m_stack.clear();
    for (ViewController *p : std::as_const(fresh)) {
        adopt(p);
        m_stack.append(p);
    }
    ViewController *newTop = fresh.last();
    for (ViewController *p : std::as_const(fresh)) {
        if (p != newTop && p != oldTop)
            p->hide();
    }
    emit stackChanged();
    // A top page that was not in the old stack slides in like a push; one that was already there
    // is uncovered like a pop. Going from A, B, C to A, B therefore slides C out to the right.
    const bool forward = !old.contains(newTop);
    showTop(newTop, removed, oldTop == newTop ? nullptr : oldTop, forward, animated);
    if (oldTop && oldTop != newTop && fresh.contains(oldTop) && !isTransitioning())
        oldTop->hide();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated)
    if (m_barHidden == hidden && m_bar->isHidden() == hidden)
        return;
    m_barHidden = hidden;
    m_bar->setVisible(!hidden);
    layoutPages();
}

QRect NavigationController::pageRect() const
{
    // With a controller of 375 x 667 and a 20-point status bar, pages get y 64 and height 603, or
    // the full height when the bar is hidden.
    const int top = m_barHidden ? 0 : ScreenMetrics::topBarHeight();
    return QRect(0, top, width(), qMax(0, height() - top));
}

void NavigationController::layoutPages()
{
    m_bar->setGeometry(0, 0, width(), ScreenMetrics::topBarHeight());
    m_bar->raise();
    // While a slide or drag controls the positions, setting the geometry would make the page jump.
    // The closing work calls this again once the slide is over.
    if (isTransitioning() || m_edgeDragging)
        return;
    if (ViewController *top = topViewController())
        top->setGeometry(pageRect());
}

void NavigationController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (isTransitioning() || m_edgeDragging) {
        // Keep the moving pages at their x; only their height follows.
        const QRect r = pageRect();
        for (ViewController *p : viewControllers())
            p->setGeometry(p->x(), r.y(), r.width(), r.height());
    }
    layoutPages();
}

// Makes incoming the visible page. The stack must already be in its final order, because the
// closing work checks against topViewController. A slide needs an appearing, visible controller,
// an outgoing page and animations switched on; otherwise incoming is placed at once.
void NavigationController::showTop(ViewController *incoming, const QList<ViewController *> &removed,
                                   ViewController *outgoing, bool forward, bool animated, bool fromCurrentPositions)
{
    if (!incoming)
        return;
    if (outgoing == incoming)
        outgoing = nullptr;
    const bool onScreen = isAppearing();
    const bool anim = animated && Animation::enabled() && onScreen && outgoing && isVisible();
    QPointer<ViewController> in(incoming);
    QPointer<ViewController> out(outgoing);
    if (forward && outgoing) {
        QWidget *f = QApplication::focusWidget();
        // Only focus inside the covered page is remembered, to be given back when that page is
        // uncovered.
        if (f && outgoing->isAncestorOf(f))
            m_focusBeforePush.insert(outgoing, f);
    }
    if (onScreen) {
        if (out)
            out->beginAppearanceTransition(false, anim);
        if (in)
            in->beginAppearanceTransition(true, anim);
    }
    if (!in)
        return;
    m_bar->setItem(in->navigationItem());
    // Read after the appearance calls: the will-appear block may show or hide the bar, which
    // changes this rectangle.
    const QRect r = pageRect();
    const int w = width();
    QList<QPointer<ViewController>> gone;
    for (ViewController *p : removed)
        gone << p;
    // Pages are held by QPointer because callbacks may delete them before this runs. The removed
    // pages are released only after endAppearanceTransition has been called, and layoutPages comes
    // last to put the top page in its exact rectangle, wherever the slide was stopped.
    auto done = [this, in, out, gone, onScreen, forward]() {
        if (out && out != topViewController())
            out->hide();
        if (!forward && in) {
            const QPointer<QWidget> back = m_focusBeforePush.take(in.data());
            if (back && back->isVisible() && back->isEnabled())
                back->setFocus(Qt::OtherFocusReason);
        }
        if (onScreen) {
            if (out)
                out->endAppearanceTransition();
            if (in)
                in->endAppearanceTransition();
        }
        QList<ViewController *> pages;
        for (const auto &p : gone) {
            if (p)
                pages << p.data();
        }
        releasePages(pages);
        layoutPages();
    };
    if (!anim) {
        in->setGeometry(r);
        in->show();
        done();
        return;
    }
    const QRect outRect(out->x(), out->y(), w, out->height());
    if (!fromCurrentPositions) {
        // The lower page travels a third of the distance of the upper one. At width 375 a push
        // brings the new page from x 375 to 0 while the old one goes from 0 to -125; a pop runs
        // the same way backwards.
        in->setGeometry(forward ? r.translated(w, 0) : r.translated(-w / 3, 0));
        out->setGeometry(outRect.translated(-outRect.x(), 0));
    } else {
        in->setGeometry(in->x(), r.y(), r.width(), r.height());
    }
    in->show();
    if (forward)
        in->raise();
    else
        out->raise();
    m_bar->raise();

    auto *group = new QParallelAnimationGroup(this);
    auto *inAnim = new QPropertyAnimation(in, "pos", group);
    // Only end values are set. QPropertyAnimation then starts from the present pos, which serves
    // both a fresh slide and pages left midway by a drag.
    inAnim->setEndValue(QPoint(0, r.y()));
    auto *outAnim = new QPropertyAnimation(out, "pos", group);
    outAnim->setEndValue(QPoint(forward ? -w / 3 : w, out->y()));
    int ms = slideMs;
    // The time shrinks with the distance left: a page released at x 150 of 375 has 60 percent to
    // go and takes 180 ms, never less than 80.
    if (fromCurrentPositions && w > 0)
        ms = qBound(80, int(slideMs * (1.0 - double(out->x()) / w)), slideMs);
    for (auto *a : {inAnim, outAnim}) {
        a->setDuration(ms);
        a->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(a);
    }
    m_transition = group;
    m_transitionDone = done;
    connect(group, &QParallelAnimationGroup::finished, this, &NavigationController::finishTransition);
    // No tap or key reaches the window while the pages move: a second tap of a double tap would push
    // the page again or tap what slides in under the finger.
    TransitionGuard::hold(this, group);
    group->start();
}

void NavigationController::finishTransition()
{
    if (!m_transition)
        return;
    QParallelAnimationGroup *group = m_transition;
    // Cleared before anything else runs, so a nested call returns at once and layoutPages in the
    // closing work no longer sees a transition.
    m_transition = nullptr;
    TransitionGuard::release(group);
    group->stop();
    group->deleteLater();
    // Moved out first, so that a callback which starts another slide can store its own closing
    // work without it being overwritten.
    const auto done = std::move(m_transitionDone);
    m_transitionDone = {};
    if (done)
        done();
}

void NavigationController::releasePages(const QList<ViewController *> &pages)
{
    for (ViewController *p : pages) {
        // A page that a callback has put back on the stack by now must survive.
        if (!p || viewControllers().contains(p))
            continue;
        // The map is keyed by address, so a leftover entry could match a later page allocated at
        // the same place.
        m_focusBeforePush.remove(p);
        p->hide();
        p->setParentViewController(nullptr);
        // Deleted later: the page may be running the very callback that popped it.
        p->deleteLater();
    }
}

bool NavigationController::canGoBack() const
{
    // gestureRecognizerShouldBegin is virtual, so a subclass can veto going back. The drag check
    // keeps a key press from popping pages that the finger is moving.
    return viewControllers().size() > 1 && gestureRecognizerShouldBegin() && !m_edgeDragging;
}

bool NavigationController::goBack()
{
    if (!canGoBack())
        return false;
    return popViewControllerAnimated(true) != nullptr;
}

TabBarItem NavigationController::effectiveTabBarItem() const
{
    // A title or image set on the controller wins; otherwise the root page's item is used, not the
    // top page's, so pushing does not change the tab.
    TabBarItem own = ViewController::effectiveTabBarItem();
    if (!own.title.isEmpty() || !own.image.isEmpty())
        return own;
    if (ViewController *root = rootViewController())
        return root->effectiveTabBarItem();
    return own;
}

QList<ViewController *> NavigationController::visibleChildViewControllers() const
{
    if (ViewController *top = topViewController())
        return {top};
    return {};
}

bool NavigationController::dragClaimsPress(const QPoint &pos)
{
    return pos.x() <= edgeWidth && canGoBack();
}

bool NavigationController::dragCanBegin(const QPoint &pressPos, const QPoint &delta)
{
    // The press must lie within the edge strip and the movement be more rightward than vertical:
    // (12, 5) qualifies, (8, 10) does not.
    return pressPos.x() <= edgeWidth && delta.x() > 0 && delta.x() > qAbs(delta.y()) && canGoBack();
}

void NavigationController::dragBegan(const QPoint &)
{
    finishTransition();
    const QList<ViewController *> pages = viewControllers();
    if (pages.size() < 2)
        return;
    m_edgeDragging = true;
    ViewController *prev = pages.at(pages.size() - 2);
    const QRect r = pageRect();
    // The page below waits a third of the width to the left, where a pop slide would start it. No
    // appearance calls are made until the drag commits.
    prev->setGeometry(r.translated(-width() / 3, 0));
    prev->show();
    prev->stackUnder(pages.last());
    m_bar->raise();
}

void NavigationController::dragMoved(const QPoint &delta)
{
    const QList<ViewController *> pages = viewControllers();
    if (!m_edgeDragging || pages.size() < 2)
        return;
    const int w = width();
    const int dx = qBound(0, delta.x(), w);
    ViewController *top = pages.last();
    ViewController *prev = pages.at(pages.size() - 2);
    top->move(dx, top->y());
    // With width 375 and the finger 150 along, the top page is at 150 and the lower one at -125 +
    // 50 = -75; both arrive together at 375 and 0.
    prev->move(-w / 3 + dx / 3, prev->y());
}

void NavigationController::dragEnded(const QPoint &delta, const QPointF &velocity)
{
    const QList<ViewController *> pages = viewControllers();
    if (!m_edgeDragging || pages.size() < 2) {
        m_edgeDragging = false;
        return;
    }
    // Cleared before showTop, whose closing layoutPages would otherwise leave the top page
    // unplaced.
    m_edgeDragging = false;
    const int w = width();
    ViewController *top = pages.last();
    ViewController *prev = pages.at(pages.size() - 2);
    // Past a third of the width, or a fast enough rightward flick, completes the pop. The page
    // leaves the stack first, then showTop continues from the current positions.
    const bool commit = delta.x() > w / 3 || velocity.x() > 600;
    if (commit) {
        m_stack.removeAll(QPointer<ViewController>(top));
        emit stackChanged();
        showTop(prev, {top}, top, false, true, true);
        return;
    }
    QPointer<ViewController> weakPrev(prev);
    QPointer<NavigationController> self(this);
    Animation::move(top, QPoint(0, top->y()), 200, {}, QEasingCurve::OutCubic);
    // A cancelled drag settles outside m_transition, so the stack can change meanwhile. The lower
    // page is hidden afterwards only if it has not become the top page.
    Animation::move(
        prev, QPoint(-w / 3, prev->y()), 200,
        [weakPrev, self]() {
            if (weakPrev && self && weakPrev != self->topViewController())
                weakPrev->hide();
        },
        QEasingCurve::OutCubic);
}
