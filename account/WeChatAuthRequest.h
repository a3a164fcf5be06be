#pragma once

#include <QString>
#include <QVariant>

// One page's authorisation request to the messenger and the answer that belongs to it. Every
// page that can log in with the messenger observes the same notification; the random state sent
// with the request is how a page knows the answer is the one it asked for.
class WeChatAuthRequest final
{
public:
    // Asks the messenger with a fresh state. Without the messenger: the toast, and false.
    bool send();
    // The code of an answer that carries the state of this page's last request, taken once;
    // "" for any other answer.
    QString take(const QVariant &response);

    QString state() const { return m_state; }

private:
    QString m_state;
};
