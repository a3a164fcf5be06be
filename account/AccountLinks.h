#pragma once

#include <QString>

class ViewController;

// Addresses the account pages open, and the check every address from the services passes first.
class AccountLinks final
{
public:
    AccountLinks() = delete;

    static QString userAgreementUrl(); // titled "用户协议"
    static QString privacyPolicyUrl(); // titled "隐私政策"

    // Only absolute http(s) addresses with a host are opened; anything else stays closed.
    static bool isWebAddress(const QString &text);

    // The web page screen for an address, or null when the address is not a web address.
    static ViewController *webPage(const QString &url, const QString &title);
};
