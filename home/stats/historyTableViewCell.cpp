#include "home/stats/historyTableViewCell.h"

#include "home/stats/HistoryRowView.h"

historyTableViewCell::historyTableViewCell(QWidget *parent) : QWidget(parent)
{
    m_row = new HistoryRowView(this);
    resize(width(), kRowHeight);
}

void historyTableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The card sits centred in its 200-point row, 12 from the screen edges.
    const int cardH = HistoryRowView::kContentHeight;
    m_row->setGeometry(12, (height() - cardH) / 2, std::max(0, width() - 24), cardH);
}
