/*
 * Shows the request layer's loading states and errors as overlays, handing out numbers instead of
 * pointers. Each handle maps to one overlay and is taken out of the map on hiding, so a second
 * hide with it does nothing.
 */
#include "core/ui/JXHUDRequestFeedback.h"

#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"
#include "core/ui/HUDToast.h"

#include <QApplication>

#include <QHash>

namespace {
class HUDRequestFeedback final : public JXRequestFeedback
{
public:
    Handle showLoading() override { return remember(HUDToast::showLoading()); }
    Handle showGif() override { return remember(HUDToast::showGif()); }
    void hideLoading(Handle handle) override
    {
        // HUDToast::hide ignores an overlay that is already gone.
        if (HUDView *hud = m_overlays.take(handle))
            HUDToast::hide(hud);
    }
    void showError(const QString &message) override { HUDToast::showError(message); }

private:
    Handle remember(HUDView *hud)
    {
        if (!hud)
            return 0;
        // Counting starts at 1, since 0 stands for no overlay.
        const Handle handle = ++m_next;
        m_overlays.insert(handle, hud);
        return handle;
    }

    QHash<Handle, HUDView *> m_overlays;
    Handle m_next = 0;
};
} // namespace

bool installRequestOverlays()
{
    // Static, so the object outlives this call, which hands out its address.
    static HUDRequestFeedback feedback;
    JXRequestFeedback::setHud(&feedback);
    JXNetworkingRequestManager::setWindowProvider([] { return QApplication::activeWindow(); });
    return true;
}
