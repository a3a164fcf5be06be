/*
 * Sends requests through JXBaseNetworking and wraps the callers' callbacks with overlay, toast and
 * lifetime handling. GET and POST show the overlay first, then give its handle to both an answer
 * handler and a failure handler, so whichever runs hides it. Each handler then asks the Guard
 * whether the caller still exists before it calls back. Uploads use the Guard but no overlay, and
 * downloads pass straight through.
 */
#include "kept/core/JXHeaderlessRoads.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXRequestFeedback.h"

#include <QJsonObject>
#include <QPointer>

namespace {
using Callback = JXHeaderlessRoads::Callback;

JXRequestFeedback &feedback()
{
    return JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->feedback();
}

// Whether the context (if any) is still there.
struct Guard
{
    // A QPointer is null both for a destroyed object and for one never given. The flag keeps the
    // two apart: without a context alive() stays true, with one it turns false on destruction.
    explicit Guard(QObject *context) : object(context), guarded(context != nullptr) {}
    bool alive() const { return !guarded || !object.isNull(); }
    QPointer<QObject> object;
    bool guarded;
};

// A parsed answer: hide this call's own overlay, then (while the caller is still there) show the
// message of a refused answer and hand over the record.
auto answerHandler(JXRequestFeedback::Handle overlay, Guard guard, Callback success)
{
    return [overlay, guard, success = std::move(success)](const QJsonValue &value) {
        const JXResponseModel model = JXResponseModel::initWithDict(value);
        // This comes before the guard check, otherwise the overlay would stay on screen when the
        // caller is destroyed early.
        if (overlay)
            feedback().hideLoading(overlay);
        if (!guard.alive())
            return;
        // The toast does not replace the callback: a refused answer with a message shows it and
        // still reaches success, which must check the code itself.
        if (model.code != 200 && !model.msg.isEmpty())
            feedback().showError(model.msg);
        if (success)
            success(model);
    };
}

// A transport failure: hide this call's own overlay, then hand a caller that is still there a
// record holding only the failure's code.
auto failureHandler(JXRequestFeedback::Handle overlay, Guard guard, Callback failure)
{
    return [overlay, guard, failure = std::move(failure)](qint64 code, const QString &) {
        if (overlay)
            feedback().hideLoading(overlay);
        if (!guard.alive() || !failure)
            return;
        // The transport's error text is dropped; the caller can only tell failures apart by code.
        JXResponseModel model;
        model.code = code;
        failure(model);
    };
}
} // namespace

void JXHeaderlessRoads::GET(const QString &url, bool loading, const JXParameters &parameters, QObject *context,
                            Callback success, std::function<void(const QJsonValue &)> rawSuccess, Callback failure)
{
    const JXRequestFeedback::Handle overlay = loading ? feedback().showGif() : 0;
    const Guard guard(context);
    std::function<void(const QJsonValue &)> onAnswer = answerHandler(overlay, guard, std::move(success));
    // The outside place-suggestion service answers in its own shape: hand it over as parsed.
    if (url.contains(QLatin1String("/place_abroad/v1/suggestion"))) {
        // Replaces the handler built above, so for this service success is never called and only
        // rawSuccess gets the answer. Transport failures still go to failure.
        onAnswer = [overlay, guard, rawSuccess](const QJsonValue &value) {
            if (overlay)
                feedback().hideLoading(overlay);
            if (guard.alive() && rawSuccess)
                rawSuccess(value);
        };
    }
    JXBaseNetworking::GET(url, JXNetworkingRequestManager::publicParameters(parameters), std::move(onAnswer),
                          failureHandler(overlay, guard, std::move(failure)));
}

void JXHeaderlessRoads::POST(const QString &url, bool loading, const JXParameters &parameters, QObject *context,
                             Callback success, Callback failure)
{
    const JXRequestFeedback::Handle overlay = loading ? feedback().showGif() : 0;
    const Guard guard(context);
    JXBaseNetworking::POST(url, JXNetworkingRequestManager::publicParameters(parameters),
                           answerHandler(overlay, guard, std::move(success)),
                           failureHandler(overlay, guard, std::move(failure)));
}

void JXHeaderlessRoads::uploadFile(const QString &url, const QByteArray &fileData, const JXParameters &parameters,
                                   QObject *context, Callback success, Callback failure)
{
    const Guard guard(context);
    // The parameters go out as given, without the publicParameters() step that GET and POST apply.
    JXBaseNetworking::upload(
        url, fileData, parameters,
        [guard, success](const QJsonValue &value) {
            if (!guard.alive())
                return;
            const QJsonValue code = value.toObject().value(QLatin1String("code"));
            // An answer that is not an object also ends here, since toObject() then yields an
            // empty object without a code. Neither success nor failure hears of it, so a caller
            // must not wait for one of them to end its own busy state.
            if (code.isNull() || code.isUndefined())
                return;
            const qint64 number = numberFromValue(code).longLongValue();
            if (number == -2 || number == -3)
                return;
            // Other codes, 200 or not, reach success.
            if (success)
                success(JXResponseModel::initWithDict(value));
        },
        failureHandler(0, guard, std::move(failure)));
}

// There is no context here, so the completion runs even if its caller is gone; it must guard
// whatever it captures.
void JXHeaderlessRoads::download(const QString &url, std::function<void(const QString &, qint64)> completionHandler)
{
    JXBaseNetworking::download(url, std::move(completionHandler));
}
