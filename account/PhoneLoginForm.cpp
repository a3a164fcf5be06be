#include "account/PhoneLoginForm.h"

#include <algorithm>

bool PhoneLoginForm::isPhoneLongEnough(const QString &phone)
{
    return phone.size() > 10;
}

bool PhoneLoginForm::isDigitsOnly(const QString &phone)
{
    return std::all_of(phone.cbegin(), phone.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString PhoneLoginForm::codeRequestError(const QString &phone)
{
    if (!isPhoneLongEnough(phone))
        return QStringLiteral("请输入手机号");
    if (!isDigitsOnly(phone))
        return digitsOnlyText();
    return {};
}

QString PhoneLoginForm::loginError(bool agreed, const QString &phone, const QString &code)
{
    if (!agreed)
        return QStringLiteral("请阅读并同意协议");
    if (!isPhoneLongEnough(phone))
        return QStringLiteral("请输入手机号");
    if (!isDigitsOnly(phone))
        return digitsOnlyText();
    if (code.isEmpty())
        return QStringLiteral("请输入验证码");
    return {};
}
