/*
 * Times the area chart with a year of values: painting it off screen, and handing it the data.
 */
#include "platform/ui/chart/AreaChartView.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {
AreaChartData yearOfFasts()
{
    AreaChartData d;
    const QDate start(2023, 1, 1);
    for (int i = 0; i < 365; ++i) {
        d.categories.append(start.addDays(i).toString(QStringLiteral("MM-dd")));
        // Day 3 gives 111 % 100 = 11, so 13.1; values stay between 12.0 and 21.9, under the top
        // tick.
        d.values.append(12.0 + (i * 37 % 100) / 10.0);
    }
    d.yTicks = {0, 6, 12, 18, 24};
    d.valueSuffix = QStringLiteral("h");
    return d;
}

void BM_ChartPaint365(benchmark::State &state)
{
    AreaChartView view;
    view.resize(303, 180);
    view.setData(yearOfFasts());
    if (state.range(0) == 1)
        view.setSelectedIndex(360);
    // 606 by 360 pixels at ratio 2.
    QImage image(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        view.paint(painter);
    }
}
// 0 paints without a selection, 1 with point 360 selected.
BENCHMARK(BM_ChartPaint365)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ChartSetData365(benchmark::State &state)
{
    AreaChartView view;
    view.resize(303, 180);
    // Built outside the loop, so only setData() is timed.
    const AreaChartData data = yearOfFasts();
    for (auto _ : state)
        view.setData(data);
}
BENCHMARK(BM_ChartSetData365)->Unit(benchmark::kMicrosecond);

} // namespace
