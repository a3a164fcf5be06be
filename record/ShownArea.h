#pragma once

#include <QEvent>
#include <QList>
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
