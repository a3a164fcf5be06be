#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The meal choice's lists and rules without any widget: up to three chosen foods per meal.
// A food counts as chosen only when its is_selected is "1", and each meal's count is worked out
// from its list, so it can never disagree with what is shown.
class MealChoiceModel final
{
public:
    static constexpr int maximumPerMeal = 3;

    enum class Toggle { Chosen, Unchosen, Refused, Ignored };

    // Fills the lists from the data of HomeApi::dietList (type "1" breakfast, "2" lunch,
    // anything else dinner); foods are appended to what is there.
    void fill(const QJsonObject &data);

    // meal: 1 breakfast, 2 lunch, 3 dinner.
    QJsonArray foods(int meal) const;
    int size(int meal) const;
    // The food at a row of a meal; empty past the end.
    QJsonObject food(int meal, int row) const;
    int count(int meal) const;
    // Applies a cell's report for a row of a meal ("1" choose, "0" unchoose). Choosing a fourth
    // food is refused and changes nothing.
    Toggle toggle(int meal, int row, const QString &state);
    // Every chosen id followed by ",", breakfast, lunch, then dinner; "" when none.
    QString ids() const;

    static bool isChosen(const QJsonValue &food);

private:
    QJsonArray *list(int meal);
    const QJsonArray *list(int meal) const;

    QJsonArray m_zaocan;
    QJsonArray m_wucan;
    QJsonArray m_wancan;
};
