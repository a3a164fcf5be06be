#pragma once

#include <QString>
#include <QtGlobal>

// What the request manager shows while and after a request runs. The default is the overlays of
// core/ui (HUDToast on the key window), which install themselves here when linked;
// tests install a recorder. An overlay is hidden by the handle its show returned, so
// a request never hides an overlay or toast that another call showed.
class JXRequestFeedback
{
public:
    using Handle = quint64; // 0: nothing shown

    virtual ~JXRequestFeedback() = default;
    virtual Handle showLoading() = 0; // spinner without text on the key window
    virtual Handle showGif() = 0;     // the picture overlay of the headerless roads
    virtual void hideLoading(Handle handle) = 0;
    virtual void showError(const QString &message) = 0;

    // The overlays core/ui installed; one that shows nothing until then.
    static JXRequestFeedback &hud();
    static void setHud(JXRequestFeedback *feedback);
};
