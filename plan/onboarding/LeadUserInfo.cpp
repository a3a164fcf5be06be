/*
 * Carries two weights and an end date between screens as one JSON text in the user defaults, and
 * works out the expected loss from them. The weights keep their unit, so leadingFloat extracts the
 * number before expectedLossText subtracts.
 */
#include "plan/onboarding/LeadUserInfo.h"

#include "core/JXDictionaryAccessors.h"
#include "core/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

void LeadUserInfo::store() const
{
    const QJsonObject object{
        {QStringLiteral("dangqian"), dangqian},
        {QStringLiteral("mubiao"), mubiao},
        {QStringLiteral("yujitime"), yujitime},
    };
    UserDefaults::standardUserDefaults().setValue(
        StoredKey::LeadUserInfo, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

LeadUserInfo LeadUserInfo::load()
{
    const QString text = UserDefaults::standardUserDefaults().value(StoredKey::LeadUserInfo);
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    return {stringForKey(object, QStringLiteral("dangqian")), stringForKey(object, QStringLiteral("mubiao")),
            stringForKey(object, QStringLiteral("yujitime"))};
}

// "60kg" and "53.7kg" give 6.3 and the text ends in "6.3KG". A target above the current weight
// gives a negative number.
QString LeadUserInfo::expectedLossText() const
{
    float loss = leadingFloat(dangqian) - leadingFloat(mubiao);
    // Keep a loss that rounds to nothing from showing as "-0.0".
    if (std::fabs(loss) < 0.05f)
        loss = 0.0f;
    return QStringLiteral("预计总减重：%1KG").arg(QLocale::c().toString(loss, 'f', 1));
}

// Scans by hand to find where the number ends, then parses only that part. For "53.7kg" the digits
// stop at 2, the fraction at 4, and "53.7" is parsed; "." has no digits on either side and gives
// 0.
float LeadUserInfo::leadingFloat(const QString &text)
{
    // Optional sign, digits, an optional fraction; whatever follows is ignored.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == u'-' || trimmed.at(end) == u'+'))
        ++end;
    const qsizetype digitsStart = end;
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps ASCII ones only.
    while (end < trimmed.size() && trimmed.at(end).isDigit() && trimmed.at(end).unicode() < 128)
        ++end;
    qsizetype intDigits = end - digitsStart;
    qsizetype fracDigits = 0;
    if (end < trimmed.size() && trimmed.at(end) == u'.') {
        qsizetype f = end + 1;
        while (f < trimmed.size() && trimmed.at(f).isDigit() && trimmed.at(f).unicode() < 128)
            ++f;
        fracDigits = f - end - 1;
        if (fracDigits > 0 || intDigits > 0)
            end = f;
    }
    if (intDigits == 0 && fracDigits == 0)
        return 0.0f;
    bool ok = false;
    const float value = QLocale::c().toFloat(trimmed.left(end), &ok);
    // A number too large for a float, such as 1 followed by 40 zeros, gives 0 instead of infinity.
    return ok && std::isfinite(value) ? value : 0.0f;
}
