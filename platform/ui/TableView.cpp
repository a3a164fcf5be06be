#include "platform/ui/TableView.h"

#include "platform/ui/Accessibility.h"
#include "platform/ui/FocusFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// How far beyond the visible part rows are built: a short scroll shows rows already made, and Tab
// always finds the row after the last one on screen.
int marginFor(int viewHeight)
{
    return std::max(120, viewHeight / 3);
}

// A reader meets the table as a list of all its rows: it tells the row count and hands out any row,
// scrolling the table so that row is built.
class TableViewAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TableViewAccessible(TableView *table) : QAccessibleWidget(table, QAccessible::List) {}

    TableView *table() const { return static_cast<TableView *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return QStringLiteral("共%1行").arg(table()->totalRowCount());
        return QAccessibleWidget::text(t);
    }

    // Flat row index over all sections.
    bool locate(int flat, int *section, int *row) const
    {
        if (flat < 0)
            return false;
        for (int s = 0; s < table()->numberOfSections(); ++s) {
            const int n = table()->numberOfRows(s);
            if (flat < n) {
                *section = s;
                *row = flat;
                return true;
            }
            flat -= n;
        }
        return false;
    }

    QAccessibleInterface *cellAt(int row, int column) const override
    {
        int s = 0;
        int r = 0;
        if (column != 0 || !locate(row, &s, &r))
            return nullptr;
        TableRow *w = table()->scrollToRow(s, r);
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int row) const override
    {
        return QStringLiteral("第%1行，共%2行").arg(row + 1).arg(table()->totalRowCount());
    }
    int columnCount() const override { return 1; }
    int rowCount() const override { return table()->totalRowCount(); }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}
};

QAccessibleInterface *tableFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TableView"))
        return new TableViewAccessible(static_cast<TableView *>(object));
    return nullptr;
}

} // namespace

TableRow::TableRow(int section, int row, QWidget *content, QWidget *parent)
    : QAbstractButton(parent), m_section(section), m_row(row), m_content(nullptr)
{
    // Named by what the cell shows when asked (see Accessibility), so rows filled later read right.
    Accessibility::install();
    FocusFrame::install();
    setFocusPolicy(Qt::TabFocus);
    setContent(content);
}

