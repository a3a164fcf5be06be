#pragma once

#include <QMap>
#include <QString>

// What the questionnaire collects, and the values it sends. Typed fields are kept as typed; an
// empty field is sent as its default, and checks run on the values that will be sent.
class OnboardingAnswers final
{
public:
    static inline const QString kDefaultHeight = QStringLiteral("170");
    static inline const QString kDefaultCurrentWeight = QStringLiteral("60");
    static inline const QString kDefaultTargetWeight = QStringLiteral("53.7");

    QString target_content;              // goal text, "" until a goal is chosen
    QString level = QStringLiteral("1"); // knowledge level "1".."3"
    QString sex = QStringLiteral("2");   // "2" is the option shown first
    QString heightText;                  // as typed
    QString currentWeightText;           // as typed
    QString targetWeightText;            // as typed

    QString sentHeight() const;
    QString sentCurrentWeight() const;
    QString sentTargetWeight() const;

    // Parameters of the range request: height, weight.
    QMap<QString, QString> rangeParameters() const;
    // Parameters of the answers request.
    QMap<QString, QString> answersParameters() const;

    // The error to show when the values in question may not be sent, else "".
    QString heightError() const;
    QString rangeError() const;   // before the range request (height and current weight)
    QString answersError() const; // before the answers request (everything, plus the target check)

    // A positive decimal number such as "60" or "53.7" (surrounding spaces allowed).
    static bool isPositiveDecimal(const QString &text);
    // Its value; 0 when the text is not such a number.
    static double decimalValue(const QString &text);

    static inline const QString kTargetAboveCurrent = QStringLiteral("目标体重只能小于当前体重哦");
    static inline const QString kBadHeight = QStringLiteral("请输入正确的身高");
    static inline const QString kBadWeight = QStringLiteral("请输入正确的体重");
    static inline const QString kBadTarget = QStringLiteral("请输入正确的目标体重");
};
