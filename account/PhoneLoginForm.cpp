#include "account/PhoneLoginForm.h"

bool PhoneLoginForm::isPhoneLongEnough(const QString &phone)
{
    return phone.size() > 10;
}

QString PhoneLoginForm::codeRequestError(const QString &phone)
{
    return isPhoneLongEnough(phone) ? QString() : QStringLiteral("请输入手机号");
}

QString PhoneLoginForm::loginError(bool agreed, const QString &phone, const QString &code)
{
    if (!agreed)
        return QStringLiteral("请阅读并同意协议");
    if (!isPhoneLongEnough(phone))
        return QStringLiteral("请输入手机号");
    if (code.isEmpty())
        return QStringLiteral("请输入验证码");
    return {};
}
