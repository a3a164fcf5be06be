#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// The ring area of the ring clock (backView): the grey track, the green progress arc growing
// clockwise from the top, the knob at the arc's end and the stage marks on the ring. The arc and the
// knob grow over 2 seconds after every new progress; marks move into place over 2 seconds when built.
class HomeRingView final : public QWidget
{
    Q_OBJECT
public:
    explicit HomeRingView(QWidget *parent = nullptr);
    ~HomeRingView() override;

    // setAnimtedBackwithPrigress / the progress of an update: redraws the arc for it and replays the
    // stroke and knob motion.
    void setProgress(double progress);
    double progress() const { return m_progress; }
    // How far the stroke animation has come (0 to 1).
    double strokeEnd() const { return m_strokeEnd; }
    // Centre of the knob now.
    QPointF knobCenter() const;

    // Places mark widgets (24 x 24, children of this view) at their ring positions (fractions of the
    // circle), moving them from the top over 2 seconds.
    void setMarks(const QList<QWidget *> &marks, const QList<double> &positions);
    void clearMarks();
    const QList<QPointer<QWidget>> &marks() const { return m_marks; }

    QSize sizeHint() const override { return {250, 250}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeMarks(double fraction);

    double m_progress = 0.0001;
    double m_strokeEnd = 1.0;
    QVariantAnimation *m_stroke = nullptr;
    QVariantAnimation *m_markMotion = nullptr;
    QList<QPointer<QWidget>> m_marks;
    QList<double> m_markPositions;
    QPixmap m_knob;
    qreal m_knobRatio = 0;
};
