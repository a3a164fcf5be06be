#pragma once

#include "platform/ui/chart/AreaChartModel.h"

#include <QJsonObject>
#include <QWidget>

class AreaChartView;
class QLabel;

// The chart of recent fasting hours.
class DataThreeView final : public QWidget
{
    Q_OBJECT
public:
    explicit DataThreeView(const QRect &frame, QWidget *parent = nullptr);

    // Draws the chart of a statistics reply.
    void setChart(const AreaChartData &chart);
    // Builds fresh chart data from a statistics reply and draws it.
    void setDict(const QJsonObject &dict);
    // No chart, as before the first reply.
    void clear() { setDict(QJsonObject()); }

    QWidget *backView = nullptr;
    AreaChartView *chartView = nullptr;
    // What the chart was last given.
    const AreaChartData &chartModel() const { return m_chartModel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUI();
    AreaChartData m_chartModel;
    QLabel *m_hint = nullptr;
};
