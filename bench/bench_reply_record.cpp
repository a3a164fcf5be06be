// Reading replies through the reply record and the accessors, beside plain Qt reading of the same
// values from the same bytes (parse, look up, convert to the same text): the accessors should add
// little (goal: at most 1.3 times). BM_BarePlainQt_<case> pairs with BM_ReplyRecord_<case>.
#include "core/JXResponseModel.h"
#include "fakes/SampleState.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The reply is built once, on the first call, by the lambda that initialises the static; later
// calls return those same bytes. Both current-plan benchmarks therefore parse identical input and
// pay nothing for the sample state inside their timed loops.
QByteArray currentPlanReply()
{
    static const QByteArray bytes = [] {
        SampleState state;
        FakeRequest start;
        start.body = "plan_id=16&estimated_duration=16";
        // A fixed clock instead of the current time keeps the body the same from run to run. The
        // plan starts at 20:00 on 5 March and is read 5 * 3600 s later, at 01:00 on 6 March, so it
        // is queried part-way through its 16 hours.
        const QDateTime now(QDate(2024, 3, 5), QTime(20, 0));
        state.startPlan(start, now);
        return state.currentPlan(start, now.addSecs(5 * 3600)).body;
    }();
    return bytes;
}

// Built once like the plan reply, with 6500 rows of roughly 150 bytes each, which gives the
// megabyte in the benchmarks' names. The compact form keeps indentation out of the parse time.
QByteArray historyReply()
{
    static const QByteArray bytes = [] {
        QJsonArray rows;
        // Each pass appends one row, so i runs from 0 to 6499. Titles and numbers vary with i,
        // total_time going from 57600 to 64099. The weight falls from 65.5 to about 0.51, so it
        // stays positive, and it is whole at some rows, such as 65 at i = 50, which exercises both
        // ways of showing a weight.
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

// The reply record and the accessors, as the screens read these replies.
qint64 readPlan(const JXResponseModel &model)
{
    // The sum of text lengths and numbers uses each value read and gives one figure to compare
    // with plainPlan. A field added or dropped here needs the same change there, or sameReading
    // stops the benchmark.
    qint64 sink = model.code + model.msg.size() + stringForKey(model.data, "title").size();
    sink += stringForKey(model.data, "type").size() + numberForKey(model.data, "current_duration").longLongValue();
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

// Must read the same fields as plainHistory. Here total_time and weight, numbers in the reply, are
// asked for as text, so the accessor's number formatting is part of what is measured.
qint64 readHistory(const JXResponseModel &model)
{
    qint64 sink = model.code + model.msg.size();
    for (const QJsonValue &row : arrayForKey(model.data, "list")) {
        sink += stringForKey(row, "title").size() + stringForKey(row, "begin_time").size();
        sink += stringForKey(row, "end_time").size() + stringForKey(row, "total_time").size();
        sink += stringForKey(row, "type").size() + stringForKey(row, "weight").size();
    }
    return sink;
}

// Plain Qt reading of the same values into the same results, knowing each value's type: no
// tolerance for missing or mistyped values.
qint64 plainPlan(const QJsonObject &reply)
{
    const QJsonObject data = reply.value(QLatin1String("data")).toObject();
    qint64 sink =
        reply.value(QLatin1String("code")).toInteger() + reply.value(QLatin1String("message")).toString().size();
    sink += data.value(QLatin1String("title")).toString().size() + data.value(QLatin1String("type")).toString().size();
    // The plan reply carries this duration as text, hence toString before toLongLong. On a JSON
    // number toString would give an empty string and the sum would gain 0, making the two readings
    // differ.
    sink += data.value(QLatin1String("current_duration")).toString().toLongLong();
    sink += data.value(QLatin1String("current_time_dot")).toString().size();
    sink += data.value(QLatin1String("create_at")).toString().size();
    const QJsonObject status = data.value(QLatin1String("blood_glucose_status")).toObject();
    for (const QJsonValue &stage : status.value(QLatin1String("icon_list")).toArray()) {
        const QJsonObject object = stage.toObject();
        sink += object.value(QLatin1String("name")).toString().size();
        sink += object.value(QLatin1String("content")).toString().size();
    }
    for (const QJsonValue &day : data.value(QLatin1String("weekly_json")).toArray()) {
        const QJsonObject object = day.toObject();
        sink += object.value(QLatin1String("min")).toInt() + object.value(QLatin1String("max")).toInt();
    }
    for (const QJsonValue &meal : data.value(QLatin1String("diet_plan")).toArray()) {
        // toArray returns by value, so the range-for keeps the array alive although the temporary
        // object it came from is gone.
        for (const QJsonValue &food : meal.toObject().value(QLatin1String("list")).toArray()) {
            const QJsonObject object = food.toObject();
            sink += object.value(QLatin1String("name")).toString().size();
            sink += object.value(QLatin1String("heat")).toString().size();
        }
    }
    return sink;
}

qint64 plainHistory(const QJsonObject &reply)
{
    qint64 sink =
        reply.value(QLatin1String("code")).toInteger() + reply.value(QLatin1String("message")).toString().size();
    const QJsonArray rows = reply.value(QLatin1String("data")).toObject().value(QLatin1String("list")).toArray();
    for (const QJsonValue &row : rows) {
        const QJsonObject object = row.toObject();
        sink += object.value(QLatin1String("title")).toString().size();
        sink += object.value(QLatin1String("begin_time")).toString().size();
        sink += object.value(QLatin1String("end_time")).toString().size();
        // Turned into text because readHistory gets it as text: 57600 adds 5 to the sum, not
        // 57600.
        sink += QString::number(object.value(QLatin1String("total_time")).toInteger()).size();
        sink += object.value(QLatin1String("type")).toString().size();
        // Whole weights show without decimals, others with two, as the accessors show them.
        const double weight = object.value(QLatin1String("weight")).toDouble();
        // A weight of 65 becomes "65" and adds 2, while 65.5 becomes "65.50" and adds 5. Narrowing
        // to float before formatting is part of matching the accessors' text, so it belongs in the
        // timed work too.
        sink += (weight == std::trunc(weight) ? QString::number(qint64(weight))
                                              : QString::number(double(float(weight)), 'f', 2))
                    .size();
    }
    return sink;
}

// Both sides must read the same values, or the ratio means nothing.
bool sameReading(benchmark::State &state, qint64 plain, qint64 record)
{
    if (plain == record)
        return true;
    // SkipWithError marks the run as failed but does not leave the function, so the false result
    // tells the caller to return before its timed loop.
    state.SkipWithError("plain and reply-record readings differ");
    return false;
}

// The bytes are fetched before the loop, so only parsing and reading are timed. DoNotOptimize
// keeps the compiler from dropping a sum nobody uses.
void BM_BarePlainQt_CurrentPlan(benchmark::State &state)
{
    const QByteArray bytes = currentPlanReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainPlan(QJsonDocument::fromJson(bytes).object()));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReplyRecord_CurrentPlan(benchmark::State &state)
{
    const QByteArray bytes = currentPlanReply();
    const QJsonObject reply = QJsonDocument::fromJson(bytes).object();
    // Checked once on an already parsed reply, outside the timed loop, so the comparison costs the
    // measurement nothing.
    if (!sameReading(state, plainPlan(reply), readPlan(JXResponseModel::initWithDict(reply))))
        return;
    for (auto _ : state) {
        // Parsing and building the record both happen in each iteration, as the parse does on the
        // plain side; the difference between the pair is then the record and its accessors alone.
        const JXResponseModel model = JXResponseModel::initWithDict(QJsonDocument::fromJson(bytes).object());
        benchmark::DoNotOptimize(readPlan(model));
    }
    // Set after the loop, when the iteration count is final, so that the report also shows bytes
    // per second.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_BarePlainQt_History1MB(benchmark::State &state)
{
    const QByteArray bytes = historyReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainHistory(QJsonDocument::fromJson(bytes).object()));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReplyRecord_History1MB(benchmark::State &state)
{
    const QByteArray bytes = historyReply();
    const QJsonObject reply = QJsonDocument::fromJson(bytes).object();
    if (!sameReading(state, plainHistory(reply), readHistory(JXResponseModel::initWithDict(reply))))
        return;
    for (auto _ : state) {
        const JXResponseModel model = JXResponseModel::initWithDict(QJsonDocument::fromJson(bytes).object());
        benchmark::DoNotOptimize(readHistory(model));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The parse alone, for scale.
void BM_ParseOnly_History1MB(benchmark::State &state)
{
    // Uses the same bytes as the two history benchmarks, so its time can be subtracted from theirs
    // to see what the reading itself costs.
    const QByteArray bytes = historyReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_BarePlainQt_CurrentPlan);
BENCHMARK(BM_ReplyRecord_CurrentPlan);
// Benchmarks run in the order registered, which puts the parse time just above the history pair it
// helps to read. The unit changes only how times are printed.
BENCHMARK(BM_ParseOnly_History1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePlainQt_History1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyRecord_History1MB)->Unit(benchmark::kMillisecond);
