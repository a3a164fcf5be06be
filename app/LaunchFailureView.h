#pragma once

#include <QWidget>
#include <functional>

class Button;

// Shown when the current-plan request could not reach the service: a message and a retry button.
class LaunchFailureView final : public QWidget
{
    Q_OBJECT
public:
    explicit LaunchFailureView(std::function<void()> retry, QWidget *parent = nullptr);
    Button *retryButton() const { return m_retry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Button *m_retry;
};
