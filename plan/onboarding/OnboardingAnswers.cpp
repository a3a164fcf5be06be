/*
 * Turns typed text into the values to send and checks those same values. The sent... methods trim
 * and fill in defaults, and both the parameter maps and the error checks read through them, so
 * what was checked is what goes out. The error methods build on each other: answersError runs
 * rangeError, which runs heightError, and the first problem found is returned.
 */
#include "plan/onboarding/OnboardingAnswers.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// Text of spaces only counts as empty and gets the fallback.
QString sentOrDefault(const QString &typed, const QString &fallback)
{
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}
} // namespace

QString OnboardingAnswers::sentHeight() const
{
    return sentOrDefault(heightText, kDefaultHeight);
}

QString OnboardingAnswers::sentCurrentWeight() const
{
    return sentOrDefault(currentWeightText, kDefaultCurrentWeight);
}

QString OnboardingAnswers::sentTargetWeight() const
{
    return sentOrDefault(targetWeightText, kDefaultTargetWeight);
}

QMap<QString, QString> OnboardingAnswers::rangeParameters() const
{
    return {{QStringLiteral("height"), sentHeight()}, {QStringLiteral("weight"), sentCurrentWeight()}};
}

QMap<QString, QString> OnboardingAnswers::answersParameters() const
{
    return {
        {QStringLiteral("sex"), sex},
        {QStringLiteral("height"), sentHeight()},
        {QStringLiteral("current_weight"), sentCurrentWeight()},
        {QStringLiteral("target_weight"), sentTargetWeight()},
        {QStringLiteral("target_content"), target_content},
        {QStringLiteral("level"), level},
    };
}

QString OnboardingAnswers::heightError() const
{
    return isPositiveDecimal(sentHeight()) ? QString() : kBadHeight;
}

QString OnboardingAnswers::rangeError() const
{
    if (const QString error = heightError(); !error.isEmpty())
        return error;
    return isPositiveDecimal(sentCurrentWeight()) ? QString() : kBadWeight;
}

// With the target left empty and a current weight of 50, the default 53.7 is compared with 50 and
// kTargetAboveCurrent is returned.
QString OnboardingAnswers::answersError() const
{
    if (const QString error = rangeError(); !error.isEmpty())
        return error;
    if (!isPositiveDecimal(sentTargetWeight()))
        return kBadTarget;
    // Compare what goes out, so an empty target (sent as its default) is checked too.
    if (decimalValue(sentTargetWeight()) > decimalValue(sentCurrentWeight()))
        return kTargetAboveCurrent;
    return {};
}

// The pattern refuses signs, units, exponents and a missing digit beside the point: "-5", "60kg",
// "1e3", ".5" and "5." all fail. "0" and "0.0" match it, so the value is tested as well.
bool OnboardingAnswers::isPositiveDecimal(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,6}(\\.[0-9]{1,6})?$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return false;
    return decimalValue(trimmed) > 0.0;
}

double OnboardingAnswers::decimalValue(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : 0.0;
}
