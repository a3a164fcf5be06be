#pragma once

#include "home/PlanEntity.h"

#include <QJsonArray>
#include <QList>
#include <QString>

// One card row of the home tab: the cell kind (also its reuse name), a type text and its height.
struct HomeCardRow
{
    QString cell;
    QString type;
    QString height;
    bool operator==(const HomeCardRow &) const = default;
};

// The home tab's card list and header height worked out from a current-plan reply.
class HomeCardRows final
{
public:
    static constexpr int initialHeaderHeight = 450;

    struct Result
    {
        QList<HomeCardRow> rows;
        int headerHeight = initialHeaderHeight;
        // Meal lists of diet_plan by type ("1", "2", "4"); filled only in the eating phase.
        QJsonArray zaocan;
        QJsonArray wucan;
        QJsonArray wancan;
    };

    // previousHeaderHeight is kept when neither mod "2" nor plan "17" changes it. The meal lists
    // start from the previous ones (the screen keeps them between replies).
    static Result build(const PlanEntity &entity, int previousHeaderHeight, const Result *previous = nullptr);

    // Meal list chosen by foodIndex (1 breakfast, 2 lunch, 3 dinner); empty otherwise.
    static QJsonArray mealList(const Result &result, int foodIndex);
    // Height of the food-plan row: items × 70 + 200, or 0 for a foodIndex outside 1 to 3.
    static int foodRowHeight(const Result &result, int foodIndex);
    // Subtitle of the food-plan card: "推荐摄入%@千卡" with num of the diet_plan entry at
    // position foodIndex - 1 (empty when there is none).
    static QString foodSubtitle(const PlanEntity &entity, int foodIndex);
};
