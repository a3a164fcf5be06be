/*
 * Keeps the foods of three meals as JSON lists and applies the choosing rules to them. toggle()
 * writes is_selected into the food itself, and isChosen(), count() and ids() read it from there,
 * so no second record of the choice has to be kept in step. Callers name a food by meal and row;
 * fill() only appends, so rows already handed out keep their numbers.
 */
#include "home/recipe/MealChoiceModel.h"

#include "core/JXDictionaryAccessors.h"

void MealChoiceModel::fill(const QJsonObject &data)
{
    for (const QJsonValue &meal : arrayForKey(data, QStringLiteral("diet_plan"))) {
        const QString type = stringForKey(meal, QStringLiteral("type"));
        QJsonArray *target = type == QLatin1String("1") ? &m_zaocan : type == QLatin1String("2") ? &m_wucan : &m_wancan;
        for (const QJsonValue &food : arrayForKey(meal, QStringLiteral("list"))) {
            // Entries that are not objects cannot be shown or chosen.
            if (food.isObject())
                target->append(food);
        }
    }
}

QJsonArray *MealChoiceModel::list(int meal)
{
    // The const overload holds the only switch; the cast is allowed because this object is not
    // const here.
    return const_cast<QJsonArray *>(static_cast<const MealChoiceModel *>(this)->list(meal));
}

const QJsonArray *MealChoiceModel::list(int meal) const
{
    switch (meal) {
    case 1:
        return &m_zaocan;
    case 2:
        return &m_wucan;
    case 3:
        return &m_wancan;
    default:
        return nullptr;
    }
}

QJsonArray MealChoiceModel::foods(int meal) const
{
    const QJsonArray *l = list(meal);
    return l ? *l : QJsonArray();
}

int MealChoiceModel::size(int meal) const
{
    const QJsonArray *l = list(meal);
    return l ? int(l->size()) : 0;
}

QJsonObject MealChoiceModel::food(int meal, int row) const
{
    const QJsonArray *l = list(meal);
    return l && row >= 0 && row < l->size() ? l->at(row).toObject() : QJsonObject();
}

bool MealChoiceModel::isChosen(const QJsonValue &food)
{
    return stringForKey(food, QStringLiteral("is_selected")) == QLatin1String("1");
}

int MealChoiceModel::count(int meal) const
{
    const QJsonArray *l = list(meal);
    if (!l)
        return 0;
    int n = 0;
    for (const QJsonValue &food : *l)
        n += isChosen(food) ? 1 : 0;
    return n;
}

MealChoiceModel::Toggle MealChoiceModel::toggle(int meal, int row, const QString &state)
{
    QJsonArray *l = list(meal);
    if (!l || row < 0 || row >= l->size())
        return Toggle::Ignored;
    // This is a copy; a change reaches the list only through replace().
    QJsonObject food = l->at(row).toObject();
    if (state == QLatin1String("1")) {
        // Checked before the limit: with three foods chosen, a repeated "1" for one of them is
        // Ignored, while a fourth food is Refused.
        if (isChosen(food))
            return Toggle::Ignored;
        if (count(meal) >= maximumPerMeal)
            return Toggle::Refused;
        food.insert(QStringLiteral("is_selected"), QStringLiteral("1"));
        l->replace(row, food);
        return Toggle::Chosen;
    }
    // Any state but "1" ends here, and a food that was not chosen also reports Unchosen.
    food.insert(QStringLiteral("is_selected"), QStringLiteral("0"));
    l->replace(row, food);
    return Toggle::Unchosen;
}

QString MealChoiceModel::ids() const
{
    // Breakfast id 4 and dinner ids 7 and 9 give "4,7,9,", with the last comma kept.
    QString result;
    for (const QJsonArray *l : {&m_zaocan, &m_wucan, &m_wancan}) {
        for (const QJsonValue &food : *l) {
            if (isChosen(food))
                result += stringForKey(food, QStringLiteral("id")) + QLatin1Char(',');
        }
    }
    return result;
}
