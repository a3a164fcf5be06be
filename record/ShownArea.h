#pragma once

#include <QEvent>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

// Record lists that live inside a scrolled page build views only for the part the window shows.
// ShownArea finds that part: the widget's rectangle clipped by every ancestor up to the window,
// widened by a margin above and below, in the widget's coordinates. It installs the owner as an
// event filter on those ancestors once, so the owner hears (Move, Resize) when the page scrolls.
class ShownArea final
{
public:
    explicit ShownArea(QObject *owner) : m_owner(owner) {}

    QRect of(QWidget *widget, int margin)
    {
        QRect area = widget->rect();
        QPoint offset;
        for (QWidget *w = widget; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
            offset += w->pos();
            QWidget *parent = w->parentWidget();
            watch(parent);
            area = area.intersected(parent->rect().adjusted(0, -margin, 0, margin).translated(-offset));
        }
        return area;
    }

    // A move or resize of an ancestor: the shown part may have changed.
    static bool movesView(const QEvent *event)
    {
        return event->type() == QEvent::Move || event->type() == QEvent::Resize;
    }

private:
    void watch(QObject *o)
    {
        for (const QPointer<QObject> &w : std::as_const(m_watched)) {
            if (w == o)
                return;
        }
        o->installEventFilter(m_owner);
        m_watched.append(o);
    }

    QObject *m_owner;
    QList<QPointer<QObject>> m_watched;
};

// The views such a list keeps: one per index it shows, keyed by index. Views of indexes no longer
// shown are hidden and kept as spares for the next ones that come into view, so a scroll makes no
// new views once the spares suffice; at most as many spares as shown views are kept. The views are
// children of the list; clear() deletes them.
template <typename View> class ShownViews final
{
public:
    // Keeps views for first..last (inclusive; none when last < first). A newly shown index takes a
    // spare or make()'s new view, and fill(view, index) sets it up; showing it is left to fill.
    template <typename Make, typename Fill> void keep(int first, int last, Make make, Fill fill)
    {
        for (auto it = m_views.begin(); it != m_views.end();) {
            if (it.key() < first || it.key() > last) {
                it.value()->hide();
                m_spare.append(it.value());
                it = m_views.erase(it);
            } else {
                ++it;
            }
        }
        for (int i = first; i <= last; ++i) {
            if (m_views.contains(i))
                continue;
            View *view = m_spare.isEmpty() ? make() : m_spare.takeLast();
            fill(view, i);
            m_views.insert(i, view);
        }
        // No more spares than views shown: a list that once showed many (a taller window, a
        // scroll that jumped) would otherwise hold them for good.
        while (m_spare.size() > m_views.size())
            delete m_spare.takeLast();
    }

    // Deletes every view, spares too, so nothing of a previous fill stays behind.
    void clear()
    {
        qDeleteAll(m_views);
        qDeleteAll(m_spare);
        m_views.clear();
        m_spare.clear();
    }

    const QMap<int, View *> &views() const { return m_views; }

private:
    QMap<int, View *> m_views;
    QList<View *> m_spare;
};
