#pragma once

#include "platform/ui/ScrollView.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QList>
#include <array>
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
// the list's length. Rows of their own heights are asked their height only when they come near
// the screen (or are asked for by index); until then they count at an estimated height, and when
// a real height differs above what is shown, the offset moves with it so nothing shown jumps.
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
        // Optional, for rows of their own heights: about how high a row of the section is. Rows not
        // yet near the screen count at this height; without it, at the average of the rows asked so
        // far (44 before any).
        std::function<int(int section)> estimatedRowHeight;
        // Optional: fills a cell (new or scrolled away from another row) for a row. With it, the
        // table reuses cells; without it, a row leaving the screen drops its cell.
        std::function<void(QWidget *cell, int section, int row)> configureCell;
        // Optional: the kind of cell a row needs; only a cell of the same kind is reused for it.
        std::function<QString(int section, int row)> reuseIdentifier;
    };

    explicit TableView(QWidget *parent = nullptr);

    void setDataSource(DataSource source);
    // Asks the source again for counts (heights as rows come near the screen again); the rows on
    // screen are filled again. The row at the top of the view stays there (the end stays at the end).
    void reloadData();
    // Fills the given rows again (when built) after their data changed; heights already asked are
    // asked again.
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
    // Where a row lies in the content (empty for no such row). A row of its own height not yet
    // asked is asked now; rows before it not yet asked count at the estimate, so its top may still
    // move until they come into view.
    QRect rectForRow(int section, int row);
    // Scrolls the least that shows the row whole, which builds it.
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
    void dragBegan(const QPoint &pressPos) override;

private:
    // The heights asked so far of a section's rows of their own heights, sparse: blocks of rows are
    // made when a row in them is asked, and a tree of block sums finds the top of any row in a few
    // steps. A reload clears it at once (a generation count), whatever was asked before.
    class AskedHeights
    {
    public:
        void reset(int rows);
        int at(int row) const; // -1: not asked
        void set(int row, int height);
        // How many rows before row were asked, and the sum of their heights.
        void before(int row, int *count, qint64 *sum) const;
        int count() const { return m_count; }
        qint64 sum() const { return m_sum; }

    private:
        static constexpr int kBlock = 64;
        struct Node
        {
            quint32 gen = 0;
            int count = 0;
            qint64 sum = 0;
        };
        struct Slot
        {
            quint32 gen = 0;
            int block = -1;
        };
        std::vector<Node> m_tree;  // Fenwick tree over blocks, from 1
        std::vector<Slot> m_slots; // block -> m_blocks, valid in this generation
        std::vector<std::array<int, kBlock>> m_blocks;
        quint32 m_gen = 1;
        int m_blockCount = 0;
        int m_count = 0;
        qint64 m_sum = 0;
    };

    struct Section
    {
        int top = 0; // header top
        int headerHeight = 0;
        int footerHeight = 0;
        int rows = 0;
        int uniform = -1;  // every row this high; else rows have their own heights
        int estimate = 44; // a row of its own height not yet asked counts this high
        int guess = 44;    // the source's estimate or the average asked; estimate unless too high
        bool estimateGiven = false;
        AskedHeights asked;
        int rowsTop() const { return top + headerHeight; }
        // Top of row r (0 <= r <= rows) relative to the first row's top; rowY(rows) is the bottom.
        qint64 rowY64(int r) const;
        int rowY(int r) const { return int(std::min<qint64>(rowY64(r), QWIDGETSIZE_MAX)); }
        int height(int r) const { return rowY(r + 1) - rowY(r); }
        int knownHeight(int r) const; // asked, else the estimate
        // The first row whose bottom is below y, and the first whose top is at or below y (rows when none).
        int firstEndingBelow(int y) const;
        int firstStartingAt(int y) const;
    };
    // A row and where its top is on screen, kept there while heights above it become known.
    struct Anchor
    {
        int section = -1;
        int row = -1;
        int y = 0;
    };

    static quint64 key(int section, int row) { return (quint64(quint32(section)) << 32) | quint32(row); }
    void measure();
    int updateTops(); // the content height
    bool hasOwnHeights() const;
    int askHeight(int section, int row) const;
    void ask(int section, int row);
    void updateEstimate(Section &sec) const;
    int contentY(int section, int row) const
    {
        return m_sections.at(section).rowsTop() + m_sections.at(section).rowY(row);
    }
    Anchor anchorAt(int y) const;
    bool atEnd() const;
    // Sets the content height after heights changed, moving the offset so the anchor stays where it
    // is on screen (or the end at the end).
    void keepInPlace(const Anchor &anchor, bool pinEnd, int overscroll);
    bool settleHeights();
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
    Anchor m_target;      // the row scrollToRow brings into view, held still while it lands
    Anchor m_glideTarget; // the row an animated scrollToRow glides to, set right when it lands
};
