/*
 * Holds the record tab's five fixed rows and works out the texts, progress shares and heights that
 * vary with the day. Rows are addressed by section and row number throughout, so the order in
 * dataArray, the cases in rowHeight and the tags in actionForTag have to change together. The
 * functions keep no state beyond the static row list.
 */
#include "record/RecordRows.h"

#include "core/JXDictionaryAccessors.h"

#include <cmath>

namespace {
// The keys are a contract with the cells and with RecordViewController, which overwrites
// "subLable" by that exact spelling.
RecordRows::Row row(const char *image, const char *title, const char *sub, const char *hidden, const char *right,
                    const char *back = "", const char *tint = "")
{
    return {{QStringLiteral("image"), QString::fromUtf8(image)},
            {QStringLiteral("title"), QString::fromUtf8(title)},
            {QStringLiteral("subLable"), QString::fromUtf8(sub)},
            {QStringLiteral("ishideen"), QString::fromUtf8(hidden)},
            {QStringLiteral("rightImage"), QString::fromUtf8(right)},
            {QStringLiteral("backcolor"), QString::fromUtf8(back)},
            {QStringLiteral("tincolor"), QString::fromUtf8(tint)}};
}

double share(double part, double whole)
{
    // Written as a negated test so that a NaN whole also gives 0; `whole <= 0` would let it
    // through.
    if (!(whole > 0))
        return 0.0;
    // Not capped at 1: 2500 of 2000 gives 1.25.
    const double value = part / whole;
    return std::isfinite(value) ? value : 0.0;
}
} // namespace

const QList<QList<RecordRows::Row>> &RecordRows::dataArray()
{
    // Built once, on first use. The water and step figures here are placeholders that
    // RecordViewController replaces in its own copy of the row.
    static const QList<QList<Row>> rows{
        {row("record_water", "饮水记录", "100/2000ML", "0", "record_right", "#C5F8FE", "#55D5E6"),
         row("record_run", "运动/追踪", "100/12000步", "0", "record_right", "#FFE3E1", "#FF3F25"),
         row("record_weight", "体重记录", "看见每天的体重变化", "1", "record_right")},
        {row("record_eat", "饮食记录", "今天吃了什么", "1", "record_add"),
         row("record_state", "状况记录", "", "1", "record_add")}};
    return rows;
}

QString RecordRows::sectionTitle(int section)
{
    return section == 0 ? QStringLiteral("每日计划记录") : QStringLiteral("生活记录");
}

int RecordRows::rowHeight(const RecordDayData &day, int section, int row)
{
    if (section == 1 && row == 0) {
        const qsizetype n = day.diet.size();
        // Three diet records give 110 * 3 + 90 = 420; with none the row falls back to the plain
        // height of 106.
        return n >= 1 ? int(110 * n + 90) : 106;
    }
    if (section == 1 && row == 1) {
        const qsizetype n = day.body.size();
        return n >= 1 ? int(175 * n + 90) : 106;
    }
    return 106;
}

QString RecordRows::waterText(const RecordDayData &day)
{
    // The two-text arg() fills both places in one pass, so a "%2" inside waterDone would stay
    // plain text.
    return QStringLiteral("%1/%2ML").arg(day.waterDone, day.waterGoal);
}

double RecordRows::waterFraction(const RecordDayData &day)
{
    return share(day.waterDone.toDouble(), day.waterGoal.toDouble());
}

QString RecordRows::stepsText(const RecordDayData &day, qint64 walkNumber)
{
    return QStringLiteral("%1/%2步").arg(QString::number(walkNumber), day.stepTarget);
}

double RecordRows::stepsFraction(const RecordDayData &day, qint64 walkNumber)
{
    return share(double(walkNumber), double(leadingIntValue(day.stepTarget)));
}

RecordRows::Action RecordRows::actionForTag(int tag)
{
    switch (tag) {
    // Tags come from tagFor: 2 is section 0, row 2, and 11 is section 1, row 1.
    case 0:
        return Action::Water;
    case 1:
        return Action::Steps;
    case 2:
        return Action::Weight;
    case 10:
        return Action::Diet;
    case 11:
        return Action::Body;
    default:
        return Action::None;
    }
}

QString RecordRows::stateText(const QStringList &states)
{
    QString text;
    for (const QString &state : states)
        text += state + QLatin1Char(' ');
    return text;
}
