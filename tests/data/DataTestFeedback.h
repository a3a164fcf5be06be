#pragma once

#include "core/JXRequestFeedback.h"

#include <QStringList>

// Counts what the request manager would show instead of putting overlays on a window.
class DataTestFeedback final : public JXRequestFeedback
{
public:
    Handle showLoading() override
    {
        ++loadingShown;
        return ++next;
    }
    Handle showGif() override { return showLoading(); }
    void hideLoading(Handle) override { ++loadingHidden; }
    void showError(const QString &message) override { errors.append(message); }
    void clear() { *this = DataTestFeedback(); }

    int loadingShown = 0;
    int loadingHidden = 0;
    QStringList errors;
    Handle next = 0;
};
