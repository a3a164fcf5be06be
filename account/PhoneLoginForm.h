#pragma once

#include <QString>

// The phone page's input checks. Each gives the toast text of the first failed check, or "" when
// the request may go.
class PhoneLoginForm final
{
public:
    PhoneLoginForm() = delete;

    // Numbers are 11 digits here; anything of 10 characters or fewer cannot be one.
    static bool isPhoneLongEnough(const QString &phone);
    // Only the digits 0 to 9: no spaces, signs, invisible marks or other scripts' digits.
    static bool isDigitsOnly(const QString &phone);
    static QString digitsOnlyText() { return QStringLiteral("手机号只能填写数字"); }
    static QString codeRequestError(const QString &phone);
    static QString loginError(bool agreed, const QString &phone, const QString &code);
};
