// The entry of the benchmark program: Google Benchmark inside an application object on the
// offscreen platform, which the widget benchmarks need.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

int runLaunchBenchmark(int argc, char **argv); // bench_launch.cpp

int main(int argc, char **argv)
{
    // Start-up and memory beside a bare window, program against program (no Google Benchmark).
    if (argc > 1 && std::string(argv[1]) == "--launch")
        return runLaunchBenchmark(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The memory benchmark measures a process that makes its own application object, so a run
    // that selects it gets none from here (it reports "run alone" otherwise).
    const std::string filter = benchmark::GetBenchmarkFilter();
    const bool memoryRun = !filter.empty() && filter.front() != '-' && filter.find("Memory") != std::string::npos;
    std::unique_ptr<QApplication> app;
    if (!memoryRun) {
        app = std::make_unique<QApplication>(argc, argv);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
