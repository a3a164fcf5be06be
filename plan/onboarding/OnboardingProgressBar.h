#pragma once
#include "platform/ui/Theme.h"

#include <QColor>
#include <QWidget>

// A rounded progress bar; the value is kept between empty (0) and full (1).
class OnboardingProgressBar final : public QWidget
{
    Q_OBJECT
public:
    explicit OnboardingProgressBar(QWidget *parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    void setTrackColor(const QColor &color);
    void setBarColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_progress = 0.0;
    QColor m_track{0xE9, 0xEC, 0xF4};
    QColor m_bar = Theme::color(Theme::Colour::Brand);
};
