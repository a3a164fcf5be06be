#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

class QLabel;
class QTimer;

// A circle filled with water up to a share of its height, with two waves moving across the surface
// and the share as a percentage. It animates only while it is shown; a hidden view keeps its state
// and resumes when shown again.
class LXWaveProgressView final : public QWidget
{
    Q_OBJECT
public:
    explicit LXWaveProgressView(const QRect &frame, QWidget *parent = nullptr);
    ~LXWaveProgressView() override;

    double progress() const { return m_progress; }
    // Share 0 to 1 (not clamped); restarts the animation. A non-finite share counts as 0.
    void setProgress(double progress);
    void setSpeed(double speed) { m_speed = speed; }
    double speed() const { return m_speed; }
    void setWaveHeight(double height) { m_waveHeight = height; }
    double waveHeight() const { return m_waveHeight; }
    void setFirstWaveColor(const QColor &color) { m_firstWaveColor = color; }
    void setSecondWaveColor(const QColor &color) { m_secondWaveColor = color; }
    void setIsShowSingleWave(bool single) { m_isShowSingleWave = single; }
    bool isShowSingleWave() const { return m_isShowSingleWave; }

    double yHeight() const { return m_yHeight; }
    double offset() const { return m_offset; }
    QLabel *progressLabel() const { return m_progressLabel; }
    const QPainterPath &firstWavePath() const { return m_firstPath; }
    const QPainterPath &secondWavePath() const { return m_secondPath; }
    // The amplitude the next frame uses: flat at exactly empty or full.
    double currentAmplitude() const;

    void startWaveAnimation();
    void stopWaveAnimation();
    // True while the frame timer runs (only while animating and shown).
    bool isTimerRunning() const;

    // The filled region below one wave: y = yHeight + A·sin(2πx/W + φ) (cos for the second wave).
    static QPainterPath wavePath(double width, double height, double yHeight, double amplitude, double phase,
                                 bool cosine);

public slots:
    // One frame: advances the phase and rebuilds both paths.
    void waveAnimation();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncTimer();

    double m_progress = 0;
    double m_speed = 1;
    double m_waveHeight = 5;
    QColor m_firstWaveColor;
    QColor m_secondWaveColor;
    bool m_isShowSingleWave = false;
    double m_yHeight = 0;
    double m_offset = 0;
    bool m_animating = false;
    QTimer *m_timer = nullptr;
    QLabel *m_progressLabel = nullptr;
    QPainterPath m_firstPath;
    QPainterPath m_secondPath;
};
