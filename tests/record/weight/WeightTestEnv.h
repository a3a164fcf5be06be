#pragma once

#include "tests/support/ScreenTestEnv.h"

// The screen test surroundings with the clock at 2024-03-05 09:41 in Shanghai; replies are GETs.
struct WeightTestEnv : ScreenTestEnv
{
    WeightTestEnv() : ScreenTestEnv(QDateTime(QDate(2024, 3, 5), QTime(9, 41, 27), QTimeZone("Asia/Shanghai"))) {}

    using ScreenTestEnv::reply;
    void reply(const QByteArray &path, const QByteArray &dataJson, qint64 code = 200,
               const QString &message = QStringLiteral("ok"))
    {
        ScreenTestEnv::reply("GET", path, dataJson, code, message);
    }
};
