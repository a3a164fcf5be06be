#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// The get-code button's 60-second wait. A one-second timer calls tick(); the seconds left are
// taken from the clock since start(), so a late timer never stretches the wait.
class SmsCountdown final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;

    explicit SmsCountdown(QObject *parent = nullptr);

    // Starts (or restarts) the wait and shows its first step at once.
    void start();
    bool isRunning() const { return m_running; }
    QString title() const { return m_title; }
    bool isEnabled() const { return !m_running; }

    static QString idleTitle() { return QStringLiteral("获取验证码"); }
    // "60s" … "01s".
    static QString titleForSeconds(int seconds);

public slots:
    void tick();

signals:
    // The button's title and whether it takes taps.
    void changed(const QString &title, bool enabled);

private:
    QTimer m_timer;
    qint64 m_startMs = 0;
    bool m_running = false;
    QString m_title = idleTitle();
};
