/*
 * Runs the page on which foods are chosen for each meal and saved. The header's selected meal
 * decides which foods of m_model the table shows; a tap in a cell goes through toggle() into the
 * model, and the reloaded row then shows the outcome. getdata() moves m_list from Loading to
 * Loaded or Failed, and saveButtonBlock() sends nothing unless it is Loaded. Views are built first
 * in viewDidLoad(), so the table and its data source are ready when the foods are requested.
 */
#include "home/recipe/TheRecipeViewController.h"

#include "core/AppSettings.h"
#include "core/ui/HUDToast.h"
#include "home/HomeApi.h"
#include "home/recipe/TheRecipeHeaderView.h"
#include "home/recipe/TheRecipeTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPointer>

namespace {
// Must match the cell's own layout: a 64 high card with 5 above and below.
constexpr int kRowHeight = 74;
}

TheRecipeViewController::TheRecipeViewController(QWidget *parent) : JKBaseViewController(parent)
{
    setObjectName(QStringLiteral("TheRecipeViewController"));
    // A QWidget subclass doesn't paint a style sheet background by itself; this attribute makes it
    // do so. The object name set above is what the #TheRecipeViewController selector matches,
    // which keeps the colour off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#TheRecipeViewController{background:%1;}").arg(Theme::hex(Theme::Colour::PageBackground)));
    setVhb_prefersNavigationBarHidden(true);
}

void TheRecipeViewController::viewDidLoad()
{
    setVhb_prefersNavigationBarHidden(true);
    JKBaseViewController::viewDidLoad();
    const int top = ScreenMetrics::statusBarHeight();

    // The same back arrow as every pushed page.
    m_back = Button::withImage(QStringLiteral("箭头"), QStringLiteral("返回"), this);
    m_back->setImageSize(QSize(25, 25));
    m_back->setGeometry(6, top, 44, 44);
    connect(m_back, &QAbstractButton::clicked, this, &TheRecipeViewController::backAction);
    auto *title = PlainLabel::make(this, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary),
                                   QStringLiteral("自选食谱"), Qt::AlignCenter);
    title->setGeometry(60, top, ScreenMetrics::width() - 120, 44);
    m_save = new Button(this);
    m_save->setTitle(QStringLiteral("保存"));
    m_save->setFont(Fonts::medium(15));
    m_save->setTitleColor(Theme::color(Theme::Colour::Brand));
    m_save->setGeometry(ScreenMetrics::width() - 62, top + 6, 52, 32);
    connect(m_save, &QAbstractButton::clicked, this, &TheRecipeViewController::saveButtonBlock);

    m_headerView = new TheRecipeHeaderView(QRect(0, top + 44, ScreenMetrics::width(), 50), this);
    // The callbacks are stored in other widgets; this pointer turns null when the page is
    // destroyed, so a late call does nothing.
    QPointer<TheRecipeViewController> self(this);
    m_headerView->TheRecipeHeaderViewbuttonBlock = [self](int) {
        if (self)
            self->reloadTable();
    };

    auto *note = PlainLabel::make(this, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary),
                                  QStringLiteral("每餐最多选择三种食物"));
    note->setGeometry(20, top + 94, 300, 22);

    // Only the rows on screen exist as cells, reused as the list scrolls: a meal may offer any
    // number of foods.
    m_mainTable = new TableView(this);
    TableView::DataSource source;
    source.numberOfRows = [this](int) { return m_model.size(m_headerView->selectedMeal()); };
    source.uniformRowHeight = [](int) { return kRowHeight; };
    // A new cell is only wired here, without a food. The row comes from the cell's tag at the time
    // of the tap, so the callback stays right when the cell is reused for another row.
    source.cellForRow = [self](int, int) {
        auto *cell = new TheRecipeTableViewCell;
        cell->TheRecipeTableViewCellBlock = [self](int row, const QString &state) {
            if (self)
                self->toggle(row, state);
        };
        return cell;
    };
    // A reused cell still holds the previous row's food and tag, so both are written each time.
    // Without the new tag a tap would toggle the wrong food.
    source.configureCell = [this](QWidget *cell, int, int row) {
        auto *food = static_cast<TheRecipeTableViewCell *>(cell);
        food->setDict(m_model.food(m_headerView->selectedMeal(), row));
        food->selectB()->setTag(row);
    };
    source.footerHeight = [](int) { return 20; };
    m_mainTable->setDataSource(std::move(source));
    // The list paints its own background: a see-through list keeps whatever the window last drew
    // there (the page below, rows of another meal).
    const QColor background = Theme::color(Theme::Colour::PageBackground);
    for (QWidget *area : {static_cast<QWidget *>(m_mainTable), m_mainTable->contentWidget()}) {
        QPalette palette = area->palette();
        palette.setColor(QPalette::Window, background);
        area->setPalette(palette);
        area->setAutoFillBackground(true);
    }
    getdata();
}

void TheRecipeViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    // A resize can come before viewDidLoad() has built the table.
    if (!m_mainTable)
        return;
    // The list starts where the note ends: 94 + 22 = 116 below the status bar, the same as 44 +
    // 72.
    const int top = ScreenMetrics::statusBarHeight() + 44 + 72;
    m_mainTable->setGeometry(0, top, width(), height() - top);
    reloadTable();
}

// Serves both the first load and the reload button. Going back to Loading blocks saving until the
// new answer is in; m_model keeps its old content until then.
void TheRecipeViewController::getdata()
{
    m_list = List::Loading;
    if (m_loadFailed)
        m_loadFailed->hide();
    HomeApi::dietList(
        this,
        [this](const MealChoiceModel &diet) {
            m_list = List::Loaded;
            m_model = diet;
            reloadTable();
        },
        [this] { listFailed(); });
}

void TheRecipeViewController::listFailed()
{
    // Nothing is saved from a list that never came: an empty choice would erase the saved one.
    m_list = List::Failed;
    // The notice and its button are built at the first failure and then only hidden and shown
    // again.
    if (!m_loadFailed) {
        m_loadFailed = new QWidget(this);
        m_loadFailed->setAccessibleName(QStringLiteral("食谱加载失败"));
        auto *text = PlainLabel::make(m_loadFailed, Fonts::regular(15), Theme::color(Theme::Colour::TextSecondary),
                                      QStringLiteral("食谱加载失败"), Qt::AlignCenter);
        text->setGeometry(0, 0, ScreenMetrics::width(), 30);
        m_reload = new Button(QStringLiteral("重新加载"), m_loadFailed);
        m_reload->setAccessibleName(QStringLiteral("重新加载"));
        m_reload->setFont(Fonts::medium(15));
        m_reload->setTitleColor(Theme::color(Theme::Colour::Brand));
        m_reload->setGeometry((ScreenMetrics::width() - 120) / 2, 40, 120, 36);
        connect(m_reload, &QAbstractButton::clicked, this, &TheRecipeViewController::getdata);
    }
    const int top = ScreenMetrics::statusBarHeight() + 44 + 150;
    m_loadFailed->setGeometry(0, top, width() > 0 ? width() : ScreenMetrics::width(), 80);
    m_loadFailed->show();
    // The notice lies over the table's area, so it has to be in front to be seen and tapped.
    m_loadFailed->raise();
}

// Null until a load has failed for the first time, as the button is made in listFailed().
QAbstractButton *TheRecipeViewController::reloadButton() const
{
    return m_reload;
}

// Applies a tap to the selected meal, or to meal 1 while there is no header. The model decides;
// the row is reloaded after a refusal too, so the cell always ends up showing what the model
// holds.
void TheRecipeViewController::toggle(int row, const QString &state)
{
    const int meal = m_headerView ? m_headerView->selectedMeal() : 1;
    if (m_model.toggle(meal, row, state) == MealChoiceModel::Toggle::Refused)
        HUDToast::showError(QStringLiteral("最多只能选择三种食物哦"));
    // Only the toggled row changes (a refusal brings its mark back to the food's state).
    if (m_mainTable)
        m_mainTable->reloadRows(0, {row});
}

// The choices of all meals go out together as m_model.ids(), not just those of the selected tab.
// While loading or after a failure the user gets a message that fits the state instead.
void TheRecipeViewController::saveButtonBlock()
{
    if (m_list != List::Loaded) {
        HUDToast::showError(m_list == List::Failed ? QStringLiteral("食谱加载失败，请重新加载后再保存")
                                                   : QStringLiteral("食谱加载中，请稍候"));
        return;
    }
    // One save at a time (the request's own option).
    HomeApi::saveDietChoice(m_model.ids(), this, [this](bool saved) {
        // A failed save leaves the page open with its choice, so the user can try again.
        if (!saved)
            return;
        HUDToast::showSuccess(QStringLiteral("保存成功"));
        backAction();
    });
}

void TheRecipeViewController::backAction()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

// Empty before the table exists. A row whose content is not a food cell gives null from the cast
// and is left out.
QList<TheRecipeTableViewCell *> TheRecipeViewController::visibleCells() const
{
    QList<TheRecipeTableViewCell *> list;
    if (!m_mainTable)
        return list;
    for (TableRow *row : m_mainTable->builtRows()) {
        if (auto *c = qobject_cast<TheRecipeTableViewCell *>(row->content()))
            list.append(c);
    }
    return list;
}

void TheRecipeViewController::reloadTable()
{
    if (m_mainTable)
        m_mainTable->reloadData();
}
