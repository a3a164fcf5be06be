/*
 * Strips grouping marks from a typed phone number and checks the result, together with the
 * agreement and the code, before a request; the functions keep no state and stop at the first
 * failure.
 */
#include "account/PhoneLoginForm.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {
// Spaces (plain, no-break, ideographic) and dashes (hyphen-minus, the Unicode hyphens and dashes,
// full-width hyphen-minus).
const QString kGroupMarks = QStringLiteral(R"( \x{00A0}\x{3000}\-\x{2010}-\x{2014}\x{FF0D})");

// Keep this set equal to kGroupMarks: a mark the field accepts but this misses would stay in the
// number and fail the digits check.
bool isGroupMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == 0x00A0 || u == 0x3000 || u == u'-' || (u >= 0x2010 && u <= 0x2014) || u == 0xFF0D;
}
} // namespace

QString PhoneLoginForm::phoneToSend(const QString &typed)
{
    QString number;
    number.reserve(typed.size());
    for (QChar c : typed) {
        if (!isGroupMark(c))
            number.append(c);
    }
    return number;
}

QValidator *PhoneLoginForm::makeTypingValidator(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9%1]*").arg(kGroupMarks)), parent);
}

bool PhoneLoginForm::isPhoneLongEnough(const QString &phone)
{
    return phone.size() > 10;
}

bool PhoneLoginForm::isDigitsOnly(const QString &phone)
{
    // True for an empty string as well, so callers test the length first.
    return std::all_of(phone.cbegin(), phone.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString PhoneLoginForm::codeRequestError(const QString &typed)
{
    const QString phone = phoneToSend(typed);
    // Counts what is left after stripping: "138-0013-800" has 12 characters but 10 digits, so it
    // is refused here.
    if (!isPhoneLongEnough(phone))
        return QStringLiteral("请输入手机号");
    if (!isDigitsOnly(phone))
        return digitsOnlyText();
    return {};
}

QString PhoneLoginForm::loginError(bool agreed, const QString &typed, const QString &code)
{
    const QString phone = phoneToSend(typed);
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
