/*
 * Ends text editing when the user presses elsewhere, by watching mouse presses through an event
 * filter on the application. The filter acts only while both the enable and the touch-outside
 * settings are on.
 */
#include "platform/services/KeyboardManager.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
bool isTextInput(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

// Climbs from the focus widget through its parents, so focus on an inner part of an input still
// finds the input.
QWidget *focusedTextInput()
{
    QWidget *focus = QApplication::focusWidget();
    for (QWidget *w = focus; w; w = w->parentWidget())
        if (isTextInput(w))
            return w;
    return nullptr;
}
} // namespace

KeyboardManager &KeyboardManager::shared()
{
    static KeyboardManager manager;
    return manager;
}

void KeyboardManager::setEnable(bool enable)
{
    m_enable = enable;
    // The filter goes in once and stays; disabling only clears the flag. Without an application
    // object nothing is installed, and a later enabling call tries again.
    if (enable && !m_installed && qApp) {
        qApp->installEventFilter(this);
        m_installed = true;
    }
}

void KeyboardManager::resignFirstResponder()
{
    if (QWidget *input = focusedTextInput())
        input->clearFocus();
}

bool KeyboardManager::eventFilter(QObject *watched, QEvent *event)
{
    // An application filter also sees objects that aren't widgets, so the type check must come
    // before the cast below.
    if (m_enable && m_resignOnTouchOutside && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        QWidget *input = focusedTextInput();
        auto *target = static_cast<QWidget *>(watched);
        if (input && target != input && !input->isAncestorOf(target) && !isTextInput(target))
            input->clearFocus();
    }
    return QObject::eventFilter(watched, event);
}
