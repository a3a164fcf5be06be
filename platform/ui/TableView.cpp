#include "platform/ui/TableView.h"

#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FocusFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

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
    // The window coming back or a popup closing gives focus back where it was: the list stays
    // where the user scrolled it.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // However else focus came (Tab, a reader), the focused row is shown; the list builds its neighbours.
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
    connect(this, &ScrollView::didEndDecelerating, this, [this]() {
        const Anchor target = std::exchange(m_glideTarget, Anchor{});
        if (target.section >= 0 && target.section < m_sections.size() &&
            target.row < m_sections.at(target.section).rows)
            scrollToRow(target.section, target.row, false);
    });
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

void TableView::AskedHeights::reset(int rows)
{
    ++m_gen;
    m_blockCount = (std::max(0, rows) + kBlock - 1) / kBlock;
    m_count = 0;
    m_sum = 0;
    m_blocks.clear();
    const size_t need = size_t(m_blockCount) + 1;
    // Grown as lists grow; given back when a list became much shorter.
    if (m_tree.size() > 4 * need + 1024) {
        std::vector<Node>().swap(m_tree);
        std::vector<Slot>().swap(m_slots);
        std::vector<std::array<int, kBlock>>().swap(m_blocks);
    }
    if (m_tree.size() < need) {
        m_tree.resize(need);
        m_slots.resize(need);
    }
}

int TableView::AskedHeights::at(int row) const
{
    const Slot &slot = m_slots[size_t(row / kBlock)];
    return slot.gen == m_gen ? m_blocks[size_t(slot.block)][size_t(row % kBlock)] : -1;
}

void TableView::AskedHeights::set(int row, int height)
{
    const int b = row / kBlock;
    Slot &slot = m_slots[size_t(b)];
    if (slot.gen != m_gen) {
        slot.gen = m_gen;
        slot.block = int(m_blocks.size());
        m_blocks.emplace_back().fill(-1);
    }
    int &h = m_blocks[size_t(slot.block)][size_t(row % kBlock)];
    const int count = h < 0 ? 1 : 0;
    const qint64 sum = qint64(height) - std::max(0, h);
    h = height;
    m_count += count;
    m_sum += sum;
    for (int i = b + 1; i <= m_blockCount; i += i & -i) {
        Node &n = m_tree[size_t(i)];
        if (n.gen != m_gen)
            n = Node{m_gen, 0, 0};
        n.count += count;
        n.sum += sum;
    }
}

void TableView::AskedHeights::before(int row, int *count, qint64 *sum) const
{
    int c = 0;
    qint64 s = 0;
    const int b = row / kBlock;
    for (int i = std::min(b, m_blockCount); i > 0; i -= i & -i) {
        const Node &n = m_tree[size_t(i)];
        if (n.gen == m_gen) {
            c += n.count;
            s += n.sum;
        }
    }
    if (b < m_blockCount && m_slots[size_t(b)].gen == m_gen) {
        const std::array<int, kBlock> &block = m_blocks[size_t(m_slots[size_t(b)].block)];
        for (int i = 0, n = row % kBlock; i < n; ++i) {
            if (block[size_t(i)] >= 0) {
                ++c;
                s += block[size_t(i)];
            }
        }
    }
    *count = c;
    *sum = s;
}

qint64 TableView::Section::rowY64(int r) const
{
    if (uniform >= 0)
        return qint64(r) * uniform;
    if (r <= 0)
        return 0;
    int count = 0;
    qint64 sum = 0;
    asked.before(r, &count, &sum);
    return sum + qint64(estimate) * (r - count);
}

int TableView::Section::knownHeight(int r) const
{
    if (uniform >= 0)
        return uniform;
    const int h = asked.at(r);
    return h >= 0 ? h : estimate;
}

