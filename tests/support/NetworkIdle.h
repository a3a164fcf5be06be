#pragma once

#include "core/JXBaseNetworking.h"
#include "core/JXKeychainUtils.h"

#include <QCoreApplication>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

// The deadline of a wait on work a slower or busier machine does more slowly (a large reply read
// and shown): only a hang runs out of it. Speed itself is measured in bench/, never here.
constexpr int kOnlyAHangMs = 60'000;

// True once no request of this process is still running (answers delivered, replies deleted). A
// request shows in the fake's log before its answer arrives and two answers can arrive in either
// order, so tests wait for this before changing a route, and between test functions so late
// answers cannot land in the next one.
inline bool waitForNetworkIdle(int timeoutMs = 5000)
{
    return QTest::qWaitFor(
        [] { return JXBaseNetworking::networkAccessManager().findChildren<QNetworkReply *>().isEmpty(); }, timeoutMs);
}

// For checks that nothing was sent: a request that carries the device identifier goes out only
// once the identifier is settled, so that is waited for (and its queued sends run) first.
inline bool waitForRequestsSettled(int timeoutMs = 5000)
{
    if (!QTest::qWaitFor([] { return JXKeychainUtils::isReady(); }, timeoutMs))
        return false;
    QCoreApplication::processEvents();
    return waitForNetworkIdle(timeoutMs);
}
