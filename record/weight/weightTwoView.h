#pragma once

#include "platform/ui/chart/AreaChartModel.h"

#include <QJsonObject>
#include <QWidget>

#include <functional>

class AreaChartView;
class Button;
class QLabel;

// The trend card: three period buttons over an area-spline chart of the average weights.
class weightTwoView final : public QWidget
{
    Q_OBJECT
public:
    explicit weightTwoView(const QRect &frame, QWidget *parent = nullptr);

    // Selects the first period (the tab's starting one).
    void setUI();
    // Draws the chart of a byWeightRecord reply.
    void setDict(const QJsonObject &dict);

    QWidget *backView() const { return m_backView; }
    Button *oneButton() const { return m_buttons[0]; }
    Button *twoButton() const { return m_buttons[1]; }
    Button *threeButton() const { return m_buttons[2]; }
    AreaChartView *chartView() const { return m_chart; }
    // The chart settings last drawn.
    const AreaChartData &chartData() const { return m_chartData; }

    // Runs with 1, 2 or 3 when the user picks another period.
    std::function<void(int)> weightTwoViewbuttonBlock;

public slots:
    void oneButtonClick();
    void twoButtonClick();
    void threeButtonClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(int index);
    void select(int index);

    QWidget *m_segment = nullptr;
    Button *m_buttons[3] = {};
    QLabel *m_unit = nullptr;
    QWidget *m_backView = nullptr;
    AreaChartView *m_chart = nullptr;
    AreaChartData m_chartData;
};
