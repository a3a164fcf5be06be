/*
 * Covers a host window with a dimming layer and a centred box of title, message and buttons, and
 * reports the choice made. Both show() overloads end in the one that takes actions, which finds
 * the host, builds the alert as its child and fades it in. Clicks and keys meet in tap(), which
 * closes the alert before it runs the action's handler and then the shared callback. An action's
 * position in the list is its identity throughout: it indexes m_actions and m_buttons and is the
 * number handed to the callback.
 */
#include "platform/ui/Alert.h"

#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

constexpr int boxWidth = 270;
constexpr int buttonHeight = 44;

// Paints the rounded background and the hairlines, while labels and buttons are child widgets on
// top. Its fields are inputs from Alert: the constructor sets the button count and direction, and
// layoutBox() sets separatorY whenever it places the children.
class AlertBox final : public QWidget
{
public:
    explicit AlertBox(QWidget *parent) : QWidget(parent) {}
    int separatorY = 0;
    bool verticalButtons = false;
    int buttonCount = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 13, 13);
        p.fillPath(path, QColor(255, 255, 255, 250));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        if (buttonCount > 0)
            p.drawRect(QRectF(0, separatorY, width(), 0.5));
        if (!verticalButtons && buttonCount == 2)
            p.drawRect(QRectF(width() / 2.0 - 0.25, separatorY, 0.5, height() - separatorY));
        if (verticalButtons) {
            // Starts at 1 because the line above the first button is the separator already drawn.
            // With separatorY 80 and three buttons the extra lines lie at 124 and 168.
            for (int i = 1; i < buttonCount; ++i)
                p.drawRect(QRectF(0, separatorY + i * buttonHeight, width(), 0.5));
        }
    }
};

} // namespace

QString Alert::shortened(const QString &text)
{
    QString out = text;
    bool cut = false;
    qsizetype lineEnd = -1;
    // Looks for the newline that ends the last allowed line. For "a\nb\nc\nd\ne" the four passes
    // find 1, 3, 5 and 7, so the text is cut at 7 and keeps "a" to "d". Running out of newlines
    // leaves -1, which means no cut by lines.
    for (int line = 0; line < kMaxLines; ++line) {
        lineEnd = out.indexOf(QLatin1Char('\n'), lineEnd + 1);
        if (lineEnd < 0)
            break;
    }
    if (lineEnd >= 0) {
        out.truncate(lineEnd);
        cut = true;
    }
    // Applies to what the line cut left. The limit counts UTF-16 units, and the ellipsis comes on
    // top, so a cut text can be 61 units long.
    if (out.size() > kMaxCharacters) {
        qsizetype end = kMaxCharacters;
        // Never split a character written as two UTF-16 units.
        if (out.at(end - 1).isHighSurrogate())
            --end;
        out.truncate(end);
        cut = true;
    }
    if (!cut)
        return out;
    // Trims so that the ellipsis follows a visible character; a text that was not cut keeps its
    // trailing spaces.
    while (!out.isEmpty() && out.back().isSpace())
        out.chop(1);
    return out + QChar(0x2026);
}

Alert::Alert(const QString &title, const QString &message, const QList<Action> &actions, Callback callback,
             QWidget *parent)
    : QWidget(parent), m_title(shortened(title)), m_message(shortened(message)), m_actions(actions),
      m_callback(std::move(callback))
{
    Accessibility::install();
    setAccessibleName(m_title.isEmpty() ? m_message : m_title);
    setFocusPolicy(Qt::StrongFocus);
    auto *box = new AlertBox(this);
    m_box = box;
    box->buttonCount = int(actions.size());
    // Must agree with the n <= 2 test in layoutBox(), otherwise the lines would not match the
    // button positions.
    box->verticalButtons = actions.size() > 2;
    auto *titleLabel =
        PlainLabel::make(box, Fonts::semibold(17), Theme::color(Theme::Colour::Black), m_title, Qt::AlignCenter);
    titleLabel->setObjectName(QStringLiteral("alertTitle"));
    titleLabel->setWordWrap(true);
    titleLabel->setVisible(!m_title.isEmpty());
    auto *messageLabel =
        PlainLabel::make(box, Fonts::regular(13), Theme::color(Theme::Colour::TextPrimary), m_message, Qt::AlignCenter);
    messageLabel->setObjectName(QStringLiteral("alertMessage"));
    messageLabel->setWordWrap(true);
    messageLabel->setVisible(!m_message.isEmpty());
    for (int i = 0; i < actions.size(); ++i) {
        const Action &a = actions.at(i);
        auto *b = new Button(a.title, box);
        QColor color = a.color;
        if (!color.isValid())
            color = a.style == Style::Destructive ? QColor(0xFF, 0x3B, 0x30) : QColor(0x00, 0x7A, 0xFF);
        b->setTitleColor(color);
        b->setFont(a.style == Style::Cancel ? Fonts::semibold(17) : Fonts::regular(17));
        b->setBackgroundColor(QColor(0, 0, 0, 18), Button::State::Highlighted);
        // Captures the index by value, since the loop variable is gone by the time the button is
        // clicked.
        connect(b, &QAbstractButton::clicked, this, [this, i]() { tap(i); });
        m_buttons << b;
    }
    layoutBox();
}

