#pragma once

#include <QString>

class QObject;
class QValidator;

// The phone page's input checks. Each gives the toast text of the first failed check, or "" when
// the request may go. The checks read the number as it is sent (phoneToSend).
class PhoneLoginForm final
{
public:
    PhoneLoginForm() = delete;

    // The number without the spaces and dashes people group it with ("138 0013-8000" gives
    // "13800138000"); everything else stays for the checks to refuse.
    static QString phoneToSend(const QString &typed);
    // What the phone field lets be typed or pasted: digits, spaces and dashes. Letters never appear.
    static QValidator *makeTypingValidator(QObject *parent);

    // Numbers are 11 digits here; anything of 10 characters or fewer cannot be one.
    static bool isPhoneLongEnough(const QString &phone);
    // Only the digits 0 to 9: no signs, invisible marks or other scripts' digits.
    static bool isDigitsOnly(const QString &phone);
    static QString digitsOnlyText() { return QStringLiteral("手机号只能填写数字"); }
    static QString codeRequestError(const QString &phone);
    static QString loginError(bool agreed, const QString &phone, const QString &code);
};