int TableView::Section::firstEndingBelow(int y) const
{
    if (uniform >= 0) {
        if (y < 0)
            return 0;
        return uniform == 0 ? rows : int(std::min<qint64>(rows, y / uniform));
    }
    if (y < 0 || rows == 0)
        return 0;
    // The last block starting at or above y holds the row (or y is past the end); then row by row.
    constexpr int block = 64;
    int lo = 0;
    int hi = (rows - 1) / block;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (rowY64(mid * block) <= y)
            lo = mid;
        else
            hi = mid - 1;
    }
    qint64 bottom = rowY64(lo * block);
    for (int r = lo * block; r < rows; ++r) {
        bottom += knownHeight(r);
        if (std::min<qint64>(bottom, QWIDGETSIZE_MAX) > y)
            return r;
    }
    return rows;
}

int TableView::Section::firstStartingAt(int y) const
{
    if (uniform >= 0) {
        if (y <= 0)
            return 0;
        return uniform == 0 ? rows : int(std::min<qint64>(rows, (qint64(y) + uniform - 1) / uniform));
    }
    if (y <= 0 || rows == 0)
        return 0;
    constexpr int block = 64;
    int lo = 0;
    int hi = (rows - 1) / block;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (rowY64(mid * block) < y)
            lo = mid;
        else
            hi = mid - 1;
    }
    qint64 top = rowY64(lo * block);
    for (int r = lo * block; r < rows; ++r) {
        if (std::min<qint64>(top, QWIDGETSIZE_MAX) >= y)
            return r;
        top += knownHeight(r);
    }
    return rows;
}

int TableView::askHeight(int section, int row) const
{
    return m_source.rowHeight ? std::max(0, m_source.rowHeight(section, row)) : 44;
}

void TableView::ask(int section, int row)
{
    Section &sec = m_sections[section];
    sec.asked.set(row, askHeight(section, row));
}

void TableView::updateEstimate(Section &sec) const
{
    if (!sec.estimateGiven && sec.asked.count() > 0)
        sec.guess = int(std::max<qint64>(1, (sec.asked.sum() + sec.asked.count() / 2) / sec.asked.count()));
    // A widget cannot be taller than QWIDGETSIZE_MAX: a guess that would push the rows not asked past
    // it (and the end out of reach) is cut to what fits, with room left for other sections.
    const qint64 left = sec.rows - sec.asked.count();
    const qint64 room = QWIDGETSIZE_MAX / 2 - sec.asked.sum();
    sec.estimate = left > 0 ? int(std::clamp<qint64>(room / left, 1, sec.guess)) : sec.guess;
}

bool TableView::hasOwnHeights() const
{
    for (const Section &sec : m_sections) {
        if (sec.uniform < 0 && sec.rows > 0)
            return true;
    }
    return false;
}

int TableView::updateTops()
{
    qint64 y = 0;
    for (Section &sec : m_sections) {
        sec.top = int(y);
        // A widget cannot be taller than this; rows past it are not reachable anyway.
        y = std::min<qint64>(y + sec.headerHeight + sec.rowY(sec.rows) + sec.footerHeight, QWIDGETSIZE_MAX);
    }
    return int(y);
}

void TableView::measure()
{
    const int sections = m_source.numberOfSections ? std::max(0, m_source.numberOfSections()) : 0;
    // What rows of their own heights measured so far is the first guess for the new ones.
    std::vector<int> before(size_t(sections), 0);
    for (int s = 0; s < std::min<int>(sections, int(m_sections.size())); ++s) {
        const Section &sec = m_sections.at(s);
        if (sec.uniform < 0 && sec.asked.count() > 0)
            before[size_t(s)] = sec.guess;
    }
    m_sections.resize(sections);
    for (int s = 0; s < sections; ++s) {
        Section &sec = m_sections[s];
        sec.headerHeight = m_source.headerHeight ? std::max(0, m_source.headerHeight(s)) : 0;
        sec.footerHeight = m_source.footerHeight ? std::max(0, m_source.footerHeight(s)) : 0;
        sec.rows = m_source.numberOfRows ? std::max(0, m_source.numberOfRows(s)) : 0;
        sec.uniform = m_source.uniformRowHeight ? std::max(0, m_source.uniformRowHeight(s)) : -1;
        // Rows of their own heights are asked as they come near the screen; the data may have
        // changed, so nothing asked before counts.
        sec.asked.reset(sec.uniform >= 0 ? 0 : sec.rows);
        sec.estimateGiven = sec.uniform < 0 && m_source.estimatedRowHeight;
        if (sec.estimateGiven)
            sec.guess = std::max(1, m_source.estimatedRowHeight(s));
        else
            sec.guess = before[size_t(s)] > 0 ? before[size_t(s)] : 44;
        updateEstimate(sec);
    }
}

