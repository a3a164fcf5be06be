#pragma once

#include "platform/ui/Accessibility.h"
#include "platform/ui/Button.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <functional>

// Walks what a screen reader sees under a widget, through the accessible interfaces only.
namespace AccessibleAudit {

inline bool hasAction(QAccessibleInterface *iface, const QString &action)
{
    QAccessibleActionInterface *a = iface->actionInterface();
    return a && a->actionNames().contains(action);
}

// A control the user can act on: it can be pressed or toggled, takes a value, or takes typed text.
inline bool isActionable(QAccessibleInterface *iface)
{
    if (hasAction(iface, QAccessibleActionInterface::pressAction()) ||
        hasAction(iface, QAccessibleActionInterface::toggleAction()))
        return true;
    if (iface->valueInterface() && iface->role() != QAccessible::ProgressBar)
        return true;
    return iface->state().editable && iface->textInterface();
}

// Words only: arrows and chevrons drawn as characters ("更多 >", "‹") are pictures, not titles.
inline QString words(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (!c.isPunct() && !c.isSymbol())
            out += c;
    }
    return out.simplified();
}

// What the control shows as text: a button's title, else the texts of the labels it holds.
inline QStringList visibleTexts(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && !words(b->text()).isEmpty())
        return {words(b->text())};
    QStringList texts;
    for (QLabel *l : w->findChildren<QLabel *>()) {
        const QString t = words(l->text());
        if (l->isVisibleTo(w) && !t.isEmpty() && l->textFormat() != Qt::RichText)
            texts << t;
    }
    return texts;
}

inline QString describe(QAccessibleInterface *iface)
{
    QObject *o = iface->object();
    QString s = o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?");
    if (o && !o->objectName().isEmpty())
        s += QLatin1Char('#') + o->objectName();
    if (auto *w = qobject_cast<QWidget *>(o)) {
        const QRect r(w->mapTo(w->window(), QPoint()), w->size());
        s += QStringLiteral(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return s;
}

// Calls f on every interface a reader can reach under the root that is not invisible.
inline void forEachShown(QAccessibleInterface *iface, const std::function<void(QAccessibleInterface *)> &f,
                         int depth = 0)
{
    if (!iface || depth > 60 || iface->state().invisible)
        return;
    f(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        forEachShown(iface->child(i), f, depth + 1);
}

// Left out of Tab on purpose: the feedback page's tap-outside area only closes the on-screen keyboard,
// which keys do not need.
inline bool isMouseOnly(const QString &name)
{
    return name == QStringLiteral("空白区域");
}

// The problems a reader would meet: actionable controls without a name, a name that lacks the text the
// control shows, and things drawn to be tapped (pointing-hand cursor) that offer no action.
inline QStringList problems(QWidget *root)
{
    QStringList found;
    QList<QAccessibleInterface *> lists;
    const std::function<void(QAccessibleInterface *)> check = [&](QAccessibleInterface *iface) {
        // The kit's tables build only the rows on screen; their other rows are reached through the table.
        if (iface->tableInterface() && iface->object() && iface->object()->inherits("TableView"))
            lists << iface;
        auto *w = qobject_cast<QWidget *>(iface->object());
        // A disabled control (a blank day of the month) cannot be acted on.
        if (!w || !w->isVisible() || !w->isEnabled())
            return;
        const QString name = iface->text(QAccessible::Name).simplified();
        if (isActionable(iface)) {
            if (name.isEmpty()) {
                found << QStringLiteral("unnamed: %1").arg(describe(iface));
                return;
            }
            // A button's own title must be in its name; a compound control's name carries one of its labels.
            const QStringList texts = visibleTexts(w);
            bool ok = texts.isEmpty();
            for (const QString &t : texts)
                ok = ok || words(name).contains(t);
            if (!ok)
                found << QStringLiteral("name \"%1\" lacks \"%2\": %3")
                             .arg(name, texts.join(QLatin1Char('|')), describe(iface));
            // Keyboard users reach it with Tab.
            if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus && !isMouseOnly(name))
                found << QStringLiteral("not reachable by Tab: %1 \"%2\"").arg(describe(iface), name);
        } else if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor &&
                   w->isEnabled()) {
            found << QStringLiteral("looks tappable, no action: %1").arg(describe(iface));
        }
    };
    forEachShown(QAccessible::queryAccessibleInterface(root), check);
    // Every row of every list, as a reader asking the list for each one (the list scrolls to it).
    for (int i = 0; i < lists.size(); ++i) {
        QAccessibleTableInterface *rows = lists.at(i)->tableInterface();
        for (int r = 0; rows && r < rows->rowCount(); ++r) {
            QAccessibleInterface *row = rows->cellAt(r, 0);
            if (!row)
                found << QStringLiteral("row %1 not reachable: %2").arg(r).arg(describe(lists.at(i)));
            else
                forEachShown(row, check);
        }
    }
    return found;
}

// The first shown interface under the root whose name is the text and that can be pressed.
inline QAccessibleInterface *findPressable(QWidget *root, const QString &name)
{
    QAccessibleInterface *hit = nullptr;
    forEachShown(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface *iface) {
        auto *w = qobject_cast<QWidget *>(iface->object());
        if (!hit && w && w->isVisible() && hasAction(iface, QAccessibleActionInterface::pressAction()) &&
            iface->text(QAccessible::Name).simplified() == name)
            hit = iface;
    });
    return hit;
}

// The control that closes a sheet, popup or dialog without acting: "关闭…", "取消", "返回", or "我知道了"
// on a first-use tip.
inline QAccessibleInterface *findClose(QWidget *root)
{
    QAccessibleInterface *hit = nullptr;
    forEachShown(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface *iface) {
        auto *w = qobject_cast<QWidget *>(iface->object());
        const QString name = iface->text(QAccessible::Name).simplified();
        if (!hit && w && w->isVisible() && hasAction(iface, QAccessibleActionInterface::pressAction()) &&
            (name.startsWith(QStringLiteral("关闭")) || name == QStringLiteral("取消") ||
             name == QStringLiteral("返回") || name == QStringLiteral("我知道了")))
            hit = iface;
    });
    return hit;
}

inline bool press(QAccessibleInterface *iface)
{
    if (!iface || !hasAction(iface, QAccessibleActionInterface::pressAction()))
        return false;
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

} // namespace AccessibleAudit
