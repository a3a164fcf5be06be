#pragma once

#include "core/JXBaseNetworking.h"
#include "core/RequestScope.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

class OnboardingAnswers;
class QObject;

// The recommended target range of the weight-range reply, every value as text.
struct WeightRange
{
    QString min;
    QString max;
    QString bmi;

    // "min~max", as the target step shows it.
    QString text() const { return QStringLiteral("%1~%2").arg(min, max); }
};

// The fasting-data service's calls of the questionnaire and the level page. Callbacks run only
// while `context` lives; a code other than 200 with a message is toasted.
class OnboardingApi final
{
public:
    OnboardingApi() = delete;

    // One weight-range question and one send of the answers at a time: a second tap while one is
    // on its way would send it twice.
    static constexpr RequestSlot rangeKey{"weightRange"};
    static constexpr RequestSlot answersKey{"onboardingAnswers"};

    // The target range for the typed height and weight. `done` runs once the call has ended: with
    // the range when the code is 200, else (another code or a transport failure) without.
    static void weightRange(const OnboardingAnswers &answers, QObject *context,
                            std::function<void(const std::optional<WeightRange> &)> done);
    // Sends the answers. `done` runs once the call has ended: true when the code is 200.
    static void sendAnswers(const OnboardingAnswers &answers, QObject *context, std::function<void(bool)> done);
    // The three plan levels for two weights such as "60kg"; `loaded` gets the reply's data
    // whatever its code (the level page shows empty texts for a reply without levels).
    static void levels(const QString &currentWeight, const QString &targetWeight, QObject *context,
                       std::function<void(const QJsonObject &)> loaded);
};
