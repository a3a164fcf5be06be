#include "core/JXRequest.h"

#include "core/JXKeychainUtils.h"
#include "core/JXNetworkError.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"
#include "core/ServiceClients.h"
#include "core/UserIdentity.h"

#include <QHash>

#include <memory>

namespace {
// Whether an answer may still reach its caller: the caller (if one was given) is alive, nothing it
// sent was dropped as a whole, no newer request or change of the request's slot came since it was
// sent, and (for a screen) the user identifier it was sent under is still the stored one.
struct Ticket
{
    QPointer<QObject> caller;
    bool hasCaller = false;
    std::weak_ptr<RequestScope::State> scope;
    quint64 epoch = 0;
    QString slot;
    quint64 generation = 0;
    bool checkIdentifier = false;
    QString uid;

    // The caller, when there is one, still lives.
    bool alive() const { return !(hasCaller && caller.isNull()); }

    bool current() const
    {
        if (!alive())
            return false;
        if (!hasCaller)
            return true;
        const std::shared_ptr<RequestScope::State> state = scope.lock();
        if (!state || state->epoch != epoch)
            return false;
        // An answer asked for one user is never shown to another; one asked before any identifier
        // was stored is left to the screen, which asks again when the identifier arrives.
        if (checkIdentifier && !uid.isEmpty() && UserIdentity::uid() != uid)
            return false;
        return slot.isEmpty() || state->generations.value(slot) == generation;
    }
};

JXRequestFeedback &feedback()
{
    return JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->feedback();
}
} // namespace

JXRequest::JXRequest(Method method, const ServiceClient *client, const QString &url)
    : m_method(method), m_client(client), m_url(url)
{
}

JXRequest JXRequest::get(const QString &url)
{
    return JXRequest(Method::Get, nullptr, url);
}

JXRequest JXRequest::post(const QString &url)
{
    return JXRequest(Method::Post, nullptr, url);
}

JXRequest JXRequest::upload(const QString &url, const JXUploadFile &file)
{
    JXRequest request(Method::Upload, nullptr, url);
    request.m_file = file;
    return request;
}

JXRequest &JXRequest::parameters(const JXParameters &parameters) &
{
    m_parameters = parameters;
    return *this;
}

JXRequest &JXRequest::caller(QObject *caller) &
{
    m_caller = caller;
    m_hasCaller = caller != nullptr;
    return *this;
}

JXRequest &JXRequest::slot(RequestSlot slot) &
{
    m_slot = slot.text();
    return *this;
}

JXRequest &JXRequest::slot(const QString &name) &
{
    m_slot = name;
    return *this;
}

JXRequest &JXRequest::changes(std::initializer_list<RequestSlot> changed) &
{
    m_changes.clear();
    for (const RequestSlot &slot : changed)
        m_changes << slot.text();
    return *this;
}

JXRequest &JXRequest::changes(const QStringList &names) &
{
    m_changes = names;
    return *this;
}

JXRequest &JXRequest::oneAtATime(RequestSlot key) &
{
    m_oneAtATime = key.text();
    return *this;
}

JXRequest &JXRequest::whenOutcomeUnknown(std::function<void()> askAgain) &
{
    m_askAgain = std::move(askAgain);
    return *this;
}

JXRequest &JXRequest::loadingOverlay(bool on) &
{
    m_overlay = on;
    return *this;
}

JXRequest &JXRequest::commonHeaders(bool on) &
{
    m_commonHeaders = on;
    return *this;
}

JXRequest &JXRequest::silent() &
{
    m_toast = false;
    return *this;
}

JXRequest &JXRequest::timeout(int ms) &
{
    m_timeoutMs = ms;
    return *this;
}

JXRequest &JXRequest::onAnswer(Callback callback) &
{
    m_answer = std::move(callback);
    return *this;
}

JXRequest &JXRequest::onAccepted(Accepted callback) &
{
    m_accepted = std::move(callback);
    return *this;
}

JXRequest &JXRequest::onRefused(Callback callback) &
{
    m_refused = std::move(callback);
    return *this;
}

JXRequest &JXRequest::onFailure(Callback callback) &
{
    m_failure = std::move(callback);
    return *this;
}

JXRequest &JXRequest::onNothingRead(std::function<void(bool said)> callback) &
{
    if (!callback)
        return *this;
    m_refused = [callback](const JXResponseModel &reply) { callback(!reply.msg.isEmpty()); };
    m_failure = [callback](const JXResponseModel &) { callback(false); };
    return *this;
}

JXRequest &JXRequest::onDone(Done callback) &
{
    m_done = std::move(callback);
    return *this;
}

void JXRequest::dropPendingAnswers(QObject *caller)
{
    if (RequestScope *scope = RequestScope::of(caller))
        scope->dropPendingAnswers();
}

bool JXRequest::outcomeUnknown(qint64 failureCode)
{
    switch (failureCode) {
    // The request may have reached the service, which may have acted on it before the answer was
    // lost: no answer in time, the connection dropped, an answer cut off for its size.
    case JXNetworkError::TimedOut:
    case JXNetworkError::NetworkConnectionLost:
    case JXNetworkError::Cancelled:
    case JXNetworkError::DataLengthExceedsMaximum:
    case JXNetworkError::Unknown:
        return true;
    // Never sent or never connected, or the service's side answered with an error status or with
    // something that is not a reply.
    default:
        return false;
    }
}

