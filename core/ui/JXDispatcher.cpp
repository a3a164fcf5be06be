/*
 * Turns address texts into calls on registered handlers. The dispatch overloads meet in the one
 * that queues runDispatch on the application object; there the prefix is checked, the query is cut
 * out and split into parameters, and for native addresses the host picks the handler. The registry
 * is shared and read when the queued call runs, so what counts is the registration in force then,
 * not at the time of dispatch.
 */
#include "core/ui/JXDispatcher.h"

#include "platform/ui/ViewController.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringDecoder>
#include <QUrl>

namespace {

JXDispatcher::Registry &registry()
{
    static JXDispatcher::Registry instance;
    return instance;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

void runDispatch(const QString &address, const JXDispatchBlock &block, ViewController *viewController)
{
    if (!JXDispatcher::isPrefixValid(address))
        return;
    const QUrl url(address);
    QMap<QString, QString> parameters = JXDispatcher::dictionaryFromQuery(JXDispatcher::rawQuery(address));
    if (JXDispatcher::isNativePrefix(address)) {
        const QString host = url.host();
        if (host.isEmpty())
            return;
        // URL hosts come back lower-cased; registrations keep the case they were given.
        JXDispatcher::Registry::mapped_type handler = registry().value(host);
        for (auto it = registry().cbegin(); !handler && it != registry().cend(); ++it) {
            if (it.key().compare(host, Qt::CaseInsensitive) == 0) {
                handler = it.value();
                break;
            }
        }
        if (handler)
            handler->dispatch(parameters, block, viewController);
        return;
    }
    // Web addresses: nothing opens them yet; the parameters only learn the full address.
    if (viewController)
        parameters.insert(QStringLiteral("url"), address);
}

} // namespace

// Replaces the whole registry; earlier registrations missing from the new one are gone.
void JXDispatcher::registerDispatch(const Registry &newRegistry)
{
    registry() = newRegistry;
}

void JXDispatcher::dispatch(const QString &address)
{
    dispatch(address, JXDispatchBlock(), nullptr);
}

void JXDispatcher::dispatch(const QString &address, const JXDispatchBlock &block)
{
    dispatch(address, block, nullptr);
}

void JXDispatcher::dispatch(const QString &address, ViewController *viewController)
{
    dispatch(address, JXDispatchBlock(), viewController);
}

void JXDispatcher::dispatch(const QString &address, const JXDispatchBlock &block, ViewController *viewController)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The screen may be gone by the time the queued call runs.
    QPointer<ViewController> screen(viewController);
    // A screen that was null from the start is allowed; one that has died since cancels the call.
    // The guarded pointer alone cannot tell the two apart.
    const bool hadScreen = viewController != nullptr;
    QMetaObject::invokeMethod(
        app,
        [address, block, screen, hadScreen] {
            if (hadScreen && !screen)
                return;
            runDispatch(address, block, screen.data());
        },
        Qt::QueuedConnection);
}

bool JXDispatcher::isPrefixValid(const QString &text)
{
    return !text.isNull() && (isWebPrefix(text) || isNativePrefix(text));
}

bool JXDispatcher::isNativePrefix(const QString &text)
{
    return text.startsWith(QLatin1String("native://"), Qt::CaseSensitive);
}

bool JXDispatcher::isWebPrefix(const QString &text)
{
    for (const char *prefix : {"http://", "https://", "HTTP://", "HTTPS://"}) {
        if (text.startsWith(QLatin1String(prefix), Qt::CaseSensitive))
            return true;
    }
    return false;
}

QString JXDispatcher::rawQuery(const QString &address)
{
    if (!QUrl(address).isValid())
        return QString();
    const qsizetype question = address.indexOf(QLatin1Char('?'));
    if (question < 0)
        return QString();
    const qsizetype hash = address.indexOf(QLatin1Char('#'));
    if (hash >= 0 && hash < question)
        return QString();
    return address.mid(question + 1, hash < 0 ? -1 : hash - question - 1);
}

// Gathers bytes before decoding because one character may span several escapes, as in %E4%BD%A0. A
// cut-off or non-hex escape or invalid UTF-8 fails, and out is then left untouched. A plus sign
// stays a plus sign.
bool JXDispatcher::percentDecode(QStringView text, QString *out)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != QLatin1Char('%')) {
            ++i;
            continue;
        }
        bytes.append(text.mid(runStart, i - runStart).toUtf8());
        if (i + 2 >= text.size())
            return false;
        const int high = hexValue(text.at(i + 1));
        const int low = hexValue(text.at(i + 2));
        if (high < 0 || low < 0)
            return false;
        bytes.append(char(high * 16 + low));
        i += 3;
        runStart = i;
    }
    bytes.append(text.mid(runStart).toUtf8());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    *out = decoded;
    return true;
}

QMap<QString, QString> JXDispatcher::dictionaryFromQuery(const QString &query)
{
    QMap<QString, QString> result;
    if (query.isEmpty())
        return result;
    QString piece;
    // Keeps pieces with exactly one equals sign and a non-empty key; a bad piece is dropped
    // without losing the rest: a=1&b&c= gives a as 1 and c as empty.
    const auto takePiece = [&result](const QString &item) {
        if (item.isEmpty())
            return;
        const QStringList parts = item.split(QLatin1Char('='));
        if (parts.size() != 2)
            return;
        QString key;
        QString value;
        if (!percentDecode(parts.at(0), &key) || !percentDecode(parts.at(1), &value) || key.isEmpty())
            return;
        // A repeated key keeps its last value.
        result.insert(key, value);
    };
    for (const QChar c : query) {
        if (c == QLatin1Char('&') || c == QLatin1Char(';')) {
            takePiece(piece);
            piece.clear();
        } else {
            piece.append(c);
        }
    }
    // The last piece has no separator after it to trigger this in the loop.
    takePiece(piece);
    return result;
}
