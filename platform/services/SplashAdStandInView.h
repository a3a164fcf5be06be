#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The stand-in's splash: a plain full-window page with a skip button that counts down.
class SplashAdStandInView final : public QWidget
{
    Q_OBJECT
public:
    SplashAdStandInView(int countdownSeconds, QWidget *parent);

    int remainingSeconds() const { return m_remaining; }
    // One second passed (the timer's slot; tests call it directly).
    void tick();

signals:
    void skipped();
    void clicked();
    void countdownReachedZero();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateSkipTitle();

    int m_remaining;
    QPushButton *m_skip;
    QTimer *m_timer;
};
