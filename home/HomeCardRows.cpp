/*
 * Turns a current-plan reply into the ordered card rows and header height of the home tab. build
 * starts from the previous height and meal lists, appends rows from the reply's mod, glucose
 * status and type, and returns a new Result without touching the previous one. The other functions
 * answer for one chosen meal, from that Result or straight from the reply.
 */
#include "home/HomeCardRows.h"

#include "core/JXDictionaryAccessors.h"

HomeCardRows::Result HomeCardRows::build(const PlanEntity &entity, int previousHeaderHeight, const Result *previous)
{
    Result r;
    r.headerHeight = previousHeaderHeight;
    if (previous) {
        r.zaocan = previous->zaocan;
        r.wucan = previous->wucan;
        r.wancan = previous->wancan;
    }

    if (entity.mod() == QLatin1String("2")) {
        r.headerHeight = 280;
        r.rows.append({QStringLiteral("homeHistogramTableViewCell"), QStringLiteral("0"), QStringLiteral("270")});
    }
    // The glucose part needs 86 more: 246 with a status, 160 without. The tab's configure shows or
    // hides that part by the same test.
    const bool hasStatus = !entity.bloodGlucoseStatus().isEmpty();
    r.rows.append({QStringLiteral("homeOneTableViewCell"), QStringLiteral("1"),
                   hasStatus ? QStringLiteral("246") : QStringLiteral("160")});

    const QString type = entity.type();
    if (type == QLatin1String("2")) {
        for (const QJsonValue &meal : entity.dietPlan()) {
            const QString mealType = stringForKey(meal, QStringLiteral("type"));
            const QJsonArray list = arrayForKey(meal, QStringLiteral("list"));
            if (mealType == QLatin1String("1"))
                r.zaocan = list;
            else if (mealType == QLatin1String("2"))
                r.wucan = list;
            else if (mealType == QLatin1String("4"))
                r.wancan = list;
        }
        r.rows.append({QStringLiteral("userPlanFoofTableViewCell"), QStringLiteral("1"), QStringLiteral("410")});
    } else if (type == QLatin1String("1")) {
        r.rows.append({QStringLiteral("userPlanPiGuTableViewCell"), QStringLiteral("1"), QStringLiteral("410")});
    }

    // Checked last, so plan "17" gets 350 even when mod "2" has just set 280.
    if (entity.planId() == QLatin1String("17"))
        r.headerHeight = 350;
    return r;
}

QJsonArray HomeCardRows::mealList(const Result &result, int foodIndex)
{
    switch (foodIndex) {
    case 1:
        return result.zaocan;
    case 2:
        return result.wucan;
    case 3:
        return result.wancan;
    default:
        return {};
    }
}

int HomeCardRows::foodRowHeight(const Result &result, int foodIndex)
{
    if (foodIndex < 1 || foodIndex > 3)
        return 0;
    // Three foods give 3 × 70 + 200 = 410, and an empty list still gives 200.
    return static_cast<int>(mealList(result, foodIndex).size()) * 70 + 200;
}

QString HomeCardRows::foodSubtitle(const PlanEntity &entity, int foodIndex)
{
    const QJsonArray diet = entity.dietPlan();
    const qsizetype pos = foodIndex - 1;
    const QString num = pos >= 0 && pos < diet.size() ? stringForKey(diet.at(pos), QStringLiteral("num")) : QString();
    return QStringLiteral("推荐摄入%1千卡").arg(num);
}
