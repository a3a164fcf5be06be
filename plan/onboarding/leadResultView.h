#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class Button;
class QLabel;
class QPushButton;

// The level card: current and target weight, the three level buttons and the chosen level's
// weeks, expected loss, end date and description.
class leadResultView final : public QWidget
{
    Q_OBJECT
public:
    explicit leadResultView(QWidget *parent = nullptr);

    QLabel *currentWightLabel = nullptr;
    QLabel *targetWightLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *weekLabel = nullptr;
    QLabel *lossWeightLabel = nullptr;
    QLabel *subLabel = nullptr;
    Button *oneButton = nullptr;
    Button *twoButton = nullptr;
    Button *threeButton = nullptr;
    QPushButton *goButton = nullptr;

    // Called with the level index (0, 1, 2) when the user picks another level.
    std::function<void(int)> buttonBlock;
    std::function<void()> gobuttonBlock;

    void oneButtonClick() { pick(0); }
    void twoButtonClick() { pick(1); }
    void threeButtonClick() { pick(2); }
    void gobuttonClick();

    // The chosen level as the buttons show it.
    int selectedIndex() const;
    // Marks a level chosen without calling back (the card's starting state).
    void setSelectedIndex(int index);

private:
    void pick(int index);

    QList<Button *> m_levels;
};
