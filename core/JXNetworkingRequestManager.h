#pragma once

#include "core/JXBaseNetworking.h"
#include "core/JXResponseModel.h"

#include <QObject>
#include <QVariantMap>

#include <functional>

class JXRequestFeedback;
class ServiceClient;
class QWidget;

// The entry points of the request road by their long-standing names, and the overlays every request
// shows through. New code describes a request with JXRequest through the client of its service
// (DataClient, AccountClient); JKGet, JKPOST and JKUpload, which nothing in the app calls, take a
// full address and pick the client whose base address starts it. Call from the main thread.
//
// `context` is the object the answer is for (usually the screen): when it is destroyed before the
// answer arrives, the callbacks and the error toast are dropped (the overlay is still hidden).
// Pass null for a request whose answer matters whatever happens to the caller.
class JXNetworkingRequestManager final
{
public:
    using Callback = std::function<void(const JXResponseModel &)>;

    static JXNetworkingRequestManager *sharedJXNetworkingRequestManager();

    // Query parameters; 30 s. A parsed answer goes to success whatever its code; a code other than
    // 200 with a message shows the message as an error toast. Transport failures go to failure with
    // a JXNetworkError code. `header` is ignored.
    void JKGet(const QString &url, const QVariantMap &header, bool loading, bool stsyemHeader,
               const JXParameters &parameters, QObject *context, Callback success, Callback failure);
    // Form body; 5 s; never shows a toast.
    void JKPOST(const QString &url, const QVariantMap &header, bool loading, bool stsyemHeader,
                const JXParameters &parameters, QObject *context, Callback success, Callback failure);

    // The record photo road: a multipart POST of one file carrying only `CustomOnlyKey`,
    // `appVersion` and `uid`, over the base layer's checks. A parsed answer goes to success whatever
    // its code; no overlay, no toast.
    void JKUpload(const QString &url, const JXUploadFile &file, QObject *context, Callback success, Callback failure);
    static JXHeaders uploadHeaders();
    static JXParameters publicParameters(const JXParameters &parameters) { return parameters; }

    // The header set the old entry points send to `url`, in sending order.
    static JXHeaders headersFor(const QString &url, bool stsyemHeader);
    // The client of the service whose base address starts `url` (the data service otherwise).
    static const ServiceClient &clientFor(const QString &url);
    // True when `url` is on the account service (its base address followed by a path, query or end).
    static bool isAccountServiceUrl(const QString &url);

    // The application's active window, read each time from core/ui (which installs the
    // provider with its overlays); null without one. Setting it has no effect.
    QWidget *window() const;
    void setWindow(QWidget *) {}
    static void setWindowProvider(std::function<QWidget *()> provider);

    // Tests install a recorder; null restores the HUD overlays.
    void setFeedback(JXRequestFeedback *feedback);
    JXRequestFeedback &feedback() const;

private:
    JXNetworkingRequestManager() = default;

    JXRequestFeedback *m_feedback = nullptr;
};
