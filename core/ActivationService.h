#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

// The anonymous user identifier. The activation asks the account service for one and stores it
// under UID; until one is stored it asks again after a pause that starts at 2 seconds and doubles
// up to a minute, and an identifier that a login stored meanwhile is never replaced. Of a run of
// refusals only the first message is shown. Once there is an identifier, the switches and the
// version state are fetched. Lives for the whole run, so retries go on after the introduction
// pages are gone.
class ActivationService final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRetryMs = 2000;
    static constexpr int kMaxRetryMs = 60000;
    // How long a waiting screen keeps its loading overlay before it is told to offer a retry.
    static constexpr int kWaitMs = 10000;

    static ActivationService &shared();

    // The stored identifier; "" when there is none.
    static QString storedUid();

    // Starts the activation unless it is already running or waiting to retry.
    void createUID();

    // Runs `action` once an identifier is stored: at once when there is one, otherwise after the
    // activation succeeds. Meanwhile the loading overlay is shown for at most the wait limit; then
    // it goes and `gaveUp` runs, while `action` stays pending. Both are dropped when `context` dies.
    void whenUidReady(QObject *context, std::function<void()> action, std::function<void()> gaveUp = {});
    // The user asked to try again: ask at once and wait under the overlay again.
    void askAgain();
    bool hasWaiters() const;

    bool isRequestInFlight() const { return m_inFlight; }
    bool isRetryPending() const { return m_retryTimer.isActive(); }
    const QTimer &retryTimer() const { return m_retryTimer; }
    const QTimer &waitTimer() const { return m_waitTimer; }
    // Shortens the wait limit (tests; reset() restores it).
    void setWaitLimitMs(int ms) { m_waitTimer.setInterval(ms); }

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
    void startWaiting();
    void stopWaiting();
    void waitExpired();

    struct Waiter
    {
        QPointer<QObject> context;
        std::function<void()> action;
        std::function<void()> gaveUp;
    };

    QTimer m_retryTimer;
    QTimer m_waitTimer;
    bool m_inFlight = false;
    int m_failures = 0;        // since the last success or reset: sets the next pause
    bool m_errorShown = false; // one message per run of failures
    quint64 m_generation = 0;  // answers of a request sent before reset() are dropped
    QList<Waiter> m_waiters;
    quint64 m_loadingHandle = 0;
};
