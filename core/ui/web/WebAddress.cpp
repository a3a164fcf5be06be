#include "core/ui/web/WebAddress.h"

#include "core/AppSettings.h"
#include "core/JXBaseNetworking.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The characters a URL query may hold as they are.
bool isQueryAllowed(char16_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case ':':
    case '@':
    case '/':
    case '?':
        return true;
    default:
        return false;
    }
}

// https, or plain http to this machine only: a page over plain http elsewhere could be read or
// changed on its way, and it is handed the user identifier.
bool isWebScheme(const QUrl &url)
{
    return JXBaseNetworking::isAllowedUrl(url);
}

} // namespace

QString WebAddress::userAgreementUrl()
{
    return AppSettings::agreementUrl() + QStringLiteral("/web/#/p/88d7dee5c882d0b79e04fee757ffcdb0");
}

QString WebAddress::privacyPolicyUrl()
{
    return AppSettings::agreementUrl() + QStringLiteral("/web/#/p/3f516ef82a89fa0320b6873ed501489e");
}

QString WebAddress::termsPrivacyUrl()
{
    return AppSettings::agreement2Url() + QStringLiteral("/api/agreement/privacy");
}

QString WebAddress::termsServiceUrl()
{
    return AppSettings::agreement2Url() + QStringLiteral("/api/agreement/agreement");
}

QString WebAddress::reencode(const QString &address)
{
    QString result;
    result.reserve(address.size());
    for (qsizetype i = 0; i < address.size(); ++i) {
        const QChar c = address.at(i);
        if (c == QLatin1Char('%') && i + 2 < address.size() && isHex(address.at(i + 1)) && isHex(address.at(i + 2))) {
            result += address.mid(i, 3);
            i += 2;
            continue;
        }
        if (isQueryAllowed(c.unicode())) {
            result += c;
            continue;
        }
        // A surrogate pair is one character.
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < address.size() && address.at(i + 1).isLowSurrogate())
            length = 2;
        const QByteArray utf8 = address.mid(i, length).toUtf8();
        for (const char byte : utf8)
            result += QStringLiteral("%%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
        i += length - 1;
    }
    return result;
}

QUrl WebAddress::loadableUrl(const QString &address)
{
    if (address == userAgreementUrl() || address == privacyPolicyUrl()) {
        const QUrl url(address);
        return isWebScheme(url) ? url : QUrl();
    }
    const QUrl url = QUrl::fromEncoded(reencode(address).toLatin1(), QUrl::StrictMode);
    if (!url.isValid() || !isWebScheme(url))
        return QUrl();
    return url;
}

QString WebAddress::origin(const QUrl &url)
{
    if (url.host().isEmpty())
        return QString();
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    return scheme + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') +
           QString::number(url.port(defaultPort));
}

QString WebAddress::userIdScript(const QString &uid)
{
    // A JSON array of one text, brackets removed, is a string literal with quotes, backslashes and
    // control characters escaped; the two line separators JSON allows raw are escaped as well.
    QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{uid}).toJson(QJsonDocument::Compact));
    literal = literal.mid(1, literal.size() - 2);
    literal.replace(QChar(0x2028), QStringLiteral("\\u2028")).replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return QStringLiteral("if (typeof getUserId === 'function') { getUserId(%1); }").arg(literal);
}
