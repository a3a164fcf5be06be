#pragma once

#include "core/ui/JKBaseViewController.h"
#include "home/recipe/MealChoiceModel.h"

#include <QList>

class Button;
class QAbstractButton;
class TableView;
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
    // The list of foods came from the service: only then can the choice be saved.
    bool isLoaded() const { return m_list == List::Loaded; }
    // Says the list did not load and offers to load it again (hidden otherwise).
    QWidget *loadFailedView() const { return m_loadFailed; }
    QAbstractButton *reloadButton() const;
    void backAction();

    const MealChoiceModel &model() const { return m_model; }
    TheRecipeHeaderView *headerView() const { return m_headerView; }
    // The cells built for the selected meal (those on screen and near it), in row order.
    QList<TheRecipeTableViewCell *> visibleCells() const;
    TableView *mainTable() const { return m_mainTable; }
    // Toggle as a cell reports it (tests).
    void toggle(int row, const QString &state);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadTable();
    void listFailed();

    enum class List { Loading, Loaded, Failed };

    MealChoiceModel m_model;
    TheRecipeHeaderView *m_headerView = nullptr;
    TableView *m_mainTable = nullptr;
    Button *m_back = nullptr;
    Button *m_save = nullptr;
    List m_list = List::Loading;
    QWidget *m_loadFailed = nullptr;
    Button *m_reload = nullptr;
};
