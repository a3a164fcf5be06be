#include "home/recipe/TheRecipeViewController.h"

#include "core/AppSettings.h"
#include "core/ui/HUDToast.h"
#include "core/JXNetworkingRequestManager.h"
#include "home/recipe/TheRecipeHeaderView.h"
#include "home/recipe/TheRecipeTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScroller>

namespace {
constexpr int kRowHeight = 74;
}

TheRecipeViewController::TheRecipeViewController(QWidget *parent) : JKBaseViewController(parent)
{
    setObjectName(QStringLiteral("TheRecipeViewController"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#TheRecipeViewController{background:#F5F6F8;}"));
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
    m_back->setTitleColor(QColor(0x33, 0x33, 0x33));
    m_back->setAccessibleName(QStringLiteral("返回"));
    m_back->setGeometry(6, top, 44, 44);
    connect(m_back, &QAbstractButton::clicked, this, &TheRecipeViewController::backAction);
    auto *title = new QLabel(QStringLiteral("自选食谱"), this);
    title->setFont(Fonts::medium(18));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color:#333333;"));
    title->setGeometry(60, top, ScreenMetrics::width() - 120, 44);
    m_save = new Button(this);
    m_save->setTitle(QStringLiteral("保存"));
    m_save->setFont(Fonts::medium(15));
    m_save->setTitleColor(QColor(0x27, 0xCE, 0x99));
    m_save->setGeometry(ScreenMetrics::width() - 62, top + 6, 52, 32);
    connect(m_save, &QAbstractButton::clicked, this, &TheRecipeViewController::saveButtonBlock);

    m_headerView = new TheRecipeHeaderView(QRect(0, top + 44, ScreenMetrics::width(), 50), this);
    QPointer<TheRecipeViewController> self(this);
    m_headerView->TheRecipeHeaderViewbuttonBlock = [self](int) {
        if (self)
            self->reloadTable();
    };

    auto *note = new QLabel(QStringLiteral("每餐最多选择三种食物"), this);
    note->setFont(Fonts::regular(12));
    note->setStyleSheet(QStringLiteral("color:#999999;"));
    note->setGeometry(20, top + 94, 300, 22);

    m_mainTable = new QScrollArea(this);
    m_mainTable->setFrameShape(QFrame::NoFrame);
    m_mainTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mainTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list paints its own background: a see-through list keeps whatever the window last drew
    // there (the page below, rows of another meal).
    const QColor background(0xF5, 0xF6, 0xF8);
    m_mainTable->setStyleSheet(QStringLiteral("QScrollArea{background:#F5F6F8;}"));
    QScroller::grabGesture(m_mainTable->viewport(), QScroller::LeftMouseButtonGesture);
    m_content = new QWidget;
    for (QWidget *area : {m_mainTable->viewport(), m_content}) {
        QPalette palette = area->palette();
        palette.setColor(QPalette::Window, background);
        area->setPalette(palette);
        area->setAutoFillBackground(true);
    }
    m_mainTable->setWidget(m_content);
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
    QPointer<TheRecipeViewController> self(this);
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + QStringLiteral("/api/home/getDietList"), {}, true, true,
        {{QStringLiteral("page"), QStringLiteral("1")}}, this,
        [self](const JXResponseModel &reply) {
            if (!self || reply.code != 200)
                return;
            self->m_model.fill(reply.data);
            self->reloadTable();
        },
        [](const JXResponseModel &) {});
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
    QPointer<TheRecipeViewController> self(this);
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + QStringLiteral("/api/home/updateDietDefault"), {}, true, true,
        {{QStringLiteral("ids"), m_model.ids()}}, this,
        [self](const JXResponseModel &reply) {
            if (!self)
                return;
            self->m_saving = false;
            if (reply.code != 200)
                return;
            HUDToast::showError(QStringLiteral("保存成功"));
            self->backAction();
        },
        [self](const JXResponseModel &) {
            if (self)
                self->m_saving = false;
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
    const int w = m_mainTable->viewport()->width() > 0 ? m_mainTable->viewport()->width() : ScreenMetrics::width();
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
    m_content->resize(w, int(foods.size()) * kRowHeight + 20);
}
