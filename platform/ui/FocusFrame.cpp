#include "platform/ui/FocusFrame.h"

#include "platform/ui/Theme.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace {

constexpr const char *keyboardFocusProperty = "nomvara_keyboardFocus";

class Watcher final : public QObject
{
public:
    bool keyboardLast = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            keyboardLast = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            keyboardLast = false;
            // A tap on the focused widget ends its keyboard frame.
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->property(keyboardFocusProperty).toBool()) {
                w->setProperty(keyboardFocusProperty, false);
                w->update();
            }
            break;
        case QEvent::FocusIn:
            if (auto *w = qobject_cast<QWidget *>(watched)) {
                // Only while the user works with keys. Qt also gives the Tab reason when it moves
                // focus on by itself (the focused widget was hidden), which no key asked for.
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                w->setProperty(keyboardFocusProperty, reason != Qt::MouseFocusReason && keyboardLast);
            }
            break;
        case QEvent::FocusOut:
            if (auto *w = qobject_cast<QWidget *>(watched))
                w->setProperty(keyboardFocusProperty, false);
            break;
        default:
            break;
        }
        return false;
    }
};

QPointer<Watcher> g_watcher;

} // namespace

void FocusFrame::install()
{
    if (g_watcher || !qApp)
        return;
    g_watcher = new Watcher;
    g_watcher->setParent(qApp);
    qApp->installEventFilter(g_watcher);
}

bool FocusFrame::shows(const QWidget *widget)
{
    return widget && widget->hasFocus() && widget->property(keyboardFocusProperty).toBool();
}

QPen FocusFrame::pen(int alpha)
{
    return QPen(Theme::color(Theme::Colour::Brand, alpha), 1, Qt::DotLine);
}
