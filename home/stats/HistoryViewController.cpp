#include "home/stats/HistoryViewController.h"
#include "core/ui/ViewExtensions.h"

#include "home/stats/DataHeaderBar.h"
#include "home/stats/DataRowList.h"
#include "home/stats/historyTableViewCell.h"
#include "platform/ui/NavigationController.h"

#include <QJsonObject>
#include <QLabel>
#include <QPalette>

HistoryViewController::HistoryViewController(QWidget *parent) : JKBaseViewController(parent) {}

void HistoryViewController::setDataArray(const QJsonArray &rows)
{
    m_dataArray = rows;
    if (mainTable)
        reloadTable();
}

void HistoryViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, QColor(QStringLiteral("#F5F6F8")));
    // No swipe-back on a desktop: the page brings its own back arrow (Esc works too).
    m_header = new DataHeaderBar(QStringLiteral("历史记录"), true, this);
    connect(m_header, &DataHeaderBar::backTapped, this, &HistoryViewController::backAction);
    mainTable = new DataRowList(this);
    mainTable->setContentMargins(0, 12);
    reloadTable();
}

void HistoryViewController::reloadTable()
{
    mainTable->clear();
    for (const QJsonValue &row : std::as_const(m_dataArray)) {
        auto *cell = new historyTableViewCell;
        cell->setDict(row.toObject());
        mainTable->appendRow(cell, kRowHeight);
    }
}

void HistoryViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    if (!m_header)
        return;
    const int top = DataHeaderBar::barHeight();
    m_header->setGeometry(0, 0, width(), top);
    mainTable->setGeometry(0, top, width(), std::max(0, height() - top));
}

void HistoryViewController::backAction()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