void TableRow::setContent(QWidget *content)
{
    m_content = content;
    if (content) {
        content->setParent(this);
        content->setGeometry(QRect(QPoint(0, 0), size()));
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

void TableRow::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    // However focus came (Tab, a reader), the focused row is shown; the list builds its neighbours.
    for (QWidget *p = parentWidget(); p; p = p->parentWidget()) {
        if (auto *sv = qobject_cast<ScrollView *>(p)) {
            sv->ensureWidgetVisible(this);
            break;
        }
    }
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

TableView::TableView(QWidget *parent) : ScrollView(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(tableFactory);
        return true;
    }();
    Q_UNUSED(installed);
    connect(this, &ScrollView::didScroll, this, [this]() { layoutVisible(); });
}

void TableView::setDataSource(DataSource source)
{
    m_source = std::move(source);
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separator = color;
    for (TableRow *row : std::as_const(m_built))
        styleRow(row);
}

void TableView::setSeparatorInsets(int left, int right)
{
    m_sepLeft = left;
    m_sepRight = right;
    for (TableRow *row : std::as_const(m_built))
        styleRow(row);
}

void TableView::styleRow(TableRow *row) const
{
    row->setProperty("separatorColor", m_separator);
    row->setProperty("separatorLeft", m_sepLeft);
    row->setProperty("separatorRight", m_sepRight);
}

int TableView::totalRowCount() const
{
    int n = 0;
    for (const Section &s : m_sections)
        n += s.rows;
    return n;
}

int TableView::Section::rowY(int r) const
{
    if (uniform >= 0)
        return int(std::min<qint64>(qint64(r) * uniform, QWIDGETSIZE_MAX));
    return rowTop[size_t(r)];
}

int TableView::Section::firstEndingBelow(int y) const
{
    if (uniform >= 0) {
        if (y < 0)
            return 0;
        return uniform == 0 ? rows : int(std::min<qint64>(rows, y / uniform));
    }
    auto it = std::upper_bound(rowTop.begin() + 1, rowTop.end(), y);
    return int(it - (rowTop.begin() + 1));
}

int TableView::Section::firstStartingAt(int y) const
{
    if (uniform >= 0) {
        if (y <= 0)
            return 0;
        return uniform == 0 ? rows : int(std::min<qint64>(rows, (qint64(y) + uniform - 1) / uniform));
    }
    auto it = std::lower_bound(rowTop.begin(), rowTop.end() - 1, y);
    return int(it - rowTop.begin());
}

void TableView::measure()
{
    const int sections = m_source.numberOfSections ? std::max(0, m_source.numberOfSections()) : 0;
    m_sections.resize(sections);
    qint64 y = 0;
    for (int s = 0; s < sections; ++s) {
        Section &sec = m_sections[s];
        sec.top = int(y);
        sec.headerHeight = m_source.headerHeight ? std::max(0, m_source.headerHeight(s)) : 0;
        sec.rows = m_source.numberOfRows ? std::max(0, m_source.numberOfRows(s)) : 0;
        qint64 ry = 0;
        sec.uniform = m_source.uniformRowHeight ? std::max(0, m_source.uniformRowHeight(s)) : -1;
        if (sec.uniform >= 0) {
            std::vector<int>().swap(sec.rowTop);
            ry = sec.rowY(sec.rows);
        } else {
            // The one pass over every row a list of rows with their own heights needs: kept tight.
            sec.rowTop.resize(size_t(sec.rows) + 1);
            int *top = sec.rowTop.data();
            const std::function<int(int, int)> &height = m_source.rowHeight;
            for (int r = 0; r < sec.rows; ++r) {
                // A widget cannot be taller than this; rows past it are not reachable anyway.
                top[r] = ry < QWIDGETSIZE_MAX ? int(ry) : QWIDGETSIZE_MAX;
                ry += height ? std::max(0, height(s, r)) : 44;
            }
            ry = std::min<qint64>(ry, QWIDGETSIZE_MAX);
            top[sec.rows] = int(ry);
        }
        y += sec.headerHeight + ry + (m_source.footerHeight ? std::max(0, m_source.footerHeight(s)) : 0);
        y = std::min<qint64>(y, QWIDGETSIZE_MAX);
    }
}

void TableView::reloadData()
{
    qDeleteAll(m_headers);
    m_headers.clear();
    measure();
    for (int s = 0; s < m_sections.size(); ++s) {
        QWidget *header = m_source.headerView ? m_source.headerView(s) : nullptr;
        if (header) {
            header->setParent(contentWidget());
            header->show();
        }
        m_headers << header;
    }
    // Rows keep their widgets where they can (a focused row stays focused) but are filled again.
    for (TableRow *row : std::as_const(m_built))
        row->m_stale = true;
    m_laying = true;
    int y = 0;
    if (!m_sections.isEmpty()) {
        const Section &last = m_sections.constLast();
        y = last.rowsTop() + last.rowY(last.rows) +
            (m_source.footerHeight ? std::max(0, m_source.footerHeight(int(m_sections.size()) - 1)) : 0);
    }
    setContentSize(QSize(0, y));
    m_laying = false;
    layoutHeaders();
    layoutVisible();
}

void TableView::reloadRows(int section, const QList<int> &rows)
{
    if (section < 0 || section >= m_sections.size())
        return;
    const Section &sec = m_sections.at(section);
    bool heightChanged = false;
    for (int r : rows) {
        if (r < 0 || r >= sec.rows)
            continue;
        if (sec.uniform >= 0)
            continue;
        const int h = m_source.rowHeight ? std::max(0, m_source.rowHeight(section, r)) : 44;
        heightChanged = heightChanged || h != sec.height(r);
    }
    if (heightChanged) {
        reloadData();
        return;
    }
    for (int r : rows) {
        if (TableRow *row = m_built.value(key(section, r))) {
            row->m_stale = true;
        }
    }
    layoutVisible();
}

void TableView::layoutHeaders()
{
    for (int s = 0; s < m_sections.size(); ++s) {
        if (QWidget *h = m_headers.value(s))
            h->setGeometry(0, m_sections.at(s).top, width(), m_sections.at(s).headerHeight);
    }
}

QString TableView::kindFor(int section, int row) const
{
    return m_source.reuseIdentifier ? m_source.reuseIdentifier(section, row) : QString();
}

bool TableView::holdsFocus(const TableRow *row) const
{
    const QWidget *f = QApplication::focusWidget();
    return f && (f == row || row->isAncestorOf(f));
}

void TableView::fill(TableRow *row, int section, int r)
{
    row->m_section = section;
    row->m_row = r;
    row->m_stale = false;
    if (m_source.configureCell) {
        if (!row->content() && m_source.cellForRow)
            row->setContent(m_source.cellForRow(section, r));
        if (row->content())
            m_source.configureCell(row->content(), section, r);
    } else {
        if (QWidget *old = row->content()) {
            // Deleted later: the old cell may be inside its own button's click.
            old->hide();
            old->deleteLater();
        }
        row->setContent(m_source.cellForRow ? m_source.cellForRow(section, r) : nullptr);
    }
    row->setAccessibleDescription(QStringLiteral("第%1行，共%2行").arg(r + 1).arg(numberOfRows(section)));
}

void TableView::recycle(TableRow *row)
{
    m_built.remove(key(row->section(), row->row()));
    row->hide();
    if (!m_source.configureCell && row->content()) {
        row->content()->hide();
        row->content()->deleteLater();
        row->m_content = nullptr;
    }
    m_pool[row->m_kind].append(row);
}

TableRow *TableView::takeRow(int section, int r)
{
    const QString kind = kindFor(section, r);
    QList<TableRow *> &pool = m_pool[kind];
    TableRow *row = nullptr;
    if (!pool.isEmpty()) {
        row = pool.takeLast();
    } else {
        row = new TableRow(section, r, nullptr, contentWidget());
        row->m_kind = kind;
        ++m_rowsMade;
        styleRow(row);
        connect(row, &QAbstractButton::clicked, this, [this, row]() { emit didSelectRow(row->section(), row->row()); });
    }
    return row;
}

void TableView::layoutVisible()
{
    if (m_laying)
        return;
    m_laying = true;
    const int margin = marginFor(height());
    const int top = contentOffset().y() - margin;
    const int bottom = contentOffset().y() + height() + margin;
    const int w = width();

    // Rows wanted now, by section: [first, last).
    QList<std::pair<int, int>> wanted(m_sections.size(), {0, 0});
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section &sec = m_sections.at(s);
        const int base = sec.rowsTop();
        if (sec.rows == 0 || base + sec.rowY(sec.rows) <= top || base >= bottom)
            continue;
        // First row whose bottom is below the top edge; rows until one starts at the bottom edge.
        const int from = sec.firstEndingBelow(top - base);
        const int to = sec.firstStartingAt(bottom - base);
        wanted[s] = {from, std::max(from, to)};
    }
    auto isWanted = [&](int s, int r) {
        return s >= 0 && s < wanted.size() && r >= wanted.at(s).first && r < wanted.at(s).second;
    };

    // Rows that left the margin (or whose index is gone) are freed, except the focused one.
    const QList<TableRow *> built = m_built.values();
    for (TableRow *row : built) {
        const int s = row->section();
        const int r = row->row();
        const bool exists = s < m_sections.size() && r < m_sections.at(s).rows;
        if (exists && row->m_stale && row->m_kind != kindFor(s, r) && !holdsFocus(row)) {
            recycle(row);
            continue;
        }
        if (!isWanted(s, r) && !(exists && holdsFocus(row)))
            recycle(row);
    }
    auto place = [&](TableRow *row) {
        const Section &sec = m_sections.at(row->section());
        row->setGeometry(0, sec.rowsTop() + sec.rowY(row->row()), w, sec.height(row->row()));
    };
    for (TableRow *row : std::as_const(m_built)) {
        if (row->m_stale)
            fill(row, row->section(), row->row());
        place(row);
    }
    for (int s = 0; s < wanted.size(); ++s) {
        for (int r = wanted.at(s).first; r < wanted.at(s).second; ++r) {
            if (m_built.contains(key(s, r)))
                continue;
            TableRow *row = takeRow(s, r);
            fill(row, s, r);
            m_built.insert(key(s, r), row);
            place(row);
            row->show();
        }
    }
    m_laying = false;
}

