#pragma once

#include "core/JXBaseNetworking.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/JXResponseModel.h"

#include <QJsonValue>
#include <QObject>

#include <functional>

// The request roads without the common headers, with the picture overlay (new code describes a
// request with JXRequest). They show their overlays and toasts through the request manager's
// feedback, as every request does. Call from the main thread.
//
// `context` is the object the answer is for: when it is destroyed before the answer arrives, the
// callbacks and the error toast are dropped (the overlay is still hidden). Null: the answer
// matters whatever happens to the caller.
class JXHeaderlessRoads final
{
public:
    using Callback = JXNetworkingRequestManager::Callback;

    JXHeaderlessRoads() = delete;

    // Query parameters; 30 s. A parsed answer goes to success whatever its code; a code other than
    // 200 with a message shows the message as an error toast. The outside place-suggestion service
    // answers in its own shape: its answer goes to rawSuccess as parsed, without a toast.
    static void GET(const QString &url, bool loading, const JXParameters &parameters, QObject *context,
                    Callback success, std::function<void(const QJsonValue &)> rawSuccess, Callback failure);
    // Form body; the transport's own timeout. Answers and toasts as GET.
    static void POST(const QString &url, bool loading, const JXParameters &parameters, QObject *context,
                     Callback success, Callback failure);
    // Multipart upload without an overlay or a toast; an answer whose code is null, -2 or -3 calls
    // nothing.
    static void uploadFile(const QString &url, const QByteArray &fileData, const JXParameters &parameters,
                           QObject *context, Callback success, Callback failure);
    // Into the caches folder under the server's name; the completion gets the path or a failure code.
    static void download(const QString &url,
                         std::function<void(const QString &filePath, qint64 errorCode)> completionHandler);
};
