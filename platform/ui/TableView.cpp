#include "platform/ui/TableView.h"

#include "platform/ui/Accessibility.h"
#include "platform/ui/FocusFrame.h"

#include <QKeyEvent>
#include <QPainter>

TableRow::TableRow(int section, int row, QWidget *content, QWidget *parent)
    : QAbstractButton(parent), m_section(section), m_row(row), m_content(content)
{
    // Named by what the cell shows when asked (see Accessibility), so rows filled later read right.
    Accessibility::install();
    FocusFrame::install();
    setFocusPolicy(Qt::TabFocus);
    if (content) {
        content->setParent(this);
        content->move(0, 0);
        content->show();
    }
}

void TableRow::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TableRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor sep = property("separatorColor").value<QColor>();
    if (sep.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(sep);
        const int l = property("separatorLeft").toInt();
        const int r = property("separatorRight").toInt();
        p.drawRect(QRectF(l, height() - 0.5, width() - l - r, 0.5));
    }
    if (FocusFrame::shows(this)) {
        p.setPen(FocusFrame::pen());
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void TableRow::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (m_content)
        m_content->resize(size());
}

TableView::TableView(QWidget *parent) : ScrollView(parent) {}

void TableView::setDataSource(DataSource source)
{
    m_source = std::move(source);
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separator = color;
}

void TableView::setSeparatorInsets(int left, int right)
{
    m_sepLeft = left;
    m_sepRight = right;
}

void TableView::reloadData()
{
    for (const auto &section : std::as_const(m_rows))
        qDeleteAll(section);
    qDeleteAll(m_headers);
    m_rows.clear();
    m_headers.clear();
    const int sections = m_source.numberOfSections ? qMax(0, m_source.numberOfSections()) : 0;
    for (int s = 0; s < sections; ++s) {
        QWidget *header = m_source.headerView ? m_source.headerView(s) : nullptr;
        if (header) {
            header->setParent(contentWidget());
            header->show();
        }
        m_headers << header;
        QList<TableRow *> rows;
        const int n = m_source.numberOfRows ? qMax(0, m_source.numberOfRows(s)) : 0;
        for (int r = 0; r < n; ++r) {
            QWidget *cell = m_source.cellForRow ? m_source.cellForRow(s, r) : nullptr;
            auto *row = new TableRow(s, r, cell, contentWidget());
            row->setProperty("separatorColor", m_separator);
            row->setProperty("separatorLeft", m_sepLeft);
            row->setProperty("separatorRight", m_sepRight);
            connect(row, &QAbstractButton::clicked, this, [this, s, r]() { emit didSelectRow(s, r); });
            row->show();
            rows << row;
        }
        m_rows << rows;
    }
    layoutRows();
}

void TableView::layoutRows()
{
    int y = 0;
    for (int s = 0; s < m_rows.size(); ++s) {
        const int hh = m_source.headerHeight ? qMax(0, m_source.headerHeight(s)) : 0;
        if (QWidget *h = m_headers.value(s))
            h->setGeometry(0, y, width(), hh);
        y += hh;
        const QList<TableRow *> &rows = m_rows.at(s);
        for (int r = 0; r < rows.size(); ++r) {
            const int rh = m_source.rowHeight ? qMax(0, m_source.rowHeight(s, r)) : 44;
            rows.at(r)->setGeometry(0, y, width(), rh);
            y += rh;
        }
        y += m_source.footerHeight ? qMax(0, m_source.footerHeight(s)) : 0;
    }
    setContentSize(QSize(0, y));
}

QWidget *TableView::cellForRow(int section, int row) const
{
    TableRow *r = rowButton(section, row);
    return r ? r->content() : nullptr;
}

TableRow *TableView::rowButton(int section, int row) const
{
    if (section < 0 || section >= m_rows.size())
        return nullptr;
    return m_rows.at(section).value(row);
}

QWidget *TableView::headerView(int section) const
{
    return m_headers.value(section);
}

void TableView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    layoutRows();
}
