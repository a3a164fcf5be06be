#pragma once

#include "plan/detail/EatingWindow.h"
#include "plan/detail/PlanRowCell.h"

#include <functional>

class QLabel;
class WheelPicker;

// Shared body of the two eating-window rows: explanation, hour and minute wheels for the start, and
// the start and end texts. Every pick reports start, end and length.
class EatingWindowCell : public PlanRowCell
{
    Q_OBJECT
public:
    using Block = std::function<void(const QString &start, const QString &end, const QString &hours)>;

    void setdict(const QJsonObject &dict) override;
    // Shows again a window the user picked on this same service window (after a rebuild of the rows).
    void restoreWindow(const QString &start, const QString &end, const QString &lengthText);
    const QJsonObject &dict() const { return m_window.dict(); }
    const EatingWindow &window() const { return m_window; }

    // A pick on the hour (onePicker) or minute (twoPiceker) wheel.
    void pickerViewDidSelectRow(WheelPicker *picker, int row);

    QLabel *startLabel = nullptr;
    QLabel *endLabel = nullptr;
    QLabel *subLabel = nullptr;
    WheelPicker *onePicker = nullptr;
    WheelPicker *twoPiceker = nullptr;

protected:
    EatingWindowCell(EatingWindow::Kind kind, int rowHeight, int timesTop, QWidget *parent);
    void setBlock(Block block) { m_block = std::move(block); }
    // Shows the window and reports it when something changed.
    void changed(bool didChange);
    virtual void showWindow();
    void turnWheelsToStart();

    EatingWindow m_window;

private:
    Block m_block;
};
