#pragma once

#include "platform/ui/DragTarget.h"
#include "platform/ui/Theme.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

class QVariantAnimation;

// One picker column: rows of a fixed height scrolling under a centred selection band. The default
// look is the app's value pickers: rows 35 points high, the selected row in the brand colour,
// medium 24 points, the others secondary grey, medium 20 points. Drag, wheel, Up/Down keys or a tap on a row pick a
// row; rowPicked is emitted when the picker comes to rest on a row the user chose (not for setCurrentRow). A screen
// reader reads it as a spin button whose value is the picked row (see Accessibility).
class WheelPicker final : public QWidget, public DragTarget
{
    Q_OBJECT
public:
    explicit WheelPicker(QWidget *parent = nullptr);

    void setRows(const QStringList &rows);
    QStringList rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_current; }
    QString currentText() const;
    // Clamped to the rows; no signal.
    void setCurrentRow(int row, bool animated = false);
    // Picks a row as the user does (keys, screen reader): clamped, emits rowPicked when it rests.
    void pickRow(int row);

    void setRowHeight(int points);
    int rowHeight() const { return m_rowHeight; }
    void setSelectedStyle(const QFont &font, const QColor &color);
    void setNormalStyle(const QFont &font, const QColor &color);
    void setSelectionLinesColor(const QColor &color); // transparent: none
    void setSuffix(const QString &suffix);            // drawn after the selected row ("kg")
    QString suffix() const { return m_suffix; }

    QSize sizeHint() const override;

signals:
    void rowPicked(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    bool dragCanBegin(const QPoint &pressPos, const QPoint &delta) override;
    void dragBegan(const QPoint &pressPos) override;
    void dragMoved(const QPoint &delta) override;
    void dragEnded(const QPoint &delta, const QPointF &velocity) override;
    QWidget *dragWidget() override { return this; }

private:
    void settleOn(int row, bool animated, bool byUser);
    void setOffset(qreal offset);
    int rowAtOffset(qreal offset) const;

    QStringList m_rows;
    int m_current = 0;
    qreal m_offset = 0; // scroll position in points: row i is centred at offset i * rowHeight
    qreal m_dragStartOffset = 0;
    bool m_dragging = false;
    bool m_pressed = false;
    int m_rowHeight = 35;
    QFont m_selectedFont;
    QColor m_selectedColor = Theme::color(Theme::Colour::Brand);
    QFont m_normalFont;
    QColor m_normalColor = Theme::color(Theme::Colour::TextSecondary);
    QColor m_lineColor{0xE8, 0xE8, 0xE8};
    QString m_suffix;
    QVariantAnimation *m_anim = nullptr;
    int m_wheelAccumulator = 0;
};
