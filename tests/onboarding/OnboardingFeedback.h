#pragma once

#include "core/JXRequestFeedback.h"

#include <QSet>
#include <QStringList>

// Records the loading overlays and error toasts of the request road instead of drawing them.
class OnboardingFeedback final : public JXRequestFeedback
{
public:
    Handle showLoading() override
    {
        ++loadingShown;
        visible.insert(++next);
        return next;
    }
    Handle showGif() override { return showLoading(); }
    void hideLoading(Handle handle) override { visible.remove(handle); }
    void showError(const QString &message) override { errors.append(message); }

    void clear()
    {
        loadingShown = 0;
        visible.clear();
        errors.clear();
    }

    int loadingShown = 0;
    QSet<Handle> visible;
    QStringList errors;
    Handle next = 0;
};
