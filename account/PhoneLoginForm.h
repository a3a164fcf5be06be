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
    static QString codeRequestError(const QString &phone);
    static QString loginError(bool agreed, const QString &phone, const QString &code);
};
