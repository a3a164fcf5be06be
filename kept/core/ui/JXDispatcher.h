#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class ViewController;

// Callback a handler may answer through; may be empty.
using JXDispatchBlock = std::function<void(const QVariantMap &result)>;

// A handler of "native://<host>?..." addresses, registered under its host.
class JXDispatchDelegate
{
public:
    virtual ~JXDispatchDelegate() = default;
    virtual void dispatch(const QMap<QString, QString> &parameters, const JXDispatchBlock &block,
                          ViewController *viewController) = 0;
};

// Routes in-app addresses to registered handlers. Only hosts present in the registry can be
// reached; everything else is dropped silently.
struct JXDispatcher final
{
    JXDispatcher() = delete;

    using Registry = QHash<QString, std::shared_ptr<JXDispatchDelegate>>;

    // Replaces the whole registry. Main thread only.
    static void registerDispatch(const Registry &registry);

    // Dispatch happens on a later turn of the main event loop, never inside the call.
    static void dispatch(const QString &address);
    static void dispatch(const QString &address, const JXDispatchBlock &block);
    static void dispatch(const QString &address, ViewController *viewController);
    static void dispatch(const QString &address, const JXDispatchBlock &block, ViewController *viewController);

    static bool isPrefixValid(const QString &text);
    static bool isNativePrefix(const QString &text);
    static bool isWebPrefix(const QString &text);

    // Pieces separated by runs of "&" and ";", each split at "=" into exactly a key and a value.
    // Both are percent-decoded strictly ("%" must start a two-digit hex escape, the bytes must be
    // UTF-8); a piece that does not decode, has no key or more than one "=" is skipped. A later key
    // replaces an earlier one. "+" stays "+".
    static QMap<QString, QString> dictionaryFromQuery(const QString &query);

    // The query exactly as written in the address (between "?" and "#"); QUrl would repair bad
    // escapes that the strict parser must see. Empty when the address is not a URL.
    static QString rawQuery(const QString &address);

    // Strict percent-decoding; false when the text is not a valid encoding.
    static bool percentDecode(QStringView text, QString *out);
};
