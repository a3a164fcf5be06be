#pragma once

#include <QColor>
#include <QWidget>

// A thin rounded bar: a track and a filled share (drawn at most full).
class RecordProgressBar final : public QWidget
{
    Q_OBJECT
public:
    explicit RecordProgressBar(QWidget *parent = nullptr);

    void setTrackColor(const QColor &color);
    void setTintColor(const QColor &color);
    void setProgress(double progress);
    double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_track;
    QColor m_tint;
    double m_progress = 0;
};
