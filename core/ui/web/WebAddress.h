#pragma once

#include <QString>
#include <QUrl>

// The web page screen's address rules, kept apart from the web engine so they can be tested and
// used by openers without loading it.
class WebAddress final
{
public:
    WebAddress() = delete;

    // Agreement pages (their base addresses are settings of the build).
    static QString userAgreementUrl(); // "用户协议"
    static QString privacyPolicyUrl(); // "隐私政策"
    static QString termsPrivacyUrl();  // "隐私政策", from the page's "terms" message
    static QString termsServiceUrl();  // "服务协议", from the page's "terms" message

    // What the screen loads for an address: the two agreement addresses unchanged (fragment
    // included), any other http(s) address re-encoded; an empty QUrl for anything else.
    static QUrl loadableUrl(const QString &address);

    // Escapes what a query may not hold (blank, "#", "%" not starting an escape, non-ASCII...) as
    // UTF-8 %XX. Existing escapes are kept as written, so an escaped delimiter (%26, %3D, %2B,
    // %3F) never becomes a live one and an encoded address keeps its encoding.
    static QString reencode(const QString &address);

    // "scheme://host:port" with the default port filled in; empty for a URL without a host.
    static QString origin(const QUrl &url);

    // The script passing the user identifier to the page, the identifier as a JSON string literal.
    static QString userIdScript(const QString &uid);
};
