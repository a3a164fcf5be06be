// The ring clock: one paint with stage marks at 3x, one tick (label update), and a reply with
// 20,000 stage marks built and painted.
#include "core/Clock.h"
#include "home/header/HomeRingView.h"
#include "home/header/homeHeaderView.h"
#include "platform/ui/Animation.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {
// The figures agree with each other: 34215 seconds gone plus 23385 left make 57600, the 16 hours
// between the two times, and 34215 / 57600 gives the 0.59.
QJsonObject plan()
{
    return QJsonDocument::fromJson(R"({"mod":"1","type":"1","button":"开始进食","current_duration":"34215",
        "current_remaining":"23385","current_time_dot":"0.59","create_at":"2024-03-01 20:00:00",
        "estimated_end":"2024-03-02 12:00:00","blood_glucose_dot":[{"icon":"","time_dot":"0.25"},
        {"icon":"","time_dot":"0.5"},{"icon":"","time_dot":"0.75"}]})")
        .object();
}

void BM_RingClockPaint3x(benchmark::State &state)
{
    Animation::setEnabled(false);
    homeHeaderView header(QRect(0, 0, 375, 450));
    header.setDict(PlanEntity(plan()));
    HomeRingView *ring = header.backView();
    // 750 pixels at a ratio of 3 give the painter 250 by 250 logical units.
    QImage image(750, 750, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(3.0);
    for (auto _ : state) {
        // Without a fresh fill, half-transparent edges would build up from one paint to the next.
        image.fill(Qt::white);
        QPainter p(&image);
        ring->render(&p);
        // The painter is closed before the pixels are read and before the next round fills the
        // image.
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RingClockPaint3x)->Unit(benchmark::kMillisecond);

void BM_RingClockTick(benchmark::State &state)
{
    Animation::setEnabled(false);
    homeHeaderView header(QRect(0, 0, 375, 450));
    header.setDict(PlanEntity(plan()));
    for (auto _ : state)
        header.function();
}
BENCHMARK(BM_RingClockTick)->Unit(benchmark::kMicrosecond);
// A reply with 20,000 stage marks: building them and one paint at 3x.
void BM_RingClockMarks20000(benchmark::State &state)
{
    Animation::setEnabled(false);
    QJsonObject reply = plan();
    QJsonArray dots;
    // Marks lie 0.00005 apart, from 0.000000 to 0.999950, so fewer than five decimals would make
    // neighbours equal.
    for (int i = 0; i < 20000; ++i)
        dots.append(QJsonObject{{"icon", ""}, {"time_dot", QString::number(i / 20000.0, 'f', 6)}});
    // Replaces the three marks that plan() put under the same key.
    reply.insert("blood_glucose_dot", dots);
    QImage image(750, 750, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(3.0);
    for (auto _ : state) {
        // The header is made inside the loop, so its construction and destruction count in the
        // time too.
        homeHeaderView header(QRect(0, 0, 375, 450));
        header.setDict(PlanEntity(reply));
        image.fill(Qt::white);
        QPainter p(&image);
        header.backView()->render(&p);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RingClockMarks20000)->Unit(benchmark::kMillisecond);
} // namespace
