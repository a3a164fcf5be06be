#pragma once

#include "tests/support/FakeHealthStore.h"
#include "tests/support/RecordTestEnv.h"

#include "platform/services/HealthStore.h"
#include "record/RecordModule.h"

// The record tab's surroundings: the record screen test environment, with the record screens
// registered and a fake health store shared from startTab() to stopTab().
struct RecordTabEnv : RecordTestEnv
{
    FakeHealthStore health;

    bool startTab()
    {
        if (!start())
            return false;
        HealthStore::setShared(&health);
        registerRecordScreens();
        return true;
    }

    void stopTab()
    {
        HealthStore::setShared(nullptr);
        stop();
    }
};
