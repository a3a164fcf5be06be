/*
 * Turns a statistics reply into chart data and shows it on a card with a unit label and a scroll
 * hint. Both setters end in setChart, which keeps a copy of the data and then updates the chart
 * and the hint.
 */
#include "home/stats/DataThreeView.h"

#include "home/stats/DataCard.h"
#include "home/stats/FastingChartData.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"
#include "platform/ui/chart/AreaChartView.h"

#include <QLabel>
#include <QPainter>

#include "platform/ui/Fonts.h"

DataThreeView::DataThreeView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setUI();
}

void DataThreeView::setUI()
{
    // Lets the widgets be built once only; a second call would stack another set on top.
    if (chartView)
        return;
    backView = new QWidget(this);
    auto *unit = PlainLabel::make(this, Fonts::regular(11), Theme::color(Theme::Colour::TextSecondary),
                                  QStringLiteral("单位：小时"));
    unit->setGeometry(14, 16, 120, 16);
    m_hint = PlainLabel::make(this, Fonts::regular(11), Theme::color(Theme::Colour::TextFaint),
                              QStringLiteral("左右滑动查看更早的记录"), Qt::AlignCenter);
    chartView = new AreaChartView(backView);
    chartView->setAccessibleName(QStringLiteral("最近的断食时长图表"));
    // The card is 24 narrower than the screen on the data page, and the 12 inset on each side
    // takes off another 24.
    chartView->setGeometry(0, 0, ScreenMetrics::width() - 48, 180);
    // Places the children at once instead of waiting for the first resize event; the null event
    // skips the base class call.
    resizeEvent(nullptr);
}

void DataThreeView::setDict(const QJsonObject &dict)
{
    setChart(FastingChartData::fromStats(dict, QStringLiteral("h")));
}

void DataThreeView::setChart(const AreaChartData &chart)
{
    m_chartModel = chart;
    // Must come before the hint is updated, which reads the scroll range from the chart's model.
    chartView->setData(m_chartModel);
    // The hint only makes sense when there is more to scroll to.
    m_hint->setVisible(chartView->model().maxScrollX() > 0);
}

void DataThreeView::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    // The chart is 180 high and inset 12 on both sides of the card.
    backView->setGeometry(12, 42, std::max(0, width() - 24), 180);
    m_hint->setGeometry(0, 232, width(), 18);
}

void DataThreeView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DataCard::paintBackground(p, this);
}
