/*
 * Routes an address to the handler registered for its host. Each dispatch() overload ends in the
 * one with three arguments, which queues the work on the application object's thread. There
 * runDispatch() checks the prefix, takes the query with rawQuery(), turns it into parameters with
 * dictionaryFromQuery() and looks up the handler. The registry is read only at that point, so
 * handlers must be registered by the time the queued call runs, not by the time of dispatch().
 */
#include "kept/core/ui/JXDispatcher.h"

#include "platform/ui/ViewController.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringDecoder>
#include <QStringList>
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

// The host as the address writes it: QUrl gives it lower-cased, and a handler registered under
// the exact spelling comes first. The URL's own host when the written one cannot be picked out.
QString writtenHost(const QString &address, const QString &urlHost)
{
    QStringView authority = QStringView(address).mid(qsizetype(sizeof("native://") - 1));
    for (const QChar end : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = authority.indexOf(end);
        if (at >= 0)
            authority = authority.left(at);
    }
    // The user part goes before the port, since it may hold a colon too: in "a:b@Shop" the port
    // cut would otherwise leave just "a".
    const qsizetype user = authority.lastIndexOf(QLatin1Char('@'));
    if (user >= 0)
        authority = authority.mid(user + 1);
    const qsizetype port = authority.lastIndexOf(QLatin1Char(':'));
    if (port >= 0)
        authority = authority.left(port);
    const QString written = authority.toString();
    return written.compare(urlHost, Qt::CaseInsensitive) == 0 ? written : urlHost;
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
        JXDispatcher::Registry::mapped_type handler = registry().value(writtenHost(address, host));
        if (!handler)
            handler = registry().value(host);
        if (!handler) {
            // Any other case; the first in key order, so the choice does not vary between runs.
            QStringList keys = registry().keys();
            keys.sort();
            for (const QString &key : std::as_const(keys)) {
                if (key.compare(host, Qt::CaseInsensitive) == 0) {
                    handler = registry().value(key);
                    break;
                }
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

// Replaces the whole registry; handlers absent from the new one are gone.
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
    // Tells a screen that has since been destroyed, where the call is dropped, from none given at
    // all, where it goes ahead with null.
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

// Gathers bytes first and decodes them together, as one character may span several escapes:
// "%E4%BD%A0" is three bytes but a single character. A cut-off or non-hex escape, or bytes that
// are not UTF-8, gives false and leaves *out untouched. A plus sign stays a plus sign.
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
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    *out = decoded;
    return true;
}

// Splits at & and ; first and decodes afterwards, so an escaped & stays inside its value:
// "a=1;b=x%26y" gives a = "1" and b = "x&y". Pieces without exactly one equals sign, with an empty
// key or with a bad escape are skipped, while "e=" is kept with an empty value. A repeated key
// takes the later value.
QMap<QString, QString> JXDispatcher::dictionaryFromQuery(const QString &query)
{
    QMap<QString, QString> result;
    if (query.isEmpty())
        return result;
    QString piece;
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
    // The last piece has no separator behind it, so the loop has not taken it yet.
    takePiece(piece);
    return result;
}
