#pragma once

#include <QHash>
#include <QString>

#include <memory>

class QObject;

// A name for what one screen reads or changes, declared beside the operations that use it
// (HomeApi::planSlot, …) so two operations meet on the same key by type, not by spelling.
struct RequestSlot
{
    const char *name;

    QString text() const { return QString::fromLatin1(name); }
};

// The requests one object (usually a screen) sent, and what decides whether their answers still
// reach it: every screen owns one (JKBaseViewController::requests()); another object that sends
// requests gets one attached for its lifetime the first time it sends.
//
// - Slots: within the scope the newest request of a slot wins, and a change of a slot makes the
//   reads of it already on their way out of date.
// - One at a time: while a request sent with JXRequest::oneAtATime(key) runs, another one with
//   the same key is not sent (a second tap on a save or switch).
// - The user identifier: a screen's scope drops the answers of requests sent under an identifier
//   that is no longer the stored one; dropPendingAnswers drops everything sent so far.
class RequestScope final
{
public:
    enum class Identifier { Ignore, DropAnswersForAnother };

    explicit RequestScope(QObject *owner, Identifier identifier = Identifier::DropAnswersForAnother);
    ~RequestScope();
    RequestScope(const RequestScope &) = delete;
    RequestScope &operator=(const RequestScope &) = delete;

    // The owner's own scope, or one attached to the owner until it is destroyed; null for null.
    static RequestScope *of(QObject *owner);

    // A request sent with oneAtATime(key) is on its way.
    bool isBusy(RequestSlot key) const;
    // Every request sent so far is out of date: its answer or failure is dropped (its overlay
    // still goes), and the one-at-a-time keys are free again. Later requests are not touched.
    void dropPendingAnswers();

    bool checksIdentifier() const { return m_identifier == Identifier::DropAnswersForAnother; }

    // What the requests' tickets hold on to: gone with the scope.
    struct State
    {
        QHash<QString, quint64> generations;
        quint64 epoch = 0;
        QHash<QString, quint64> busy; // key -> the ticket number that holds it
        quint64 nextBusy = 0;
    };
    std::weak_ptr<State> state() const { return m_state; }
    State &mutableState() { return *m_state; }

private:
    QObject *m_owner;
    Identifier m_identifier;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
