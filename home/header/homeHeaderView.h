#pragma once

#include "home/PlanEntity.h"
#include "home/RingClockModel.h"

#include <QFont>
#include <QJsonObject>
#include <QWidget>
#include <functional>

class Button;
class HomeRingView;
class QLabel;
class QTimer;

// The home tab's header: the ring clock of the running phase with its elapsed and remaining times,
// the phase's start and planned end, and the phase button. Ticks on each whole second since the
// last reply, read from the monotonic clock (which counts suspended time), so it never drifts.
class homeHeaderView final : public QWidget
{
    Q_OBJECT
public:
    explicit homeHeaderView(const QRect &frame, QWidget *parent = nullptr);
    ~homeHeaderView() override;

    void setAnimtedBackwithPrigress(double progress);
    void setDict(const PlanEntity &plan);
    // No plan runs for the user: the ring shows no phase and nothing counts.
    void showNoPlan();
    static QString timeFormatted(qint64 seconds) { return RingClockModel::timeFormatted(seconds); }

    // Phase button tapped; true when time was still left.
    std::function<void(bool)> headerBlock;
    // The remaining time has just counted down to zero.
    std::function<void()> headerreload;
    // A tick came long after the previous one (the machine slept or the program was stopped): what
    // the last reply said about the phase may be stale.
    std::function<void()> headerresumed;
    // Ticks further apart than this count as such a gap.
    static constexpr qint64 resumeGapMs = 30'000;

    const RingClockModel &model() const { return m_model; }
    const PlanEntity &plan() const { return m_plan; }
    HomeRingView *backView() const { return m_backView; }
    QTimer *timer() const { return m_timer; }
    Button *nomvaraeButton() const { return m_button; }
    QLabel *eatLabel() const { return m_eatLabel; }
    QLabel *eatTime() const { return m_eatTime; }
    QLabel *shengyuLable() const { return m_shengyuLable; }
    QLabel *shengyuTime() const { return m_shengyuTime; }
    QLabel *startTime() const { return m_startTime; }
    QLabel *endTime() const { return m_endTime; }

public slots:
    // The one-second tick.
    void function();
    void nomvaraButtonClick();
    // The service switched the phase: the stage marks go and the next update builds them again.
    void phaseSwitched();

private:
    void apply();
    // Alone in the ring (plan "17"), the counter is made small enough that no stage mark anywhere on
    // the ring covers a digit, however many hours it shows; elsewhere it keeps its size.
    void fitCounter();
    void rebuildMarks();
    void scheduleTick(qint64 nowMs);

    RingClockModel m_model;
    PlanEntity m_plan;
    HomeRingView *m_backView = nullptr;
    QLabel *m_eatLabel = nullptr;
    QLabel *m_eatTime = nullptr;
    QFont m_counterFont;
    QLabel *m_shengyuLable = nullptr;
    QLabel *m_shengyuTime = nullptr;
    QLabel *m_startTime = nullptr;
    QLabel *m_endTime = nullptr;
    QLabel *m_hideenOneLabel = nullptr;
    QLabel *m_hideenTwoLabel = nullptr;
    Button *m_button = nullptr;
    QTimer *m_timer = nullptr;
    qint64 m_lastTickMs = 0;
};
