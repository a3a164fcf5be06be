#pragma once

#include <QJsonArray>
#include <QWidget>
#include <functional>

class QLabel;

// The food-plan card as the screens that show it see it: plan/ makes it, home/ shows it through
// the ScreenRegistry (ScreenNames::userPlanFoofTableViewCell) without seeing plan/.
class FoodPlanCard : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void setArray(const QJsonArray &array) = 0;
    virtual void setUserPlanFoofTableViewCellbuttonBlock(std::function<void(int)> block) = 0;
    virtual void setUserPlanFoofTableViewCellMoreButtonBlock(std::function<void()> block) = 0;
    // Highlights a meal button without reporting it (owners that keep the meal across reloads).
    virtual void selectMeal(int meal) = 0;
    virtual QLabel *typeSubLabel() const = 0;
};
