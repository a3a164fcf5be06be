/*
 * Filters recorded requests by path, gathers the toast texts on screen and removes two stored
 * defaults, so that plan tests can check traffic and messages from a known state.
 */
#pragma once

#include "core/AppNavigator.h"
#include "core/HUDView.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"
#include "core/UserDefaults.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeService.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/RecordingNavigator.h"

#include <QStringList>

// Matches the whole path and keeps the recorded order, so the last entry is the latest request.
inline QList<FakeRequest> requestsTo(const FakeService &service, const QByteArray &path)
{
    QList<FakeRequest> result;
    for (const FakeRequest &request : service.requests()) {
        if (request.path == path)
            result << request;
    }
    return result;
}

// Texts of the toasts now on any window.
inline QStringList planToasts()
{
    QStringList texts;
    for (Window *window : Window::windows()) {
        for (HUDView *hud : HUDView::hudsForView(window)) {
            if (!hud->labelText().isEmpty())
                texts << hud->labelText();
        }
    }
    return texts;
}

// Removes just these two keys; other defaults stay as they are.
inline void clearPlanDefaults()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(QStringLiteral("ISSUREQ"));
    defaults.removeObjectForKey(QStringLiteral("ISSHOWTIPIMAGE"));
}
