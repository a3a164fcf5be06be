#pragma once

#include "platform/ui/ScrollView.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QList>
#include <functional>
#include <vector>

// One row of a TableView: a button holding the row widget so a tap anywhere on the row selects it.
// The table moves a row to other indexes as the list scrolls.
class TableRow final : public QAbstractButton
{
    Q_OBJECT
public:
    TableRow(int section, int row, QWidget *content, QWidget *parent);
    int section() const { return m_section; }
    int row() const { return m_row; }
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    friend class TableView;
    void setContent(QWidget *content);

    int m_section;
    int m_row;
    QWidget *m_content;
    QString m_kind;
    bool m_stale = false;
};

// A list of row widgets in sections with optional header widgets, built from a data source of
// functions. Only the rows on screen (and a margin around them) exist as widgets: rows are built
// as they scroll into view, and rows that leave it are reused for the next ones (when the source
// can refill a cell) or dropped. Opening, scrolling and reloading cost what is visible, whatever
// the list's length. Row heights come from the source, once per reload.
class TableView final : public ScrollView
{
    Q_OBJECT
public:
    struct DataSource
    {
        std::function<int()> numberOfSections = [] { return 1; };
        std::function<int(int section)> numberOfRows;
        std::function<int(int section, int row)> rowHeight;
        // A new cell for a row; the table takes the widget. With configureCell set it may come
        // back empty, as configureCell fills it.
        std::function<QWidget *(int section, int row)> cellForRow;
        std::function<int(int section)> headerHeight;     // optional
        std::function<QWidget *(int section)> headerView; // optional
        std::function<int(int section)> footerHeight;     // optional spacing
        // Optional: every row of the section is this high. Lets a long list skip asking each row's
        // height, so a reload costs the same for any length.
        std::function<int(int section)> uniformRowHeight;
        // Optional: fills a cell (new or scrolled away from another row) for a row. With it, the
        // table reuses cells; without it, a row leaving the screen drops its cell.
        std::function<void(QWidget *cell, int section, int row)> configureCell;
        // Optional: the kind of cell a row needs; only a cell of the same kind is reused for it.
        std::function<QString(int section, int row)> reuseIdentifier;
    };

    explicit TableView(QWidget *parent = nullptr);

    void setDataSource(DataSource source);
    // Asks the source again for counts and heights; the rows on screen are filled again.
    void reloadData();
    // Fills the given rows again (when built) after their data changed; heights are asked again.
    void reloadRows(int section, const QList<int> &rows);
    void setSeparatorColor(const QColor &color); // transparent: none (default)
    void setSeparatorInsets(int left, int right);

    int numberOfSections() const { return int(m_sections.size()); }
    // Rows of a section as of the last reloadData(), built or not.
    int numberOfRows(int section) const
    {
        return section >= 0 && section < m_sections.size() ? m_sections.at(section).rows : 0;
    }
    int totalRowCount() const;
    // Where a row lies in the content (empty for no such row).
    QRect rectForRow(int section, int row) const;
    // Scrolls the least that shows the row, which builds it.
    TableRow *scrollToRow(int section, int row, bool animated = false);

    // The cell and row widgets of a row that is built (on screen or near it), else nullptr.
    QWidget *cellForRow(int section, int row) const;
    TableRow *rowButton(int section, int row) const;
    // The rows built now, and how many row widgets the table has made since it was created.
    QList<TableRow *> builtRows() const;
    int rowsMade() const { return m_rowsMade; }

    QWidget *headerView(int section) const;
    int totalHeight() const { return contentSize().height(); }

signals:
    void didSelectRow(int section, int row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section
    {
        int top = 0; // header top
        int headerHeight = 0;
        int rows = 0;
        int uniform = -1;        // every row this high; else rowTop holds each row's top
        std::vector<int> rowTop; // rows + 1 entries, relative to the first row's top
        int rowsTop() const { return top + headerHeight; }
        // Top of row r (0 <= r <= rows) relative to the first row's top; rowY(rows) is the bottom.
        int rowY(int r) const;
        int height(int r) const { return rowY(r + 1) - rowY(r); }
        // The first row whose bottom is below y, and the first whose top is at or below y (rows when none).
        int firstEndingBelow(int y) const;
        int firstStartingAt(int y) const;
    };

    static quint64 key(int section, int row) { return (quint64(quint32(section)) << 32) | quint32(row); }
    void measure();
    void layoutHeaders();
    void layoutVisible();
    QString kindFor(int section, int row) const;
    TableRow *takeRow(int section, int row);
    void fill(TableRow *row, int section, int row_);
    void recycle(TableRow *row);
    void styleRow(TableRow *row) const;
    bool holdsFocus(const TableRow *row) const;

    DataSource m_source;
    QList<Section> m_sections;
    QList<QWidget *> m_headers;
    QHash<quint64, TableRow *> m_built;
    QHash<QString, QList<TableRow *>> m_pool;
    QColor m_separator = Qt::transparent;
    int m_sepLeft = 0;
    int m_sepRight = 0;
    int m_rowsMade = 0;
    bool m_laying = false;
};
