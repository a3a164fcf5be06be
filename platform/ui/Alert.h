#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class Button;

// A non-blocking alert on the key window: title, message and buttons by title. Tapping a button
// closes the alert and then runs its handler and the alert's callback with the tapped index and title.
class Alert final : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Default, Cancel, Destructive };
    struct Action
    {
        QString title;
        Style style = Style::Default;
        std::function<void()> handler;
        QColor color; // invalid: the style's colour
    };
    using Callback = std::function<void(int index, const QString &title)>;

    // Shows on the key window (or on the given window's top widget). Returns the alert (it deletes
    // itself when closed).
    static Alert *show(const QString &title, const QString &message, const QList<Action> &actions,
                       Callback callback = {}, QWidget *window = nullptr);
    // Buttons by title only.
    static Alert *show(const QString &title, const QString &message, const QStringList &buttons, Callback callback = {},
                       QWidget *window = nullptr);

    // At most a few lines of a text, as a toast or an alert shows any text a service sent: the first
    // kMaxLines lines and kMaxCharacters characters, with "…" where it was cut.
    static constexpr int kMaxLines = 4;
    static constexpr int kMaxCharacters = 60;
    static QString shortened(const QString &text);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QList<Button *> buttons() const { return m_buttons; }
    // Taps the button at index (tests and keyboard).
    void tap(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Alert(const QString &title, const QString &message, const QList<Action> &actions, Callback callback,
          QWidget *parent);
    void layoutBox();

    QString m_title;
    QString m_message;
    QList<Action> m_actions;
    Callback m_callback;
    QWidget *m_box = nullptr;
    QList<Button *> m_buttons;
    bool m_done = false;
};