void JXRequest::send()
{
    // A caller gone before sending hears nothing (its ticket is not alive), but the request goes out.
    RequestScope *scope = m_hasCaller ? RequestScope::of(m_caller) : nullptr;
    // A second change of the same kind while the first is on its way is not made.
    quint64 busyTicket = 0;
    if (scope && !m_oneAtATime.isEmpty()) {
        RequestScope::State &state = scope->mutableState();
        if (state.busy.contains(m_oneAtATime))
            return;
        busyTicket = ++state.nextBusy;
        state.busy.insert(m_oneAtATime, busyTicket);
    }
    JXRequestFeedback &shown = m_client ? m_client->feedback() : feedback();
    const JXRequestFeedback::Handle overlay = m_overlay ? shown.showLoading() : 0;

    Ticket ticket;
    ticket.caller = m_caller;
    ticket.hasCaller = m_hasCaller;
    if (scope) {
        ticket.scope = scope->state();
        ticket.epoch = scope->mutableState().epoch;
        ticket.checkIdentifier = scope->checksIdentifier();
        ticket.uid = UserIdentity::uid();
        RequestScope::State &state = scope->mutableState();
        // A change makes every read of its slots that is already on its way out of date (this
        // request itself excepted, when it reads a slot it changes).
        for (const QString &changed : std::as_const(m_changes))
            ++state.generations[changed];
        if (!m_slot.isEmpty()) {
            ticket.slot = m_slot;
            ticket.generation = ++state.generations[m_slot];
        }
    }
    const QStringList changes = scope ? m_changes : QStringList();
    const std::weak_ptr<RequestScope::State> changeScope = ticket.scope;
    // The key is free again once this request ended, unless the scope let everything go since.
    const QString busyKey = m_oneAtATime;
    auto release = [changeScope, busyKey, busyTicket] {
        if (busyTicket == 0)
            return;
        if (const auto state = changeScope.lock(); state && state->busy.value(busyKey) == busyTicket)
            state->busy.remove(busyKey);
    };

    const bool toast = m_toast.value_or(m_method == Method::Get);
    JXRequestFeedback *feedbackOf = &shown;
    auto onAnswer = [overlay, ticket, toast, changes, changeScope, release, feedbackOf, answer = m_answer,
                     accepted = m_accepted, refused = m_refused, done = m_done](const QJsonValue &value) {
        const JXResponseModel model = JXResponseModel::initWithDict(value);
        if (overlay)
            feedbackOf->hideLoading(overlay);
        release();
        const bool current = ticket.current();
        // The change is in place now: reads sent while it was on its way may have seen the old state.
        if (model.isSuccess()) {
            if (const auto state = changeScope.lock()) {
                for (const QString &changed : changes)
                    ++state->generations[changed];
            }
        }
        if (!current)
            return;
        if (toast && !model.isSuccess() && !model.msg.isEmpty())
            feedbackOf->showError(model.msg);
        // Each callback may end the caller (a page closing itself): the next one runs only while
        // the request is still for a living caller.
        if (answer)
            answer(model);
        if (model.isSuccess() && accepted && ticket.alive())
            accepted(model.data);
        if (!model.isSuccess() && refused && ticket.alive())
            refused(model);
        if (done && ticket.alive())
            done(model.isSuccess());
    };
    auto onFailure = [overlay, ticket, release, feedbackOf, failure = m_failure, askAgain = m_askAgain,
                      done = m_done](qint64 code, const QString &) {
        if (overlay)
            feedbackOf->hideLoading(overlay);
        release();
        if (!ticket.current())
            return;
        if (askAgain && outcomeUnknown(code)) {
            askAgain();
        } else if (failure) {
            JXResponseModel model;
            model.code = code;
            failure(model);
        }
        if (done && ticket.alive())
            done(false);
    };

    const Method method = m_method;
    const QString url = m_url;
    const JXParameters parameters = m_parameters;
    const JXUploadFile file = m_file;
    const bool commonHeaders = m_commonHeaders;
    const int timeoutMs = m_timeoutMs;
    // A request made without a client carries the common headers only: its headers are never
    // guessed from its address.
    const ServiceClient &client = m_client ? *m_client : ServiceClient::data();
    auto go = [=, &client] {
        const auto headers = [&] { return client.headers(commonHeaders); };
        switch (method) {
        case Method::Get:
            JXBaseNetworking::HEADERGET(url, parameters, headers(), onAnswer, onFailure, timeoutMs);
            break;
        case Method::Post:
            JXBaseNetworking::HEADERPOST(url, parameters, headers(), onAnswer, onFailure, timeoutMs);
            break;
        case Method::Upload:
            JXBaseNetworking::HEADERUPLOAD(url, client.uploadHeaders(), file, onAnswer, onFailure, timeoutMs);
            break;
        }
    };
    // The device identifier is settled off the interface's thread: a request that carries it
    // waits for it instead of the interface waiting for the keychain.
    const bool needsDevice = method == Method::Upload || commonHeaders;
    if (needsDevice && !JXKeychainUtils::isReady())
        JXKeychainUtils::whenReady(nullptr, [go](const QString &) { go(); });
    else
        go();
}
