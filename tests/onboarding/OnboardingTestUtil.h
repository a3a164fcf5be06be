#pragma once

#include "core/HUDView.h"
#include "core/JXBaseNetworking.h"
#include "platform/ui/Window.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>
#include <QTest>

// True once no request of this process is still running (answers delivered, replies deleted), so
// a test's late answers and requests cannot land in the next test.
inline bool waitForNetworkIdle(int timeoutMs = 5000)
{
    return QTest::qWaitFor(
        [] { return JXBaseNetworking::networkAccessManager().findChildren<QNetworkReply *>().isEmpty(); },
        timeoutMs);
}

// Texts of the toasts now on any window.
inline QStringList onboardingToasts()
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

// Removes every toast so the next check starts clean.
inline void clearOnboardingToasts()
{
    for (Window *window : Window::windows()) {
        for (HUDView *hud : HUDView::hudsForView(window))
            delete hud;
    }
}
