#pragma once

#include <QWidget>

// A rounded progress bar in the app's green on a light track.
class WeightProgressBar final : public QWidget
{
    Q_OBJECT
public:
    explicit WeightProgressBar(QWidget *parent = nullptr);

    // Clamped to 0 .. 1.
    void setProgress(double progress);
    double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_progress = 0.0;
};
