/*
 * Passes a tap on any of three meal buttons to one handler as a meal number from 1 to 3, and
 * offers a callback that takes an int.
 */
#pragma once

#include <QWidget>
#include <functional>

class Button;

// The three meal tabs of the meal choice; exactly one is selected.
class TheRecipeHeaderView final : public QWidget
{
    Q_OBJECT
public:
    explicit TheRecipeHeaderView(const QRect &frame, QWidget *parent = nullptr);

    std::function<void(int)> TheRecipeHeaderViewbuttonBlock;
    // Buttons are stored from 0 but meals count from 1, so meal 2 is m_buttons[1].
    Button *oneButton() const { return m_buttons[0]; }
    Button *twoButton() const { return m_buttons[1]; }
    Button *threeButton() const { return m_buttons[2]; }
    // 1, 2 or 3.
    int selectedMeal() const;
    void select(int meal);

public slots:
    void oneButtonClick() { tapped(1); }
    void twoButtonClick() { tapped(2); }
    void threeButtonClick() { tapped(3); }

private:
    void tapped(int meal);
    Button *m_buttons[3] = {};
};
