#include "home/stats/historyTableViewCell.h"

#include "home/stats/HistoryRowView.h"

historyTableViewCell::historyTableViewCell(QWidget *parent) : QWidget(parent)
{
    m_row = new HistoryRowView(this);
    resize(width(), kRowHeight);
}

void historyTableViewCell::setDict(const QJsonObject &dict)
{
    m_row->setDict(dict);
}

QLabel *historyTableViewCell::titleLabel() const
{
    return m_row->titleLabel;
}
QLabel *historyTableViewCell::startTimeLABLE() const
{
    return m_row->startTimeLABLE;
}
QLabel *historyTableViewCell::endTimeLabel() const
{
    return m_row->endTimeLabel;
}
QLabel *historyTableViewCell::timeLabel() const
{
    return m_row->timeLabel;
}
QLabel *historyTableViewCell::yearLabel() const
{
    return m_row->yearLabel;
}
QLabel *historyTableViewCell::dayLabel() const
{
    return m_row->dayLabel;
}
QLabel *historyTableViewCell::backImage() const
{
    return m_row->backImage;
}

void historyTableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The card sits centred in its 200-point row, 12 from the screen edges.
    const int cardH = HistoryRowView::kContentHeight;
    m_row->setGeometry(12, (height() - cardH) / 2, std::max(0, width() - 24), cardH);
}
