#include "home/stats/DataRowList.h"

DataRowList::DataRowList(QWidget *parent) : PagingScrollArea(parent)
{
    m_container = new QWidget;
    m_container->setAttribute(Qt::WA_TranslucentBackground);
    setWidget(m_container);
    viewport()->setAutoFillBackground(false);
    m_container->setAutoFillBackground(false);
    // Rows take the full width (their text is measured for it), so there is no scroll bar beside
    // them: the list scrolls by wheel or dragging, as on a phone.
    setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
}

void DataRowList::clear()
{
    for (const Row &row : std::as_const(m_rows))
        delete row.widget;
    m_rows.clear();
    relayout();
}

void DataRowList::appendRow(QWidget *row, int height)
{
    row->setParent(m_container);
    m_rows.append({row, std::max(0, height)});
    row->show();
    relayout();
}

QWidget *DataRowList::rowAt(int index) const
{
    return (index >= 0 && index < m_rows.size()) ? m_rows[index].widget : nullptr;
}

int DataRowList::rowHeight(int index) const
{
    return (index >= 0 && index < m_rows.size()) ? m_rows[index].height : 0;
}

void DataRowList::setContentMargins(int top, int bottom)
{
    m_top = top;
    m_bottom = bottom;
    relayout();
}

void DataRowList::resizeEvent(QResizeEvent *event)
{
    PagingScrollArea::resizeEvent(event);
    relayout();
}

void DataRowList::relayout()
{
    const int w = viewport()->width();
    int y = m_top;
    for (const Row &row : std::as_const(m_rows)) {
        row.widget->setGeometry(0, y, w, row.height);
        y += row.height;
    }
    setContentHeight(y + m_bottom);
}
