#pragma once

#include "core/JXBaseNetworking.h"
#include "core/JXResponseModel.h"
#include "core/RequestScope.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>

class ServiceClient;

// One request to a service, described with named options and sent once:
//
//     DataClient::get(DataPaths::findPlanEntity)
//         .caller(this)
//         .slot(HomeApi::planSlot)
//         .onAccepted([this](const QJsonObject &data) { show(PlanEntity(data)); })
//         .send();
//
// A request starts from the client of its service (core/ServiceClients.h), which gives it its
// headers and its feedback. It can be moved but not copied, and one built but never sent is a
// compile-time warning.
//
// The caller is the object the answer is for (usually the screen): once it is destroyed nothing
// is called back and no toast is shown, so callbacks may capture `this`. What else decides whether
// an answer still reaches it is the caller's RequestScope (core/RequestScope.h): slots, changes,
// one-at-a-time keys, the user identifier it was sent under, answers dropped as a whole.
// The loading overlay is hidden whatever happens to the answer. Callbacks always come later on
// the main thread, never inside send(). Call from the main thread.
class [[nodiscard]] JXRequest final
{
public:
    using Callback = std::function<void(const JXResponseModel &)>;
    using Accepted = std::function<void(const QJsonObject &data)>;
    using Done = std::function<void(bool accepted)>;

    enum class Method { Get, Post, Upload };

    // GET with query parameters (30 s), POST with a form body (5 s), multipart POST of one file
    // (60 s), to a full address outside the two services' clients: the common headers only.
    static JXRequest get(const QString &url);
    static JXRequest post(const QString &url);
    static JXRequest upload(const QString &url, const JXUploadFile &file);

    // Each option has two forms: on a request held in a variable it returns that request; on the
    // request a client just made it passes the request on, and dropping it there (never sending
    // it) is a compile-time warning.
    JXRequest(JXRequest &&) = default;
    JXRequest &operator=(JXRequest &&) = default;
    JXRequest(const JXRequest &) = delete;
    JXRequest &operator=(const JXRequest &) = delete;

    JXRequest &parameters(const JXParameters &parameters) &;
    [[nodiscard]] JXRequest &&parameters(const JXParameters &parameters) &&
    {
        return std::move(this->parameters(parameters));
    }
    JXRequest &caller(QObject *caller) &;
    [[nodiscard]] JXRequest &&caller(QObject *caller) && { return std::move(this->caller(caller)); }
    JXRequest &slot(RequestSlot slot) &;
    [[nodiscard]] JXRequest &&slot(RequestSlot slot) && { return std::move(this->slot(slot)); }
    JXRequest &slot(const QString &name) &;
    [[nodiscard]] JXRequest &&slot(const QString &name) && { return std::move(this->slot(name)); }
    // This request changes what the named slots of the caller read: their requests sent before it
    // (and before its success) are dropped.
    JXRequest &changes(std::initializer_list<RequestSlot> changed) &;
    [[nodiscard]] JXRequest &&changes(std::initializer_list<RequestSlot> changed) &&
    {
        return std::move(this->changes(changed));
    }
    JXRequest &changes(const QStringList &names) &;
    [[nodiscard]] JXRequest &&changes(const QStringList &names) && { return std::move(this->changes(names)); }
    // One change at a time: while a request of the caller with this key runs, this one is not
    // sent at all (no callback, no overlay). The key is free again once the answer or failure
    // came, before its callbacks run (so they may send the next one).
    JXRequest &oneAtATime(RequestSlot key) &;
    [[nodiscard]] JXRequest &&oneAtATime(RequestSlot key) && { return std::move(this->oneAtATime(key)); }
    // The outcome of a change that failed on its way is unknown: a timeout or a connection lost
    // may come after the service made the change. For such a failure (outcomeUnknown) `askAgain`
    // runs in place of onFailure, to ask the service what it now holds; a failure that shows the
    // request never got there, or an error status, still goes to onFailure.
    JXRequest &whenOutcomeUnknown(std::function<void()> askAgain) &;
    [[nodiscard]] JXRequest &&whenOutcomeUnknown(std::function<void()> askAgain) &&
    {
        return std::move(this->whenOutcomeUnknown(askAgain));
    }
    // The spinner on the key window while the request runs (off by default).
    JXRequest &loadingOverlay(bool on = true) &;
    [[nodiscard]] JXRequest &&loadingOverlay(bool on = true) && { return std::move(this->loadingOverlay(on)); }
    // The device, version and identity headers (on by default; the account service's own fields
    // are added to its requests either way).
    JXRequest &commonHeaders(bool on = true) &;
    [[nodiscard]] JXRequest &&commonHeaders(bool on = true) && { return std::move(this->commonHeaders(on)); }
    // Nothing is shown for an answer with another code than 200. By default a GET shows its
    // message as an error toast, a POST and an upload show nothing.
    JXRequest &silent() &;
    [[nodiscard]] JXRequest &&silent() && { return std::move(this->silent()); }
    // Overrides the road's time limit.
    JXRequest &timeout(int ms) &;
    [[nodiscard]] JXRequest &&timeout(int ms) && { return std::move(this->timeout(ms)); }

    // Every parsed answer, whatever its code.
    JXRequest &onAnswer(Callback callback) &;
    [[nodiscard]] JXRequest &&onAnswer(Callback callback) && { return std::move(this->onAnswer(callback)); }
    // An answer with code 200: its data, read once.
    JXRequest &onAccepted(Accepted callback) &;
    [[nodiscard]] JXRequest &&onAccepted(Accepted callback) && { return std::move(this->onAccepted(callback)); }
    // An answer with another code (its message already shown unless silent).
    JXRequest &onRefused(Callback callback) &;
    [[nodiscard]] JXRequest &&onRefused(Callback callback) && { return std::move(this->onRefused(callback)); }
    // A transport failure: a record holding only the failure's code (see JXNetworkError).
    JXRequest &onFailure(Callback callback) &;
    [[nodiscard]] JXRequest &&onFailure(Callback callback) && { return std::move(this->onFailure(callback)); }
    // A read that brought nothing (a refusal or a transport failure): `said` is true when the
    // service's own message was already shown. Sets onRefused and onFailure.
    JXRequest &onNothingRead(std::function<void(bool said)> callback) &;
    [[nodiscard]] JXRequest &&onNothingRead(std::function<void(bool said)> callback) &&
    {
        return std::move(this->onNothingRead(std::move(callback)));
    }
    // Once per request, whatever the outcome: true for an answer with code 200.
    JXRequest &onDone(Done callback) &;
    [[nodiscard]] JXRequest &&onDone(Done callback) && { return std::move(this->onDone(callback)); }

    void send();

    // Every request the caller sent so far is out of date (RequestScope::dropPendingAnswers).
    static void dropPendingAnswers(QObject *caller);
    // Whether a failure with this code may come after the service acted on the request.
    static bool outcomeUnknown(qint64 failureCode);

private:
    friend class ServiceClient;
    // The old entry points, which pick the client from the address they are given.
    friend class JXNetworkingRequestManager;
    JXRequest(Method method, const ServiceClient *client, const QString &url);

    Method m_method;
    const ServiceClient *m_client = nullptr;
    QString m_url;
    JXParameters m_parameters;
    JXUploadFile m_file;
    QPointer<QObject> m_caller;
    bool m_hasCaller = false;
    QString m_slot;
    QStringList m_changes;
    QString m_oneAtATime;
    std::function<void()> m_askAgain;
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
