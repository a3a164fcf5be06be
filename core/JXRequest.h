#pragma once

#include "core/JXBaseNetworking.h"
#include "core/JXResponseModel.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One request to a service, described with named options and sent once:
//
//     DataClient::get(DataPaths::findPlanEntity)
//         .caller(this)
//         .slot(QStringLiteral("plan"))
//         .onAccepted([this](const QJsonObject &data) { show(PlanEntity(data)); })
//         .send();
//
// The caller is the object the answer is for (usually the screen): once it is destroyed nothing
// is called back and no toast is shown, so callbacks may capture `this`. Within one caller the
// newest request of a slot wins: the answer (or failure) of an older request of that slot is
// dropped, and so is one sent before a change the caller made to what the slot reads (`changes`).
// A change under the caller that none of its requests makes (another user identifier) drops the
// answers of everything it sent before (dropPendingAnswers).
// The loading overlay is hidden whatever happens to the answer. Callbacks always come later on
// the main thread, never inside send(). Call from the main thread.
class JXRequest final
{
public:
    using Callback = std::function<void(const JXResponseModel &)>;
    using Accepted = std::function<void(const QJsonObject &data)>;
    using Done = std::function<void(bool accepted)>;

    enum class Method { Get, Post, Upload };

    // GET with query parameters (30 s), POST with a form body (5 s), multipart POST of one file
    // (60 s), to a full address.
    static JXRequest get(const QString &url);
    static JXRequest post(const QString &url);
    static JXRequest upload(const QString &url, const JXUploadFile &file);

    JXRequest &parameters(const JXParameters &parameters);
    JXRequest &caller(QObject *caller);
    JXRequest &slot(const QString &name);
    // This request changes what the named slots of the caller read: their requests sent before it
    // (and before its success) are dropped.
    JXRequest &changes(const QStringList &names);
    // The spinner on the key window while the request runs (off by default).
    JXRequest &loadingOverlay(bool on = true);
    // The device, version and identity headers (on by default; the account service's own fields
    // are added to its requests either way).
    JXRequest &commonHeaders(bool on = true);
    // Nothing is shown for an answer with another code than 200. By default a GET shows its
    // message as an error toast, a POST and an upload show nothing.
    JXRequest &silent();
    // Overrides the road's time limit.
    JXRequest &timeout(int ms);

    // Every parsed answer, whatever its code.
    JXRequest &onAnswer(Callback callback);
    // An answer with code 200: its data, read once.
    JXRequest &onAccepted(Accepted callback);
    // An answer with another code (its message already shown unless silent).
    JXRequest &onRefused(Callback callback);
    // A transport failure: a record holding only the failure's code (see JXNetworkError).
    JXRequest &onFailure(Callback callback);
    // Once per request, whatever the outcome: true for an answer with code 200.
    JXRequest &onDone(Done callback);

    void send();

    // Every request the caller sent so far is out of date: its answer or failure is dropped (its
    // overlay still goes). Requests sent afterwards are not touched.
    static void dropPendingAnswers(QObject *caller);

private:
    JXRequest(Method method, const QString &url);

    Method m_method;
    QString m_url;
    JXParameters m_parameters;
    JXUploadFile m_file;
    QPointer<QObject> m_caller;
    bool m_hasCaller = false;
    QString m_slot;
    QStringList m_changes;
    bool m_overlay = false;
    bool m_commonHeaders = true;
    std::optional<bool> m_toast;
    int m_timeoutMs = 0;
    Callback m_answer;
    Accepted m_accepted;
    Callback m_refused;
    Callback m_failure;
    Done m_done;
};
