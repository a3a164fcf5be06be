#include "core/JXRequest.h"

#include "core/JXKeychainUtils.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"

#include <QHash>

#include <memory>

namespace {
// The slots of one caller: how many requests (and changes) each has seen. Lives as a child of the
// caller, so it goes with it.
class SlotBook final : public QObject
{
public:
    explicit SlotBook(QObject *caller) : QObject(caller) { setObjectName(QStringLiteral("nomvara_requestSlots")); }

    static SlotBook *find(const QObject *caller)
    {
        return caller
                   ? caller->findChild<SlotBook *>(QStringLiteral("nomvara_requestSlots"), Qt::FindDirectChildrenOnly)
                   : nullptr;
    }
    static SlotBook *of(QObject *caller)
    {
        if (!caller)
            return nullptr;
        if (SlotBook *book = find(caller))
            return book;
        return new SlotBook(caller);
    }
    // How many times everything the caller sent was made out of date (0 without a book).
    static quint64 epochOf(const QObject *caller)
    {
        const SlotBook *book = find(caller);
        return book ? book->m_epoch : 0;
    }

    quint64 bump(const QString &slot) { return ++m_generations[slot]; }
    quint64 current(const QString &slot) const { return m_generations.value(slot); }
    void dropAll() { ++m_epoch; }

private:
    QHash<QString, quint64> m_generations;
    quint64 m_epoch = 0;
};

// Whether an answer may still reach its caller: the caller (if one was given) is alive, nothing it
// sent was dropped as a whole and no newer request or change of the request's slot came since it
// was sent.
struct Ticket
{
    QPointer<QObject> caller;
    bool hasCaller = false;
    quint64 epoch = 0;
    QPointer<SlotBook> book;
    QString slot;
    quint64 generation = 0;

    // The caller, when there is one, still lives.
    bool alive() const { return !(hasCaller && caller.isNull()); }

    bool current() const
    {
        if (!alive() || SlotBook::epochOf(caller) != epoch)
            return false;
        if (slot.isEmpty())
            return true;
        return book && book->current(slot) == generation;
    }
};

JXRequestFeedback &feedback()
{
    return JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->feedback();
}
} // namespace

JXRequest::JXRequest(Method method, const QString &url) : m_method(method), m_url(url) {}

JXRequest JXRequest::get(const QString &url)
{
    return JXRequest(Method::Get, url);
}

JXRequest JXRequest::post(const QString &url)
{
    return JXRequest(Method::Post, url);
}

JXRequest JXRequest::upload(const QString &url, const JXUploadFile &file)
{
    JXRequest request(Method::Upload, url);
    request.m_file = file;
    return request;
}

JXRequest &JXRequest::parameters(const JXParameters &parameters)
{
    m_parameters = parameters;
    return *this;
}

JXRequest &JXRequest::caller(QObject *caller)
{
    m_caller = caller;
    m_hasCaller = caller != nullptr;
    return *this;
}

JXRequest &JXRequest::slot(const QString &name)
{
    m_slot = name;
    return *this;
}

JXRequest &JXRequest::changes(const QStringList &names)
{
    m_changes = names;
    return *this;
}

JXRequest &JXRequest::loadingOverlay(bool on)
{
    m_overlay = on;
    return *this;
}

JXRequest &JXRequest::commonHeaders(bool on)
{
    m_commonHeaders = on;
    return *this;
}

JXRequest &JXRequest::silent()
{
    m_toast = false;
    return *this;
}

JXRequest &JXRequest::timeout(int ms)
{
    m_timeoutMs = ms;
    return *this;
}

JXRequest &JXRequest::onAnswer(Callback callback)
{
    m_answer = std::move(callback);
    return *this;
}

JXRequest &JXRequest::onAccepted(Accepted callback)
{
    m_accepted = std::move(callback);
    return *this;
}

JXRequest &JXRequest::onRefused(Callback callback)
{
    m_refused = std::move(callback);
    return *this;
}

JXRequest &JXRequest::onFailure(Callback callback)
{
    m_failure = std::move(callback);
    return *this;
}

JXRequest &JXRequest::onDone(Done callback)
{
    m_done = std::move(callback);
    return *this;
}

void JXRequest::dropPendingAnswers(QObject *caller)
{
    if (SlotBook *book = SlotBook::of(caller))
        book->dropAll();
}

void JXRequest::send()
{
    const JXRequestFeedback::Handle overlay = m_overlay ? feedback().showLoading() : 0;

    Ticket ticket;
    ticket.caller = m_caller;
    ticket.hasCaller = m_hasCaller;
    ticket.epoch = SlotBook::epochOf(m_caller);
    // Only a request that takes part in a slot leaves its book on the caller.
    SlotBook *book = m_slot.isEmpty() && m_changes.isEmpty() ? nullptr : SlotBook::of(m_caller);
    // A change makes every read of its slots that is already on its way out of date (this request
    // itself excepted, when it reads a slot it changes).
    const QStringList changes = book ? m_changes : QStringList();
    for (const QString &changed : changes)
        book->bump(changed);
    if (book && !m_slot.isEmpty()) {
        ticket.book = book;
        ticket.slot = m_slot;
        ticket.generation = book->bump(m_slot);
    }
    const QPointer<SlotBook> changeBook(book);

    const bool toast = m_toast.value_or(m_method == Method::Get);
    auto onAnswer = [overlay, ticket, toast, changes, changeBook, answer = m_answer, accepted = m_accepted,
                     refused = m_refused, done = m_done](const QJsonValue &value) {
        const JXResponseModel model = JXResponseModel::initWithDict(value);
        if (overlay)
            feedback().hideLoading(overlay);
        const bool current = ticket.current();
        // The change is in place now: reads sent while it was on its way may have seen the old state.
        if (model.isSuccess() && changeBook) {
            for (const QString &changed : changes)
                changeBook->bump(changed);
        }
        if (!current)
            return;
        if (toast && !model.isSuccess() && !model.msg.isEmpty())
            feedback().showError(model.msg);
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
    auto onFailure = [overlay, ticket, failure = m_failure, done = m_done](qint64 code, const QString &) {
        if (overlay)
            feedback().hideLoading(overlay);
        if (!ticket.current())
            return;
        if (failure) {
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
    auto go = [=] {
        switch (method) {
        case Method::Get:
            JXBaseNetworking::HEADERGET(url, parameters, JXNetworkingRequestManager::headersFor(url, commonHeaders),
                                        onAnswer, onFailure, timeoutMs);
            break;
        case Method::Post:
            JXBaseNetworking::HEADERPOST(url, parameters, JXNetworkingRequestManager::headersFor(url, commonHeaders),
                                         onAnswer, onFailure, timeoutMs);
            break;
        case Method::Upload:
            JXBaseNetworking::HEADERUPLOAD(url, JXNetworkingRequestManager::uploadHeaders(), file, onAnswer, onFailure,
                                           timeoutMs);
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
