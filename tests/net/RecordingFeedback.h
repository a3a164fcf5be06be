#pragma once

#include "core/JXRequestFeedback.h"

#include <QList>
#include <QSet>
#include <QStringList>

// Records what the request manager would show, and checks that it only hides what it showed.
class RecordingFeedback final : public JXRequestFeedback
{
public:
    Handle showLoading() override
    {
        ++loadingShown;
        const Handle handle = ++next;
        visible.insert(handle);
        return handle;
    }
    Handle showGif() override { return showLoading(); }
    void hideLoading(Handle handle) override
    {
        if (!visible.remove(handle))
            ++strayHides;
    }
    void showError(const QString &message) override { errors.append(message); }

    void reset() { *this = RecordingFeedback(); }

    int loadingShown = 0;
    int strayHides = 0;
    QSet<Handle> visible;
    QStringList errors;
    Handle next = 100;
};
