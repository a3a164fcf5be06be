/*
 * Registers itself on construction, then turns each requested switch into one list entry, in call
 * order. The navigator that was shared before is not put back on destruction.
 */
#pragma once

#include "core/AppNavigator.h"

#include <QStringList>

// Records the root switches a screen asks for instead of switching. While it lives it is the
// process navigator.
class RecordingNavigator final : public AppNavigator
{
public:
    RecordingNavigator() { AppNavigator::setShared(this); }
    ~RecordingNavigator() override
    {
        // A navigator installed later must survive this one: with A made first and then B,
        // destroying A leaves B shared.
        if (AppNavigator::shared() == this)
            AppNavigator::setShared(nullptr);
    }
    RecordingNavigator(const RecordingNavigator &) = delete;
    RecordingNavigator &operator=(const RecordingNavigator &) = delete;

    void gofirst() override { calls << QStringLiteral("gofirst"); }
    void gohome() override { calls << QStringLiteral("gohome"); }
    // The type is kept in the entry, so "2" is logged as "planList:2".
    void goplaneListViewandType(const QString &type) override { calls << QStringLiteral("planList:") + type; }
    void goleadVc() override { calls << QStringLiteral("goleadVc"); }
    void goIDF() override { calls << QStringLiteral("goIDF"); }
    void goleadResultVC() override { calls << QStringLiteral("goleadResultVC"); }
    void reloadWind() override { calls << QStringLiteral("reloadWind"); }

    QStringList calls;
};
