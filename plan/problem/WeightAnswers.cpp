/*
 * Checks the three typed texts in page order and returns the first problem found; each text is
 * matched against a pattern before the weights are compared as numbers.
 */
#include "plan/problem/WeightAnswers.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

double decimalValue(const QString &text)
{
    // The C locale reads "65.5" the same way whatever the system language is.
    return QLocale::c().toDouble(text.trimmed());
}

} // namespace

bool WeightAnswers::isPositiveDecimal(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,2})?$"));
    const QString trimmed = text.trimmed();
    // The pattern alone lets "0" and "0.00" through.
    return pattern.match(trimmed).hasMatch() && decimalValue(trimmed) > 0.0;
}

QString WeightAnswers::validationError() const
{
    if (!isPositiveDecimal(height))
        return QStringLiteral("请输入正确的身高");
    if (!isPositiveDecimal(weight))
        return QStringLiteral("请输入正确的当前体重");
    if (!isPositiveDecimal(target))
        return QStringLiteral("请输入正确的目标体重");
    if (decimalValue(target) > decimalValue(weight))
        return QStringLiteral("目标体重只能小于当前体重哦");
    return {};
}
