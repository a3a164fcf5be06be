/*
 * Holds a page's title, buttons and back-button flag, and emits changed when a setter alters one,
 * which makes the bar refresh.
 */
#include "platform/ui/NavigationItem.h"

#include <QAbstractButton>

NavigationItem::NavigationItem(QObject *parent) : QObject(parent) {}

NavigationItem::~NavigationItem()
{
    // The buttons may be parented elsewhere, so they are deleted here; a QPointer already cleared
    // makes this a no-op.
    delete m_left.data();
    delete m_right.data();
}

void NavigationItem::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit changed();
}

void NavigationItem::setLeftButton(QAbstractButton *button)
{
    if (m_left == button)
        return;
    // Deferred, since the button's own click may be replacing it.
    if (m_left)
        m_left->deleteLater();
    m_left = button;
    if (button)
        button->hide();
    emit changed();
}

void NavigationItem::setRightButton(QAbstractButton *button)
{
    if (m_right == button)
        return;
    if (m_right)
        m_right->deleteLater();
    m_right = button;
    if (button)
        button->hide();
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    if (m_hidesBack == hides)
        return;
    m_hidesBack = hides;
    emit changed();
}
