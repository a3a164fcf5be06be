#pragma once

#include "tests/support/ScreenTestEnv.h"

// The screen test surroundings with the clock at 2024-03-14 09:30 in Shanghai.
struct RecordTestEnv : ScreenTestEnv
{
    RecordTestEnv() : ScreenTestEnv(QDateTime(QDate(2024, 3, 14), QTime(9, 30), QTimeZone("Asia/Shanghai"))) {}
};
