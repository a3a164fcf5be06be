/*
 * Keeps a process-wide table from owner to scope. A scope enters itself when constructed and
 * leaves when destroyed, and of() looks there before it attaches a new one.
 */
#include "core/RequestScope.h"

#include <QHash>
#include <QObject>

namespace {
QHash<const QObject *, RequestScope *> &scopes()
{
    static QHash<const QObject *, RequestScope *> table;
    return table;
}

// The scope of an object that has none of its own; destroyed with it as its child.
class AttachedScope final : public QObject
{
public:
    explicit AttachedScope(QObject *owner) : QObject(owner), m_scope(owner, RequestScope::Identifier::Ignore) {}
    RequestScope *scope() { return &m_scope; }

private:
    RequestScope m_scope;
};
} // namespace

RequestScope::RequestScope(QObject *owner, Identifier identifier) : m_owner(owner), m_identifier(identifier)
{
    if (m_owner)
        scopes().insert(m_owner, this);
}

RequestScope::~RequestScope()
{
    // A later scope for the same owner replaces the entry, and this one must not remove it. The
    // owner serves only as a key, since an attached scope dies while its owner is being destroyed.
    if (m_owner && scopes().value(m_owner) == this)
        scopes().remove(m_owner);
}

RequestScope *RequestScope::of(QObject *owner)
{
    if (!owner)
        return nullptr;
    if (RequestScope *scope = scopes().value(owner))
        return scope;
    // The owner deletes it as its child, and its scope has entered itself in the table, so the
    // next call finds it.
    return (new AttachedScope(owner))->scope();
}

bool RequestScope::isBusy(RequestSlot key) const
{
    return m_state->busy.contains(key.text());
}

void RequestScope::dropPendingAnswers()
{
    ++m_state->epoch;
    m_state->busy.clear();
}