TableView::Anchor TableView::anchorAt(int y) const
{
    Anchor last;
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section &sec = m_sections.at(s);
        if (sec.rows == 0)
            continue;
        const int base = sec.rowsTop();
        if (base + sec.rowY(sec.rows) <= y) {
            last = {s, sec.rows - 1, 0};
            continue;
        }
        const int r = sec.firstEndingBelow(y - base);
        return {s, r, base + sec.rowY(r) - y};
    }
    if (last.section >= 0)
        last.y = contentY(last.section, last.row) - y;
    return last;
}

bool TableView::atEnd() const
{
    return maxOffset().y() > 0 && contentOffset().y() >= maxOffset().y();
}

void TableView::keepInPlace(const Anchor &anchor, bool pinEnd, int overscroll)
{
    const int total = updateTops();
    const int now = contentOffset().y();
    int target = now;
    if (pinEnd)
        target = std::max(0, total - height()) + overscroll;
    else if (anchor.section >= 0 && anchor.section < m_sections.size() &&
             anchor.row < m_sections.at(anchor.section).rows)
        target = contentY(anchor.section, anchor.row) - anchor.y;
    const bool wasLaying = m_laying;
    m_laying = true;
    resizeContentShifting(QSize(0, total), QPoint(0, target - now));
    m_laying = wasLaying;
    layoutHeaders();
}

// Asks the heights of the rows of their own heights in and near the view, keeping what is shown in
// place: the row at the top (or the row scrollToRow lands, or the end when the view is at the
// end). A few passes, as a changed height above moves the view onto rows not asked yet.
bool TableView::settleHeights()
{
    if (!hasOwnHeights())
        return false;
    const int margin = marginFor(height());
    const bool pinEnd = m_target.section < 0 && atEnd();
    const int overscroll = contentOffset().y() - maxOffset().y();
    const Anchor anchor = m_target.section >= 0 ? Anchor{m_target.section, m_target.row,
                                                         contentY(m_target.section, m_target.row) - contentOffset().y()}
                                                : anchorAt(contentOffset().y());
    bool changed = false;
    for (int pass = 0; pass < 32; ++pass) {
        const qint64 top = qint64(contentOffset().y()) - margin;
        const qint64 bottom = qint64(contentOffset().y()) + height() + margin;
        bool asked = false;
        for (int s = 0; s < m_sections.size(); ++s) {
            Section &sec = m_sections[s];
            const qint64 base = sec.rowsTop();
            if (sec.uniform >= 0 || sec.rows == 0 || base + sec.rowY(sec.rows) <= top || base >= bottom)
                continue;
            int r = sec.firstEndingBelow(int(std::max<qint64>(top - base, -1)));
            qint64 y = base + sec.rowY64(r);
            bool here = false;
            for (; r < sec.rows && y < bottom; ++r) {
                int h = sec.asked.at(r);
                if (h < 0) {
                    h = askHeight(s, r);
                    sec.asked.set(r, h);
                    here = true;
                }
                y += h;
            }
            if (here) {
                asked = true;
                updateEstimate(sec);
                updateTops();
            }
        }
        // A focused row kept off screen has its real height as well.
        for (TableRow *row : std::as_const(m_built)) {
            const int s = row->section();
            const int r = row->row();
            if (s < m_sections.size() && r < m_sections.at(s).rows && m_sections.at(s).uniform < 0 &&
                m_sections.at(s).asked.at(r) < 0 && holdsFocus(row)) {
                ask(s, r);
                updateEstimate(m_sections[s]);
                asked = true;
            }
        }
        if (!asked)
            break;
        changed = true;
        keepInPlace(anchor, pinEnd, std::max(0, overscroll));
    }
    return changed;
}

