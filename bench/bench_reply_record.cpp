// Reading replies through the reply record and the accessors, beside a bare JSON parse of the same
// bytes: the accessors should add little to the parse (goal: at most 1.3 times).
#include "core/JXResponseModel.h"
#include "tests/support/SampleState.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

QByteArray currentPlanReply()
{
    static const QByteArray bytes = [] {
        SampleState state;
        FakeRequest start;
        start.body = "plan_id=16&estimated_duration=16";
        const QDateTime now(QDate(2024, 3, 5), QTime(20, 0));
        state.startPlan(start, now);
        return state.currentPlan(now.addSecs(5 * 3600)).body;
    }();
    return bytes;
}

QByteArray historyReply()
{
    static const QByteArray bytes = [] {
        QJsonArray rows;
        for (int i = 0; rows.size() < 6500; ++i)
            rows.append(QJsonObject{{"title", QStringLiteral("16:8 轻断食 第%1天").arg(i)},
                                    {"begin_time", "2024-03-05 20:00:00"},
                                    {"end_time", "2024-03-06 12:00:00"},
                                    {"total_time", 57600 + i},
                                    {"type", i % 2 ? "1" : "2"},
                                    {"weight", 65.5 - i * 0.01}});
        const QJsonObject reply{{"code", 200}, {"message", "ok"}, {"data", QJsonObject{{"list", rows}}}};
        return QJsonDocument(reply).toJson(QJsonDocument::Compact);
    }();
    return bytes;
}

qint64 readPlan(const JXResponseModel &model)
{
    qint64 sink = model.code + stringForKey(model.data, "title").size() + stringForKey(model.data, "type").size();
    sink += numberForKey(model.data, "current_duration").longLongValue();
    sink += stringForKey(model.data, "current_time_dot").size() + stringForKey(model.data, "create_at").size();
    const QJsonObject status = dictionaryForKey(model.data, "blood_glucose_status");
    for (const QJsonValue &stage : arrayForKey(status, "icon_list"))
        sink += stringForKey(stage, "name").size() + stringForKey(stage, "content").size();
    for (const QJsonValue &day : arrayForKey(model.data, "weekly_json"))
        sink += numberForKey(day, "min").intValue() + numberForKey(day, "max").intValue();
    for (const QJsonValue &meal : arrayForKey(model.data, "diet_plan"))
        for (const QJsonValue &food : arrayForKey(meal, "list"))
            sink += stringForKey(food, "name").size() + stringForKey(food, "heat").size();
    return sink;
}

qint64 readHistory(const JXResponseModel &model)
{
    qint64 sink = model.code;
    for (const QJsonValue &row : arrayForKey(model.data, "list")) {
        sink += stringForKey(row, "title").size() + stringForKey(row, "begin_time").size();
        sink += stringForKey(row, "end_time").size() + stringForKey(row, "total_time").size();
        sink += stringForKey(row, "type").size() + stringForKey(row, "weight").size();
    }
    return sink;
}

void BM_BareParse_CurrentPlan(benchmark::State &state)
{
    const QByteArray bytes = currentPlanReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReplyRecord_CurrentPlan(benchmark::State &state)
{
    const QByteArray bytes = currentPlanReply();
    for (auto _ : state) {
        const JXResponseModel model = JXResponseModel::initWithDict(QJsonDocument::fromJson(bytes).object());
        benchmark::DoNotOptimize(readPlan(model));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_BareParse_History1MB(benchmark::State &state)
{
    const QByteArray bytes = historyReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReplyRecord_History1MB(benchmark::State &state)
{
    const QByteArray bytes = historyReply();
    for (auto _ : state) {
        const JXResponseModel model = JXResponseModel::initWithDict(QJsonDocument::fromJson(bytes).object());
        benchmark::DoNotOptimize(readHistory(model));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_BareParse_CurrentPlan);
BENCHMARK(BM_ReplyRecord_CurrentPlan);
BENCHMARK(BM_BareParse_History1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyRecord_History1MB)->Unit(benchmark::kMillisecond);
