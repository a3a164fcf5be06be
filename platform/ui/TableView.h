#pragma once

#include "platform/ui/ScrollView.h"

#include <QAbstractButton>
#include <QColor>
#include <functional>

// One row of a TableView: a button holding the row widget so a tap anywhere on the row selects it.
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

private:
    int m_section;
    int m_row;
    QWidget *m_content;
};

// A list of fixed-height row widgets in sections with optional header widgets, built from a data
// source of functions. reloadData() rebuilds every row (lists here are short).
class TableView final : public ScrollView
{
    Q_OBJECT
public:
    struct DataSource
    {
        std::function<int()> numberOfSections = [] { return 1; };
        std::function<int(int section)> numberOfRows;
        std::function<int(int section, int row)> rowHeight;
        std::function<QWidget *(int section, int row)> cellForRow; // the table takes the widget
        std::function<int(int section)> headerHeight;              // optional
        std::function<QWidget *(int section)> headerView;          // optional
        std::function<int(int section)> footerHeight;              // optional spacing
    };

    explicit TableView(QWidget *parent = nullptr);

    void setDataSource(DataSource source);
    void reloadData();
    void setSeparatorColor(const QColor &color); // transparent: none (default)
    void setSeparatorInsets(int left, int right);

    QWidget *cellForRow(int section, int row) const;
    // Rows built by the last reloadData().
    int numberOfRows(int section) const
    {
        return section >= 0 && section < m_rows.size() ? int(m_rows.at(section).size()) : 0;
    }
    TableRow *rowButton(int section, int row) const;
    QWidget *headerView(int section) const;
    int totalHeight() const { return contentSize().height(); }

signals:
    void didSelectRow(int section, int row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutRows();

    DataSource m_source;
    QList<QList<TableRow *>> m_rows;
    QList<QWidget *> m_headers;
    QColor m_separator = Qt::transparent;
    int m_sepLeft = 0;
    int m_sepRight = 0;
};