void TableView::reloadData()
{
    // Rows of their own heights are asked again, so pixels mean something else after: the row at
    // the top of the view is what stays (or the end, when the view was at the end).
    const bool own = hasOwnHeights();
    const Anchor anchor = own ? anchorAt(contentOffset().y()) : Anchor{};
    const bool pinEnd = own && atEnd();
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
    setContentSize(QSize(0, updateTops()));
    if (own && hasOwnHeights())
        keepInPlace(anchor, pinEnd, 0);
    m_laying = false;
    layoutHeaders();
    layoutVisible();
}

void TableView::reloadRows(int section, const QList<int> &rows)
{
    if (section < 0 || section >= m_sections.size())
        return;
    Section &sec = m_sections[section];
    if (sec.uniform < 0) {
        // Heights asked before are asked again; the others are asked when their rows come near.
        const Anchor anchor = anchorAt(contentOffset().y());
        const bool pinEnd = atEnd();
        bool heightChanged = false;
        for (int r : rows) {
            if (r < 0 || r >= sec.rows || sec.asked.at(r) < 0)
                continue;
            const int h = askHeight(section, r);
            if (h != sec.asked.at(r)) {
                sec.asked.set(r, h);
                heightChanged = true;
            }
        }
        if (heightChanged) {
            updateEstimate(sec);
            keepInPlace(anchor, pinEnd, 0);
        }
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
    settleHeights();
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

QRect TableView::rectForRow(int section, int row)
{
    if (section < 0 || section >= m_sections.size() || row < 0 || row >= m_sections.at(section).rows)
        return {};
    Section &sec = m_sections[section];
    if (sec.uniform < 0 && sec.asked.at(row) < 0 && !m_laying) {
        const Anchor anchor = anchorAt(contentOffset().y());
        const bool pinEnd = atEnd();
        ask(section, row);
        updateEstimate(sec);
        keepInPlace(anchor, pinEnd, 0);
        // The offset moved while laying out was held off: the built rows follow it now.
        layoutVisible();
    }
    return QRect(0, sec.rowsTop() + sec.rowY(row), width(), sec.height(row));
}

TableRow *TableView::scrollToRow(int section, int row, bool animated)
{
    if (section < 0 || section >= m_sections.size() || row < 0 || row >= m_sections.at(section).rows)
        return nullptr;
    m_glideTarget = {};
    if (animated && Animation::enabled()) {
        // Glides to where the row is thought to be; rows on the way are asked as they pass, so
        // the landing is set right when the glide ends.
        m_glideTarget = {section, row, 0};
        scrollRectToVisible(rectForRow(section, row), true);
        return rowButton(section, row);
    }
    // The row is asked first; the rows around it as the view gets there, which may move it while
    // rows above it were only estimated: it is held still while they are asked, and a second look
    // shows it whole should the content's end have moved it.
    for (int tries = 0; tries < 4; ++tries) {
        const QRect rect = rectForRow(section, row);
        const int top = contentOffset().y();
        if (tries > 0 &&
            ((rect.top() >= top && rect.bottom() < top + height()) || (rect.height() > height() && rect.top() == top)))
            break;
        m_target = {section, row, 0};
        scrollRectToVisible(rect, false);
        layoutVisible();
        m_target = {};
    }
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

void TableView::dragBegan(const QPoint &pressPos)
{
    // The user takes over from a glide to a row.
    m_glideTarget = {};
    ScrollView::dragBegan(pressPos);
}

void TableView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    layoutHeaders();
    layoutVisible();
}
