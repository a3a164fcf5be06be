#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QUrl>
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

    // A stage mark: its picture and where it sits on the ring (a fraction of the circle).
    struct Mark
    {
        QUrl icon;
        double position = 0;
    };
    // Draws the marks (24 x 24) at their ring positions, moving them from the top over 2 seconds.
    // Marks are painted, not widgets, and marks that land on the same point are drawn once (the
    // last one, which was on top): any number of marks costs at most one picture per point of the
    // ring.
    void setMarks(const QList<Mark> &marks);
    void clearMarks();
    // The marks as drawn.
    const QList<Mark> &marks() const { return m_marks; }

    QSize sizeHint() const override { return {250, 250}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where a mark's square sits when the marks have come a fraction of their way.
    static QPoint markTopLeft(double position, double fraction);
    // A picture (the placeholder while it loads) fitted into a mark's square at a pixel ratio.
    const QImage &fitted(const QUrl &icon, qreal ratio);

    double m_progress = 0.0001;
    double m_strokeEnd = 1.0;
    QVariantAnimation *m_stroke = nullptr;
    QVariantAnimation *m_markMotion = nullptr;
    double m_markFraction = 1.0;
    QList<Mark> m_marks;
    QHash<QUrl, QImage> m_markImages; // loaded pictures; a null one while loading or after a failure
    QHash<QString, QImage> m_fitted;  // by address; "" is the placeholder
    qreal m_fittedRatio = 0;
    QPixmap m_knob;
    qreal m_knobRatio = 0;
};