QRect TableView::rectForRow(int section, int row) const
{
    if (section < 0 || section >= m_sections.size() || row < 0 || row >= m_sections.at(section).rows)
        return {};
    const Section &sec = m_sections.at(section);
    return QRect(0, sec.rowsTop() + sec.rowY(row), width(), sec.height(row));
}

TableRow *TableView::scrollToRow(int section, int row, bool animated)
{
    if (section < 0 || section >= m_sections.size() || row < 0 || row >= m_sections.at(section).rows)
        return nullptr;
    scrollRectToVisible(rectForRow(section, row), animated);
    layoutVisible();
    return rowButton(section, row);
}

QWidget *TableView::cellForRow(int section, int row) const
{
    TableRow *r = rowButton(section, row);
    return r ? r->content() : nullptr;
}

TableRow *TableView::rowButton(int section, int row) const
{
    return m_built.value(key(section, row));
}

QList<TableRow *> TableView::builtRows() const
{
    QList<TableRow *> rows = m_built.values();
    std::sort(rows.begin(), rows.end(), [](const TableRow *a, const TableRow *b) {
        return std::pair(a->section(), a->row()) < std::pair(b->section(), b->row());
    });
    return rows;
}

QWidget *TableView::headerView(int section) const
{
    return m_headers.value(section);
}

void TableView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    layoutHeaders();
    layoutVisible();
}
