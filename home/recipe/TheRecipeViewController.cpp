#include "home/recipe/TheRecipeViewController.h"

#include "core/ui/HUDToast.h"
#include "home/HomeApi.h"
#include "core/AppSettings.h"
#include "home/recipe/TheRecipeHeaderView.h"
#include "home/recipe/TheRecipeTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPointer>

namespace {
constexpr int kRowHeight = 74;
}

TheRecipeViewController::TheRecipeViewController(QWidget *parent) : JKBaseViewController(parent)
{
    setObjectName(QStringLiteral("TheRecipeViewController"));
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

    m_back = new Button(this);
    m_back->setTitle(QStringLiteral("‹"));
    m_back->setFont(Fonts::regular(30));
    m_back->setTitleColor(Theme::color(Theme::Colour::TextPrimary));
    m_back->setAccessibleName(QStringLiteral("返回"));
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
    QPointer<TheRecipeViewController> self(this);
    m_headerView->TheRecipeHeaderViewbuttonBlock = [self](int) {
        if (self)
            self->reloadTable();
    };

    auto *note = PlainLabel::make(this, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary),
                                  QStringLiteral("每餐最多选择三种食物"));
    note->setGeometry(20, top + 94, 300, 22);

    m_mainTable = new ScrollView(this);
    // The list paints its own background: a see-through list keeps whatever the window last drew
    // there (the page below, rows of another meal).
    const QColor background = Theme::color(Theme::Colour::PageBackground);
    m_content = m_mainTable->contentWidget();
    for (QWidget *area : {static_cast<QWidget *>(m_mainTable), m_content}) {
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
    if (!m_mainTable)
        return;
    const int top = ScreenMetrics::statusBarHeight() + 44 + 72;
    m_mainTable->setGeometry(0, top, width(), height() - top);
    reloadTable();
}

void TheRecipeViewController::getdata()
{
    HomeApi::dietList(this, [this](const QJsonObject &diet) {
        m_model.fill(diet);
        reloadTable();
    });
}

void TheRecipeViewController::toggle(int row, const QString &state)
{
    const int meal = m_headerView ? m_headerView->selectedMeal() : 1;
    if (m_model.toggle(meal, row, state) == MealChoiceModel::Toggle::Refused)
        HUDToast::showError(QStringLiteral("最多只能选择三种食物哦"));
    reloadTable();
}

void TheRecipeViewController::saveButtonBlock()
{
    if (m_saving)
        return;
    m_saving = true;
    HomeApi::saveDietChoice(m_model.ids(), this, [this](bool saved) {
        m_saving = false;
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

QList<TheRecipeTableViewCell *> TheRecipeViewController::visibleCells() const
{
    QList<TheRecipeTableViewCell *> list;
    for (TheRecipeTableViewCell *c : m_cells)
        if (c->isVisibleTo(m_content))
            list.append(c);
    return list;
}

void TheRecipeViewController::reloadTable()
{
    if (!m_content)
        return;
    const QJsonArray foods = m_model.foods(m_headerView->selectedMeal());
    const int w = m_mainTable->width() > 0 ? m_mainTable->width() : ScreenMetrics::width();
    QPointer<TheRecipeViewController> self(this);
    while (m_cells.size() < foods.size()) {
        auto *cell = new TheRecipeTableViewCell(m_content);
        cell->TheRecipeTableViewCellBlock = [self](int row, const QString &state) {
            if (self)
                self->toggle(row, state);
        };
        m_cells.append(cell);
    }
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        TheRecipeTableViewCell *cell = m_cells.at(i);
        if (i < foods.size()) {
            cell->setDict(foods.at(i).toObject());
            cell->selectB()->setTag(int(i));
            cell->setGeometry(0, int(i) * kRowHeight, w, kRowHeight);
            cell->show();
        } else {
            cell->hide();
        }
    }
    m_mainTable->setContentSize(QSize(0, int(foods.size()) * kRowHeight + 20));
}
