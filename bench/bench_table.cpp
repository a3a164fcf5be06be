// The kit's table with 100, 10,000 and 100,000 rows, of one height (uniform:1) or each its own
// (uniform:0): opening it, scrolling to the end and back, and reloading it. Goal: open and reload of
// 100,000 rows within twice the time of 100 rows, and less than 20 MB more resident memory. Rows of
// their own heights are asked their heights only near the screen (the others count at the average
// asked so far), so both kinds cost what is visible. Counters: peak_rss_growth_mb
// (highest resident size during the case above the resident size before it) and rows_made (row widgets the table
// built).
#include "bench/ProcessMemory.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TableView.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <benchmark/benchmark.h>

#include <memory>

using ProcessMemory::resetPeak;
using ProcessMemory::statusKb;

namespace {

struct Fixture
{
    std::unique_ptr<QWidget> window;
    TableView *table = nullptr;

    Fixture(int rows, bool uniform)
    {
        window = std::make_unique<QWidget>();
        window->resize(375, 667);
        table = new TableView(window.get());
        table->setGeometry(0, 0, 375, 667);
        TableView::DataSource source;
        source.numberOfRows = [rows](int) { return rows; };
        // One height for all rows (the history, foods and water lists), or each its own (the tips).
        if (uniform)
            source.uniformRowHeight = [](int) { return 74; };
        else
            source.rowHeight = [](int, int row) { return row % 3 ? 64 : 80; };
        source.cellForRow = [](int, int) {
            auto *cell = new QWidget;
            auto *label = new QLabel(cell);
            label->setObjectName(QStringLiteral("title"));
            label->setGeometry(16, 10, 300, 22);
            return cell;
        };
        source.configureCell = [](QWidget *cell, int, int row) {
            cell->findChild<QLabel *>(QStringLiteral("title"))->setText(QStringLiteral("第%1行").arg(row + 1));
        };
        table->setDataSource(std::move(source));
    }
};

// The case's table (rows: range 0, of one height: range 1), loaded, with animations off.
Fixture loadedTable(const benchmark::State &state)
{
    Animation::setEnabled(false);
    Fixture f(int(state.range(0)), state.range(1) != 0);
    f.table->reloadData();
    return f;
}

// Starts a case's measure once the table is set up: pending events settled, the resident size of now
// noted (returned, in kilobytes) and a new peak started.
double startMeasuring()
{
    QCoreApplication::processEvents();
    const double before = statusKb("VmRSS");
    resetPeak();
    return before;
}

// Every case runs for 100, 10,000 and 100,000 rows, of one height and each of its own.
void tableSizes(benchmark::internal::Benchmark *b)
{
    b->ArgsProduct({{100, 10000, 100000}, {1, 0}})->ArgNames({"rows", "uniform"});
}

void report(benchmark::State &state, double rssBeforeKb, const TableView *table)
{
    state.counters["peak_rss_growth_mb"] = (statusKb("VmHWM") - rssBeforeKb) / 1024.0;
    state.counters["peak_rss_mb"] = statusKb("VmHWM") / 1024.0;
    state.counters["rows_made"] = table ? table->rowsMade() : 0;
}

void BM_TableOpen(benchmark::State &state)
{
    Animation::setEnabled(false);
    const int rows = int(state.range(0));
    const double before = startMeasuring();
    int made = 0;
    for (auto _ : state) {
        Fixture f(rows, state.range(1) != 0);
        f.table->reloadData();
        benchmark::DoNotOptimize(f.table->rowButton(0, 0));
        made = f.table->rowsMade();
    }
    QCoreApplication::processEvents();
    report(state, before, nullptr);
    state.counters["rows_made"] = made;
}
BENCHMARK(BM_TableOpen)->Apply(tableSizes)->Unit(benchmark::kMicrosecond);

void BM_TableScrollToEndAndBack(benchmark::State &state)
{
    const int rows = int(state.range(0));
    Fixture f = loadedTable(state);
    const double before = startMeasuring();
    for (auto _ : state) {
        f.table->setContentOffset(f.table->maxOffset());
        benchmark::DoNotOptimize(f.table->rowButton(0, rows - 1));
        f.table->setContentOffset(QPoint(0, 0));
        benchmark::DoNotOptimize(f.table->rowButton(0, 0));
    }
    report(state, before, f.table);
}
BENCHMARK(BM_TableScrollToEndAndBack)->Apply(tableSizes)->Unit(benchmark::kMicrosecond);

// Scrolling the whole list a screen at a time, as a person flicking through it does.
void BM_TableScrollThrough(benchmark::State &state)
{
    Fixture f = loadedTable(state);
    const double before = startMeasuring();
    for (auto _ : state) {
        for (int y = 0; y < f.table->maxOffset().y(); y += f.table->height())
            f.table->setContentOffset(QPoint(0, y));
        f.table->setContentOffset(QPoint(0, 0));
    }
    report(state, before, f.table);
}
BENCHMARK(BM_TableScrollThrough)->Apply(tableSizes)->Unit(benchmark::kMillisecond);

void BM_TableReload(benchmark::State &state)
{
    Fixture f = loadedTable(state);
    f.table->setContentOffset(QPoint(0, f.table->maxOffset().y() / 2));
    const double before = startMeasuring();
    for (auto _ : state) {
        f.table->reloadData();
        benchmark::DoNotOptimize(f.table->builtRows().size());
    }
    report(state, before, f.table);
}
BENCHMARK(BM_TableReload)->Apply(tableSizes)->Unit(benchmark::kMicrosecond);

} // namespace
