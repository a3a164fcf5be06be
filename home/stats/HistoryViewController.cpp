/*
 * Shows a list of past fasts in a table, with a centred note in place of rows when there are none.
 * The rows and the failure flag live in members, so they can be set before or after viewDidLoad
 * builds the widgets. The table's callbacks read the rows from there at the time they are called,
 * so a changed list needs a reloadData to appear.
 */
#include "home/stats/HistoryViewController.h"
#include "core/ui/ViewExtensions.h"

#include "home/stats/DataHeaderBar.h"
#include "home/stats/historyTableViewCell.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include <QJsonObject>
#include <QLabel>
#include <QPalette>

HistoryViewController::HistoryViewController(QWidget *parent) : JKBaseViewController(parent) {}

void HistoryViewController::setDataArray(const QJsonArray &rows)
{
    // Before viewDidLoad there is no table yet; the rows wait here and are picked up when it is
    // built.
    m_dataArray = rows;
    m_loadFailed = false;
    if (mainTable)
        mainTable->reloadData();
    showEmptyNote();
}

void HistoryViewController::setLoadFailed()
{
    // Rows already held are kept, and the note stays hidden while there are any, so a failure is
    // visible only on an empty list.
    m_loadFailed = true;
    showEmptyNote();
}

void HistoryViewController::showEmptyNote()
{
    if (!m_empty)
        return;
    m_empty->setText(m_loadFailed ? QStringLiteral("加载失败，请稍后重试") : QStringLiteral("暂无断食记录"));
    m_empty->setVisible(m_dataArray.isEmpty());
}

void HistoryViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Theme::color(Theme::Colour::PageBackground));
    // No swipe-back on a desktop: the page brings its own back arrow (Esc works too).
    m_header = new DataHeaderBar(QStringLiteral("历史记录"), true, this);
    connect(m_header, &DataHeaderBar::backTapped, this, &HistoryViewController::backAction);
    mainTable = new TableView(this);
    TableView::DataSource source;
    // Every fast, however many: the table builds only the rows on screen and reuses them.
    source.numberOfRows = [this](int) { return int(m_dataArray.size()); };
    source.uniformRowHeight = [](int) { return kRowHeight; };
    source.cellForRow = [](int, int) { return new historyTableViewCell; };
    source.configureCell = [this](QWidget *cell, int, int row) {
        // The cast holds because cellForRow creates nothing but historyTableViewCell. A reused
        // cell keeps no trace of its former fast, as setDict overwrites all its texts and the
        // banner.
        static_cast<historyTableViewCell *>(cell)->setDict(m_dataArray.at(row).toObject());
    };
    source.footerHeight = [](int) { return 12; };
    mainTable->setDataSource(std::move(source));
    mainTable->reloadData();
    m_empty = PlainLabel::make(this, Fonts::regular(15), Theme::color(Theme::Colour::TextMuted),
                               QStringLiteral("暂无断食记录"), Qt::AlignCenter);
    showEmptyNote();
}

void HistoryViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad, when there is nothing to place.
    if (!m_header)
        return;
    m_header->placeAbove(mainTable, size());
    m_empty->setGeometry(0, mainTable->y() + 60, width(), 24);
}

void HistoryViewController::backAction()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
