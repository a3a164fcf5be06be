#pragma once

#include "core/ui/HUDView.h"
#include "platform/ui/Window.h"

#include <QStringList>

// Texts of the toasts now on the window.
inline QStringList toastTexts(QWidget *window)
{
    QStringList texts;
    for (HUDView *hud : HUDView::hudsForView(window)) {
        if (!hud->labelText().isEmpty())
            texts << hud->labelText();
    }
    return texts;
}

// Texts of the toasts now on any window.
inline QStringList toastTexts()
{
    QStringList texts;
    for (Window *window : Window::windows())
        texts << toastTexts(window);
    return texts;
}

// Removes every toast so the next check starts clean.
inline void clearToasts()
{
    for (Window *window : Window::windows()) {
        for (HUDView *hud : HUDView::hudsForView(window))
            delete hud;
    }
}
