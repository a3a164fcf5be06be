#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

// The anonymous user identifier. The activation asks the account service for one and stores it
// under UID; it keeps asking every 2 seconds until one is stored, and an identifier that a login
// stored meanwhile is never replaced. Once there is one, the switches and the version state are
// fetched. Lives for the whole run, so retries go on after the introduction pages are gone.
class ActivationService final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRetryMs = 2000;

    static ActivationService &shared();

    // The stored identifier; "" when there is none.
    static QString storedUid();

    // Starts the activation unless it is already running or waiting to retry.
    void createUID();

    // Runs `action` once an identifier is stored: at once when there is one, otherwise after the
    // activation succeeds, with the loading overlay shown meanwhile. Dropped when `context` dies.
    void whenUidReady(QObject *context, std::function<void()> action);

    bool isRequestInFlight() const { return m_inFlight; }
    bool isRetryPending() const { return m_retryTimer.isActive(); }
    const QTimer &retryTimer() const { return m_retryTimer; }

    // Forgets any pending retry and waiters (tests; a new run).
    void reset();

public slots:
    // What the retry timer runs.
    void retry();

signals:
    void uidReady(const QString &uid);

private:
    ActivationService();
    void send();
    void failed();
    void finish(const QString &uid);

    struct Waiter
    {
        QPointer<QObject> context;
        std::function<void()> action;
    };

    QTimer m_retryTimer;
    bool m_inFlight = false;
    quint64 m_generation = 0; // answers of a request sent before reset() are dropped
    QList<Waiter> m_waiters;
    quint64 m_loadingHandle = 0;
};
