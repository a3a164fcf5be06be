#pragma once

#include "core/ui/HUDView.h"
#include "platform/ui/Window.h"
#include "tests/support/NetworkIdle.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>
#include <QTest>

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
