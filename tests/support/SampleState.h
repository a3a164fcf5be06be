#pragma once

#include "tests/support/FakeService.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

// The little state of the sample services: a running plan and its phase, and the day's water.
// Handlers run one at a time on the server thread, so no locking is needed here.
class SampleState final
{
public:
    void install(FakeServices &services);

    // Replies, public so tests and the screen renderer can ask for them directly.
    FakeReply currentPlan(const QDateTime &now) const;
    FakeReply startPlan(const FakeRequest &request, const QDateTime &now);
    FakeReply switchPhase(const QDateTime &now);
    FakeReply waterInfo() const;
    FakeReply addWater(const QDateTime &now);
    FakeReply deleteWater(const FakeRequest &request);
    FakeReply updateWater(const FakeRequest &request);

private:
    qint64 phaseSeconds() const;

    bool m_running = false;
    QString m_planId = QStringLiteral("16");
    QString m_phase = QStringLiteral("1"); // "1" fasting, "2" eating
    QDateTime m_phaseStart;
    qint64 m_fastingHours = 16;
    QJsonArray m_water;
    int m_nextWaterId = 1;
    int m_waterGoalMl = 2000;
    int m_cupMl = 250;
};
