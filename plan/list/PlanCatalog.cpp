/*
 * Holds the fixed plan tables for the two tabs. Each is built on the first call and shared by
 * reference afterwards, and its order is the order of the cards on screen.
 */
#include "plan/list/PlanCatalog.h"

const QList<PlanCatalogEntry> &PlanCatalog::dayPlans()
{
    // The ids do not follow the titles: 17 is the 18:6 plan, while 18 is the 5:2 plan of the week
    // table. PlanListRouting compares against 16 and 18, so renumbering has to include its
    // constants.
    static const QList<PlanCatalogEntry> plans = {
        {16, QStringLiteral("16:8 轻断食"), QStringLiteral("每天16小时断食，8小时内进食"), QStringLiteral("推荐"),
         QStringLiteral("plan_day_16")},
        {12, QStringLiteral("12:12 入门断食"), QStringLiteral("作息规律即可完成，适合新手"), QStringLiteral("入门"),
         QStringLiteral("plan_day_12")},
        {14, QStringLiteral("14:10 进阶断食"), QStringLiteral("延长空腹时间，稳步提升代谢"), QString(),
         QStringLiteral("plan_day_14")},
        {17, QStringLiteral("18:6 燃脂断食"), QStringLiteral("6小时进食窗口，加速燃烧脂肪"), QStringLiteral("挑战"),
         QStringLiteral("plan_day_18")},
    };
    return plans;
}

const QList<PlanCatalogEntry> &PlanCatalog::weekPlans()
{
    static const QList<PlanCatalogEntry> plans = {
        {18, QStringLiteral("5:2 轻断食"), QStringLiteral("每周任选2天低热量饮食，其余5天正常吃"),
         QStringLiteral("推荐"), QStringLiteral("plan_week_52")},
        {20, QStringLiteral("6:1 轻断食"), QStringLiteral("每周1天低热量饮食，轻松坚持"), QStringLiteral("入门"),
         QStringLiteral("plan_week_61")},
        {21, QStringLiteral("4:3 轻断食"), QStringLiteral("每周3天低热量饮食，非连续安排"), QString(),
         QStringLiteral("plan_week_43")},
        {22, QStringLiteral("隔日断食"), QStringLiteral("断食日与进食日交替进行"), QStringLiteral("挑战"),
         QStringLiteral("plan_week_adf")},
    };
    return plans;
}
