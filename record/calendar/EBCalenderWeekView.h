#pragma once

#include <QStringList>
#include <QWidget>

// The row of weekday names above the month grid.
class EBCalenderWeekView final : public QWidget
{
    Q_OBJECT
public:
    explicit EBCalenderWeekView(QWidget *parent = nullptr);

    void setWeeks(const QStringList &weeks);
    const QStringList &weeks() const { return m_weeks; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutLabels();

    QStringList m_weeks;
};
