#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class OnboardingCardButton;
class OnboardingPicture;
class QLabel;

// The sex page: option 1 "女" reports "2", option 2 "男" reports "1"; option 1 is shown chosen at
// first, matching the "2" the answers start with.
class anserThreeView final : public QWidget
{
    Q_OBJECT
public:
    explicit anserThreeView(QWidget *parent = nullptr);

    OnboardingCardButton *oneButton = nullptr;
    OnboardingCardButton *twoButton = nullptr;
    QLabel *onelabel = nullptr;
    QLabel *twolabel = nullptr;

    std::function<void(const QString &)> threeViewBlock;

    void oneButtonCLcik() { choose(0); }
    void twoButtonClick() { choose(1); }

    int chosenIndex() const { return m_chosen; }
    static QString optionValue(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(int index);
    void applyLook();
    void layoutOptions();

    QList<OnboardingCardButton *> m_buttons;
    QList<OnboardingPicture *> m_images;
    QList<QLabel *> m_labels;
    int m_chosen = 0;
};
