#pragma once

#include "platform/ui/Alert.h"
#include "tests/support/ScreenTestEnv.h"

#include <QJsonDocument>
#include <QStringList>
#include <memory>

// The screen test surroundings with the clock at 2024-03-14 09:30 in Shanghai.
struct RecordTestEnv : ScreenTestEnv
{
    RecordTestEnv() : ScreenTestEnv(QDateTime(QDate(2024, 3, 14), QTime(9, 30), QTimeZone("Asia/Shanghai"))) {}

    template <typename T> T *overlay() const
    {
        return window ? window->findChild<T *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
};
