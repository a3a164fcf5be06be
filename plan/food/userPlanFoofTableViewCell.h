#pragma once

#include "core/ui/FoodPlanCard.h"

#include <QJsonArray>
#include <functional>

class Button;
class ImageView;
class QLabel;

// The food-plan card: three meal buttons, up to three foods of the meal the owner gives, a subtitle
// the owner writes and a button to the meal choice. The owner decides which meal's foods it shows.
class userPlanFoofTableViewCell final : public FoodPlanCard
{
    Q_OBJECT
public:
    explicit userPlanFoofTableViewCell(QWidget *parent = nullptr);

    void setArray(const QJsonArray &array) override;
    void setUserPlanFoofTableViewCellbuttonBlock(std::function<void(int)> block) override
    {
        m_buttonBlock = std::move(block);
    }
    void setUserPlanFoofTableViewCellMoreButtonBlock(std::function<void()> block) override
    {
        m_moreBlock = std::move(block);
    }
    // Highlights a meal button without reporting it (owners that keep the meal across reloads).
    void selectMeal(int meal) override;
    int selectedMeal() const;

    QLabel *typeLable() const { return m_typeLable; }
    QLabel *typeSubLabel() const override { return m_typeSubLabel; }
    Button *mealButton(int meal) const { return meal >= 1 && meal <= 3 ? m_meal[meal - 1] : nullptr; }
    Button *moreButton() const { return m_more; }
    QLabel *slotTitle(int i) const { return m_titles[i]; }
    QLabel *slotSub(int i) const { return m_subs[i]; }
    ImageView *slotImage(int i) const { return m_images[i]; }

public slots:
    void oneButtonClick() { mealTapped(1); }
    void twoButtonClick() { mealTapped(2); }
    void threeButtonClick() { mealTapped(3); }
    void moreButtonClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void mealTapped(int meal);

    QWidget *m_card = nullptr;
    QLabel *m_typeLable = nullptr;
    QLabel *m_typeSubLabel = nullptr;
    Button *m_meal[3] = {};
    Button *m_more = nullptr;
    QWidget *m_rows[3] = {};
    QLabel *m_titles[3] = {};
    QLabel *m_subs[3] = {};
    ImageView *m_images[3] = {};
    std::function<void(int)> m_buttonBlock;
    std::function<void()> m_moreBlock;
};
