#pragma once

#include <QString>

// The first page's height and weights as the user typed them, checked before they are sent: the
// service stores them over the user's own values, so only sound numbers may go out.
class WeightAnswers final
{
public:
    QString height;
    QString weight; // current weight
    QString target; // target weight

    // The error toast text, or "" when the answers may be sent.
    QString validationError() const;
    // Trimmed texts as they are sent.
    QString heightText() const { return height.trimmed(); }
    QString weightText() const { return weight.trimmed(); }
    QString targetText() const { return target.trimmed(); }

    // The same texts go out for both.
    bool sendsSameAs(const WeightAnswers &other) const
    {
        return heightText() == other.heightText() && weightText() == other.weightText() &&
               targetText() == other.targetText();
    }

    // A plain positive decimal number such as "170" or "65.5" (no sign, exponent or separators).
    static bool isPositiveDecimal(const QString &text);
};
