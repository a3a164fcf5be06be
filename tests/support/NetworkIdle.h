#pragma once

#include "core/JXBaseNetworking.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

// True once no request of this process is still running (answers delivered, replies deleted). A
// request shows in the fake's log before its answer arrives and two answers can arrive in either
// order, so tests wait for this before changing a route, and between test functions so late
// answers cannot land in the next one.
inline bool waitForNetworkIdle(int timeoutMs = 5000)
{
    return QTest::qWaitFor(
        [] { return JXBaseNetworking::networkAccessManager().findChildren<QNetworkReply *>().isEmpty(); }, timeoutMs);
}
