/*
 * Brackets a screen test: start() installs the navigator before the base environment starts, and
 * stop() removes it after the base has stopped.
 */
#pragma once

#include "core/AppNavigator.h"
#include "core/JXBaseNetworking.h"
#include "platform/ui/Alert.h"
#include "tests/support/NetworkIdle.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/RecordingNavigator.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>
#include <QTest>
#include <memory>

// The screen test surroundings plus a navigator that records root switches.
struct HomeTestEnv : ScreenTestEnv
{
    RecordingNavigator navigator;

    bool start()
    {
        AppNavigator::setShared(&navigator);
        return ScreenTestEnv::start();
    }
    void stop()
    {
        ScreenTestEnv::stop();
        // The shared pointer refers to a member, so it must not outlast this object.
        AppNavigator::setShared(nullptr);
    }
    // Null without a window, or when the window holds no Alert at any depth.
    Alert *alert() const { return window ? window->findChild<Alert *>() : nullptr; }
    static bool settled(int timeoutMs = 5000) { return waitForNetworkIdle(timeoutMs); }
};
