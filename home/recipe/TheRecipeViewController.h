#pragma once

#include "core/ui/JKBaseViewController.h"
#include "home/recipe/MealChoiceModel.h"

#include <QList>

class Button;
class ScrollView;
class TheRecipeHeaderView;
class TheRecipeTableViewCell;

// The meal choice: up to three foods for each of breakfast, lunch and dinner, saved together.
class TheRecipeViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit TheRecipeViewController(QWidget *parent = nullptr);

    void getdata();
    void saveButtonBlock();
    void backAction();

    const MealChoiceModel &model() const { return m_model; }
    TheRecipeHeaderView *headerView() const { return m_headerView; }
    // The cells shown for the selected meal.
    QList<TheRecipeTableViewCell *> visibleCells() const;
    // Toggle as a cell reports it (tests).
    void toggle(int row, const QString &state);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadTable();

    MealChoiceModel m_model;
    TheRecipeHeaderView *m_headerView = nullptr;
    ScrollView *m_mainTable = nullptr;
    QWidget *m_content = nullptr;
    Button *m_back = nullptr;
    Button *m_save = nullptr;
    QList<TheRecipeTableViewCell *> m_cells;
    bool m_saving = false;
};
