#pragma once

#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"

#include <QSet>
#include <QStringList>

// Records what the request manager would show instead of drawing overlays and toasts, and checks
// that it only hides what it showed. Made with Install::Yes it is the request manager's feedback
// while it lives.
class RecordingFeedback final : public JXRequestFeedback
{
public:
    enum class Install { No, Yes };

    explicit RecordingFeedback(Install install = Install::No) : m_installed(install == Install::Yes)
    {
        if (m_installed)
            JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(this);
    }
    ~RecordingFeedback() override
    {
        if (m_installed)
            JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(nullptr);
    }
    RecordingFeedback(const RecordingFeedback &) = delete;
    RecordingFeedback &operator=(const RecordingFeedback &) = delete;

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
        ++loadingHidden;
        if (!visible.remove(handle))
            ++strayHides;
    }
    void showError(const QString &message) override { errors.append(message); }

    void reset()
    {
        loadingShown = 0;
        loadingHidden = 0;
        strayHides = 0;
        visible.clear();
        errors.clear();
    }

    int loadingShown = 0;
    int loadingHidden = 0;
    int strayHides = 0;
    QSet<Handle> visible;
    QStringList errors;
    Handle next = 100;

private:
    bool m_installed = false;
};