Alert *Alert::show(const QString &title, const QString &message, const QList<Action> &actions, Callback callback,
                   QWidget *window)
{
    QWidget *host = window ? window->window() : Window::keyWindow();
    if (!host)
        host = QApplication::activeWindow();
    // Without a host nothing is shown, and neither the handlers nor the callback will run.
    if (!host)
        return nullptr;
    QList<Action> list = actions;
    // An alert closes through tap(), which needs a valid index, so an empty list gets one button.
    if (list.isEmpty())
        list << Action{QStringLiteral("确定"), Style::Default, {}, {}};
    auto *alert = new Alert(title, message, list, std::move(callback), host);
    alert->setGeometry(host->rect());
    // The static show() overloads hide QWidget::show(), so it has to be called by its qualified
    // name.
    alert->QWidget::show();
    alert->raise();
    alert->setFocus();
    // The fade has no start value of its own and begins at the current opacity, so it must be zero
    // first.
    Animation::setOpacity(alert, 0.0);
    Animation::fade(alert, 1.0, 200);
    return alert;
}

Alert *Alert::show(const QString &title, const QString &message, const QStringList &buttons, Callback callback,
                   QWidget *window)
{
    QList<Action> actions;
    for (const QString &b : buttons)
        actions << Action{b, Style::Default, {}, {}};
    return show(title, message, actions, std::move(callback), window);
}

void Alert::tap(int index)
{
    // Hiding does not delete the alert at once, so m_done keeps a second click or key press from
    // running the handlers again.
    if (m_done || index < 0 || index >= m_actions.size())
        return;
    m_done = true;
    // Copies are taken because a handler may destroy the host window and this alert with it. From
    // the first handler call on, only these locals are used.
    const Action action = m_actions.at(index);
    const Callback callback = m_callback;
    hide();
    deleteLater();
    if (action.handler)
        action.handler();
    if (callback)
        callback(index, action.title);
}

// Stacks the parts from the top and then centres the box. With a title 20 high, a message 16 high
// and two buttons, y goes from 20 to 44, 60 and 80 (the separator), and the box ends up 124 high.
void Alert::layoutBox()
{
    auto *box = static_cast<AlertBox *>(m_box);
    auto *titleLabel = box->findChild<QLabel *>(QStringLiteral("alertTitle"));
    auto *messageLabel = box->findChild<QLabel *>(QStringLiteral("alertMessage"));
    const int inner = boxWidth - 32;
    int y = 20;
    if (titleLabel && !m_title.isEmpty()) {
        const int h = titleLabel->heightForWidth(inner);
        titleLabel->setGeometry(16, y, inner, h);
        y += h + 4;
    }
    if (messageLabel && !m_message.isEmpty()) {
        const int h = messageLabel->heightForWidth(inner);
        messageLabel->setGeometry(16, y, inner, h);
        y += h;
    }
    y += 20;
    box->separatorY = y;
    const int n = int(m_buttons.size());
    if (n <= 2) {
        // One button takes the full 270; two take 135 each, at x 0 and 135.
        for (int i = 0; i < n; ++i)
            m_buttons.at(i)->setGeometry(i * boxWidth / n, y, boxWidth / n, buttonHeight);
        y += n > 0 ? buttonHeight : 0;
    } else {
        for (int i = 0; i < n; ++i)
            m_buttons.at(i)->setGeometry(0, y + i * buttonHeight, boxWidth, buttonHeight);
        y += n * buttonHeight;
    }
    box->resize(boxWidth, y);
    box->move((width() - boxWidth) / 2, (height() - y) / 2);
}

void Alert::resizeEvent(QResizeEvent *event)
{
    // The constructor's layout ran before the alert had the host's size, so the box is centred
    // again on each resize.
    QWidget::resizeEvent(event);
    layoutBox();
}

void Alert::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 102));
}

void Alert::keyPressEvent(QKeyEvent *event)
{
    // Esc taps the cancel button when there is one, or the only button of a notice; Enter the first
    // default one.
    if (event->key() == Qt::Key_Escape) {
        for (int i = 0; i < m_actions.size(); ++i) {
            if (m_actions.at(i).style == Style::Cancel) {
                tap(i);
                return;
            }
        }
        // With several buttons and no Cancel among them, Esc taps nothing, yet it is accepted so
        // that it does not reach the host.
        if (m_actions.size() == 1)
            tap(0);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (int i = 0; i < m_actions.size(); ++i) {
            // Anything but Cancel qualifies, Destructive included. If every action is Cancel, the
            // key goes on to the base class.
            if (m_actions.at(i).style != Style::Cancel) {
                tap(i);
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}
