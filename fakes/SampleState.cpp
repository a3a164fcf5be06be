/*
 * Answers the app's requests from a state kept for each user, so that what one call saves the next
 * one shows. install() loads the sample routes and then puts handlers over those that depend on
 * the user; the services must listen by then, because picture addresses contain the port. The
 * handlers share a wrapper that takes the lock, starts a new water day, runs the method and saves.
 * Users are found by the "uid" header and created when first seen. setStateFile() brings back
 * users and photos, and save() writes the file when the state has changed.
 */
#include "fakes/SampleState.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/JXDictionaryAccessors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUuid>

namespace {
// Used to write replies and also to read "record_at" in addWeightEntry(), so a change affects what
// clients must send.
const char *kTimeFormat = "yyyy-MM-dd HH:mm:ss";
// Also the form of the day keys in the state file; with another format the saved weights would no
// longer be read.
const char *kDayFormat = "yyyy-MM-dd";

// The sample user that scripts/run seeds: a returning user with a history of weights.
const QString kSampleUid = QStringLiteral("80012345");

// The position carries meaning: fillPictures() turns it into the picture number, and stages()
// pairs it with its spans and texts. Keep the three lists in step.
const QStringList &stageNames()
{
    static const QStringList names{QStringLiteral("血糖上升"), QStringLiteral("血糖下降"), QStringLiteral("血糖平稳"),
                                   QStringLiteral("脂肪燃烧"), QStringLiteral("酮症状态")};
    return names;
}

// Moods and body states of the body-state page, as record.json lists them.
const QList<QPair<QString, QString>> &moods()
{
    // A list and not a map because fillPictures() numbers the mood pictures by position. The first
    // text is the "mode_id" that createBodyRecord() accepts.
    static const QList<QPair<QString, QString>> list{{"1", QStringLiteral("开心")},
                                                     {"2", QStringLiteral("平静")},
                                                     {"3", QStringLiteral("疲惫")},
                                                     {"4", QStringLiteral("焦虑")},
                                                     {"5", QStringLiteral("难过")}};
    return list;
}

// Looked up with the identifiers of "physical_id"; records store the text, so a changed wording
// does not reach records already kept.
const QMap<QString, QString> &bodyStates()
{
    static const QMap<QString, QString> map{{"11", QStringLiteral("精力充沛")}, {"12", QStringLiteral("睡眠良好")},
                                            {"13", QStringLiteral("有饥饿感")}, {"14", QStringLiteral("头晕乏力")},
                                            {"15", QStringLiteral("肠胃不适")}, {"16", QStringLiteral("排便顺畅")}};
    return map;
}

// The five steps of a fast. The icons are left empty on purpose: withPictures() fills them when
// the reply goes out.
QJsonArray stages()
{
    const QJsonArray spans{QStringLiteral("0-2小时"), QStringLiteral("2-5小时"), QStringLiteral("5-8小时"),
                           QStringLiteral("8-12小时"), QStringLiteral("12小时以上")};
    const QJsonArray texts{QStringLiteral("进食后血糖升高，身体分泌胰岛素，把葡萄糖送进细胞储存起来。"),
                           QStringLiteral("胰岛素水平回落，血糖逐渐下降，饥饿感开始出现，多喝水可以缓解。"),
                           QStringLiteral("血糖趋于平稳，身体开始动用肝脏储存的糖原来维持能量。"),
                           QStringLiteral("糖原逐渐消耗，身体转向分解脂肪供能，这是减脂的关键阶段。"),
                           QStringLiteral("脂肪分解产生酮体，大脑和肌肉开始利用酮体，精力更加集中。")};
    QJsonArray list;
    for (int i = 0; i < stageNames().size(); ++i)
        list.append(QJsonObject{{"icon", ""},
                                {"icon_non", ""},
                                {"name", stageNames().at(i)},
                                {"duration_time", spans[i]},
                                {"content", texts[i]}});
    return list;
}

// A value of the query, the form body or a multipart field.
QString param(const FakeRequest &request, const QString &key)
{
    // The query comes before the form, and the form before the multipart fields. A key that is
    // present with an empty value ends the search.
    const QMap<QString, QString> query = request.query();
    if (query.contains(key))
        return query.value(key);
    const QMap<QString, QString> form = request.form();
    if (form.contains(key))
        return form.value(key);
    for (const FakePart &part : request.parts) {
        // Parts with a file name are uploads, not fields, and are not read as text.
        if (QString::fromUtf8(part.name) == key && part.fileName.isEmpty())
            return QString::fromUtf8(part.data);
    }
    return {};
}

// A decimal the user entered, or nothing when it is not a plain finite number in the range.
std::optional<double> number(const QString &text, double low, double high)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

// One decimal, so 68.46 reads "68.5". Also used for the body mass index, which is shown the same
// way.
QString kg(double value)
{
    return QString::number(value, 'f', 1);
}

// A figure the user may not have given: empty when unknown, which the screens show as not known.
QString kg(const std::optional<double> &value)
{
    return value ? kg(*value) : QString();
}

// Hours as the data tab shows them: "16", "16.5".
QString hoursText(double hours)
{
    // Rounds to tenths before the ".0" is cut: 16.04 gives "16" and 16.46 gives "16.5". bmiInfo()
    // shows the height with it too.
    QString text = QString::number(std::round(hours * 10) / 10, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

// The fasting hours a plan's title names ("16:8 轻断食" gives 16), or 0.
qint64 titleHours(const QString &title)
{
    const qsizetype colon = title.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return 0;
    bool ok = false;
    const qint64 hours = title.left(colon).trimmed().toLongLong(&ok);
    // The limits leave at least one hour each for fasting and eating. A title outside them counts
    // as naming no hours, and the caller falls back to its default.
    return ok && hours >= 1 && hours <= 23 ? hours : 0;
}

// Low-energy days a week of the week plan with this title ("5:2" gives 2; every other day gives 3.5).
double lowDaysPerWeek(const QString &title)
{
    // Takes the word after the colon up to the first space: "5:2 轻断食" leaves "2". Titles without a
    // number from 1 to 6 there count as every other day, 7 / 2 = 3.5.
    const qsizetype colon = title.indexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const double days = title.mid(colon + 1).section(QLatin1Char(' '), 0, 0).toDouble(&ok);
        if (ok && days >= 1 && days <= 6)
            return days;
    }
    return 3.5;
}

// A file that is missing, malformed or not an object gives an empty object, so callers find
// nothing to go through instead of failing.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Each limit belongs to the band above it: 18.5 is already normal and 24 already overweight.
QString bmiBand(double bmi)
{
    if (bmi < 18.5)
        return QStringLiteral("体重过轻");
    if (bmi < 24)
        return QStringLiteral("正常体重");
    if (bmi < 28)
        return QStringLiteral("超重");
    if (bmi < 32)
        return QStringLiteral("重度超重");
    return QStringLiteral("严重超重");
}

// The refusal is the code 400 inside the envelope; the HTTP status stays 200, so clients have to
// read the body.
FakeReply badInput(const QString &message)
{
    return FakeReply::envelope(400, message);
}
} // namespace

// The weights are sorted by day, so the last one is the most recent whatever the order of entry.
// Without entries the initial weight stands in, which may be unknown as well.
std::optional<double> SampleState::User::currentKg() const
{
    if (!weights.isEmpty())
        return weights.last();
    return initialKg;
}

// Reads the catalogue that the handlers later personalise. It needs no running service, because
// the picture fields are filled only when a reply is made.
SampleState::SampleState()
{
    const QDir routes(QStringLiteral(NOMVARA_SAMPLE_ROUTES));
    // The picture folder lies beside the routes folder: ".../routes" leads to ".../pictures".
    m_pictureFolder = QFileInfo(routes.path()).dir().filePath(QStringLiteral("pictures"));
    // The plans and the meal list of the sample replies; the state makes them the user's own.
    for (const QJsonValue &route : arrayForKey(readJson(routes.filePath(QStringLiteral("plan.json"))), "routes")) {
        if (stringForKey(route, "path") != QLatin1String("/api/home/planDetail"))
            continue;
        const QJsonObject detail = dictionaryForKey(dictionaryForKey(route, "body"), "data");
        // The identifier is the key under which planCatalogue() finds the plan, so entries without
        // one are left out.
        if (!stringForKey(detail, "id").isEmpty())
            m_plans.insert(stringForKey(detail, "id"), detail);
    }
    for (const QJsonValue &route : arrayForKey(readJson(routes.filePath(QStringLiteral("home.json"))), "routes")) {
        if (stringForKey(route, "path") == QLatin1String("/api/home/getDietList"))
            m_meals = arrayForKey(dictionaryForKey(dictionaryForKey(route, "body"), "data"), "diet_plan");
    }
}

// A missing header gives an empty identifier, which is a key like the others: newUser() gives it
// the figures of the sample user.
QString SampleState::uidOf(const FakeRequest &request)
{
    return QString::fromUtf8(request.header("uid")).trimmed();
}

// Builds a user's first state without storing it; user() does that. The fixed hash seed keeps the
// generated name the same from run to run, with a number from 1000 to 9999.
SampleState::User SampleState::newUser(const QString &uid, const QDate &today) const
{
    User u;
    u.created = today;
    // An anonymous name until the user logs in; the same identifier always gets the same name.
    u.username = QStringLiteral("游客%1").arg(1000 + qHash(uid, 7) % 9000);
    if (uid == kSampleUid || uid.isEmpty()) {
        // The example figures of the sample user. Everyone else starts with nothing: the screens show
        // only what the user entered.
        u.heightCm = 165;
        u.initialKg = 72.0;
        u.targetKg = 62.0;
        // A month of weights, from the first weight to today's, with the small ups and downs of real days.
        const double first = *u.initialKg;
        // The trend is a straight line from 72.0 to 68.5. For day 15 it is 68.5 + 3.5 * 15 / 29 =
        // 70.31, the sine adds about 0.11, and 70.4 is stored.
        const double now = 68.5;
        for (int day = 29; day >= 0; --day) {
            const double trend = now + (first - now) * day / 29.0;
            // No wobble on the first and last day, so the history starts exactly at the initial
            // weight and ends exactly at the current one.
            const double wobble = day == 0 || day == 29 ? 0 : 0.3 * std::sin(day * 1.7);
            u.weights.insert(today.addDays(-day), std::round((trend + wobble) * 10) / 10);
        }
        // Two weeks of 16:8 fasts ended in the morning, a few days missed, some a little longer.
        for (int day = 14; day >= 1; --day) {
            // The gaps break the series into runs of 4, 4 and 3 days, which leaves 11 fasts and a
            // longest streak of 4 in statistics().
            if (day == 4 || day == 9 || day == 10)
                continue;
            // Starting at 20:00 on the evening before makes the fast end on the day being counted.
            const QDateTime begin(today.addDays(-day - 1), QTime(20, 0));
            // Gives 16, 16.75 or 17.5 hours. Day 14: 960 + 2 * 45 = 1050 minutes, from 20:00 to
            // 13:30. Day 5 would reach 1050 too, but loses 90 and ends at 960.
            const int minutes = 16 * 60 + (day % 3) * 45 - (day % 5 == 0 ? 90 : 0);
            u.fasts.append(QJsonObject{{"begin", begin.toString(Qt::ISODate)},
                                       {"end", begin.addSecs(minutes * 60).toString(Qt::ISODate)},
                                       {"title", QStringLiteral("16:8 轻断食")}});
        }
    }
    return u;
}

// Finds the user or creates one on first sight. The reference points into the hash, so it must not
// be used after another user is inserted or removed. Callers hold m_mutex.
SampleState::User &SampleState::user(const QString &uid)
{
    auto found = m_users.find(uid);
    if (found == m_users.end())
        found = m_users.insert(uid, newUser(uid, QDate::currentDate()));
    return *found;
}

// The same for const callers: a reading request can be the first one of a user, so this overload
// inserts as well. Keep both in step.
const SampleState::User &SampleState::user(const QString &uid) const
{
    auto found = m_users.find(uid);
    if (found == m_users.end())
        found = m_users.insert(uid, newUser(uid, QDate::currentDate()));
    return *found;
}

// Call after the services have started. The handlers keep `this`, so the state has to outlive the
// requests served through them.
void SampleState::install(FakeServices &services)
{
    m_pictureBase = services.data().baseUrl() + QStringLiteral("/pictures/");

    // The sample routes again, now with their empty picture fields filled (the address of the
    // pictures is known only once the service listens).
    const QDir routes(QStringLiteral(NOMVARA_SAMPLE_ROUTES));
    // The sample routes go in first: setHandler() without a query replaces a route whole, so the
    // handlers set further down win over the samples, while paths without a handler keep their
    // sample reply.
    for (const QString &name : routes.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(routes.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject area = QJsonDocument::fromJson(file.readAll()).object();
        QJsonValue list = area.value(QStringLiteral("routes"));
        // Works on the parsed list, so the addresses are already inside the bodies when
        // loadRoutes() turns them into text.
        fillPictures(list);
        if (area.value(QStringLiteral("service")).toString() == QLatin1String("account"))
            services.account().loadRoutes(list);
        else
            services.data().loadRoutes(list);
    }

    using Handler = std::function<FakeReply(const FakeRequest &)>;
    // Every handler answers for the request's user, one at a time across both services.
    const auto as = [this](std::function<FakeReply(const FakeRequest &)> reply) -> Handler {
        return [this, reply](const FakeRequest &request) {
            // Held for the whole request, which is why the methods called from here read and
            // change the state without a lock of their own.
            std::lock_guard lock(m_mutex);
            // A new day starts with no water drunk.
            User &u = user(request);
            // Checked on each request and not by a timer, so the change of day takes effect at the
            // user's next request. A user whose day is not set yet starts with an empty list too.
            if (u.waterDay != QDate::currentDate()) {
                u.water = QJsonArray();
                u.waterDay = QDate::currentDate();
            }
            // `u` is not used after this call: login() and activate() may insert users and so move
            // the entry it refers to.
            const FakeReply answer = reply(request);
            // Saving comes before the answer, so a client that has its reply finds the change
            // already written, provided the write succeeded. Requests that change nothing cost a
            // comparison but no write.
            save();
            return answer;
        };
    };
    // Functions, not values: the time is taken at each request, not once when the handlers are
    // installed. The handlers hold copies of them, since these locals end with install().
    const auto now = [] { return QDateTime::currentDateTime(); };
    const auto today = [] { return QDate::currentDate(); };
    FakeService &data = services.data();
    FakeService &account = services.account();

    data.setHandler("GET", "/api/home/findPlanEntity",
                    as([=, this](const FakeRequest &r) { return currentPlan(r, now()); }));
    data.setHandler("GET", "/api/home/planDetail",
                    as([=, this](const FakeRequest &r) { return planDetail(r, today()); }));
    data.setHandler("POST", "/api/home/addPlanning",
                    as([=, this](const FakeRequest &r) { return startPlan(r, now()); }));
    data.setHandler("POST", "/api/home/startPlanning",
                    as([=, this](const FakeRequest &r) { return switchPhase(r, now()); }));
    data.setHandler("GET", "/api/home/statisticalData",
                    as([=, this](const FakeRequest &r) { return statistics(r, today()); }));
    data.setHandler("GET", "/api/task/byHistoryInfo", as([=, this](const FakeRequest &r) { return history(r); }));
    data.setHandler("GET", "/api/home/getDietList", as([=, this](const FakeRequest &r) { return dietList(r); }));
    // Several calls that change the state come as GET with their values in the query, where
    // param() looks first.
    data.setHandler("GET", "/api/home/updateDietDefault", as([=, this](const FakeRequest &r) { return saveDiet(r); }));
    data.setHandler("GET", "/api/water/getWaterInfo", as([=, this](const FakeRequest &r) { return waterInfo(r); }));
    data.setHandler("GET", "/api/water/createWaterInfo",
                    as([=, this](const FakeRequest &r) { return addWater(r, now()); }));
    data.setHandler("GET", "/api/water/delWaterInfo", as([=, this](const FakeRequest &r) { return deleteWater(r); }));
    data.setHandler("GET", "/api/water/updateWaterInfo",
                    as([=, this](const FakeRequest &r) { return updateWater(r); }));

    data.setHandler("GET", "/api/answe/getRecordInfo",
                    as([=, this](const FakeRequest &r) { return recordInfo(r, today()); }));
    data.setHandler("POST", "/api/answe/upload", as([=, this](const FakeRequest &r) { return upload(r); }));
    data.setHandler("POST", "/api/answe/createDietRecordInfo",
                    as([=, this](const FakeRequest &r) { return createDietRecord(r, now()); }));
    data.setHandler("POST", "/api/answe/createPhysicalRecordInfo",
                    as([=, this](const FakeRequest &r) { return createBodyRecord(r, now()); }));
    data.setHandler("GET", "/api/home/reportPedometer",
                    as([=, this](const FakeRequest &r) { return setStepTarget(r); }));

    data.setHandler("GET", "/api/answe/byWeightRange", as([=, this](const FakeRequest &r) { return weightRange(r); }));
    data.setHandler("GET", "/api/answe/createWeightInfo",
                    as([=, this](const FakeRequest &r) { return saveAnswers(r, today()); }));
    data.setHandler("GET", "/api/answe/updateWeightInfo",
                    as([=, this](const FakeRequest &r) { return updateAnswers(r, today()); }));
    data.setHandler("GET", "/api/answe/byTargetTime",
                    as([=, this](const FakeRequest &r) { return targetTime(r, today()); }));
    data.setHandler("GET", "/api/weight/setCurrentWeight",
                    as([=, this](const FakeRequest &r) { return setCurrentWeight(r, today()); }));
    data.setHandler("GET", "/api/weight/setInitialWeight",
                    as([=, this](const FakeRequest &r) { return setInitialWeight(r); }));
    data.setHandler("GET", "/api/weight/updateHeightInfo",
                    as([=, this](const FakeRequest &r) { return updateHeight(r); }));
    data.setHandler("GET", "/api/weight/createWeightDetails",
                    as([=, this](const FakeRequest &r) { return addWeightEntry(r, today()); }));
    data.setHandler("GET", "/api/weight/getWeightProgress",
                    as([=, this](const FakeRequest &r) { return weightProgress(r); }));
    data.setHandler("GET", "/api/weight/byWeightRecord",
                    as([=, this](const FakeRequest &r) { return weightTrend(r, today()); }));
    data.setHandler("GET", "/api/weight/getBmiInfo", as([=, this](const FakeRequest &r) { return bmiInfo(r); }));
    // Pictures: GET /pictures/<name>.svg and the uploaded photos; anything else is unknown.
    data.setFallback([this](const FakeRequest &request) {
        static const QByteArray prefix = "/pictures/";
        if (request.method == "GET" && request.path.startsWith(prefix)) {
            // The fallback does not go through the shared wrapper, so it takes the lock itself.
            // This way a picture request creates no user and triggers no save.
            std::lock_guard lock(m_mutex);
            return picture(request.path.mid(prefix.size()));
        }
        // Setting a fallback replaces the service's default one, so its 404 answer is built again
        // here.
        FakeReply reply = FakeReply::envelope(404, QStringLiteral("not found"));
        reply.status = 404;
        return reply;
    });

    // Takes no notice of who asks: each activation hands out a new identifier.
    account.setHandler("GET", "/launch/on_activate", as([=, this](const FakeRequest &) { return activate(); }));
    account.setHandler("GET", "/user/info", as([=, this](const FakeRequest &r) { return userInfo(r); }));
    account.setHandler("POST", "/login/one",
                       as([=, this](const FakeRequest &r) { return login(r, QStringLiteral("one")); }));
    account.setHandler("POST", "/login/wechat",
                       as([=, this](const FakeRequest &r) { return login(r, QStringLiteral("wechat")); }));
    account.setHandler("POST", "/login/phone",
                       as([=, this](const FakeRequest &r) { return login(r, QStringLiteral("phone")); }));
    account.setHandler("GET", "/login/out", as([=, this](const FakeRequest &r) { return signOut(r, false); }));
    account.setHandler("GET", "/user/delete", as([=, this](const FakeRequest &r) { return signOut(r, true); }));
}

// ---- Pictures

QString SampleState::pictureUrl(const QString &name) const
{
    // Empty before install() has set the base, and empty for an empty name, so a half-built
    // address does not reach a reply.
    return m_pictureBase.isEmpty() || name.isEmpty() ? QString() : m_pictureBase + name;
}

QString SampleState::foodPicture(const QString &name) const
{
    // The first word found in the name decides, so the order matters. "酸奶" must come before "奶",
    // or yogurt would get the milk picture; "鸡蛋" meets "蛋" before "鸡" and gets the egg.
    static const QList<QPair<QString, QString>> kinds{
        {QStringLiteral("燕麦"), "oats"},   {QStringLiteral("蛋"), "egg"},
        {QStringLiteral("番茄"), "tomato"}, {QStringLiteral("米"), "rice"},
        {QStringLiteral("鱼"), "fish"},     {QStringLiteral("西兰花"), "broccoli"},
        {QStringLiteral("沙拉"), "salad"},  {QStringLiteral("薯"), "sweetpotato"},
        {QStringLiteral("酸奶"), "yogurt"}, {QStringLiteral("豆浆"), "soy"},
        {QStringLiteral("奶"), "milk"},     {QStringLiteral("面包"), "bread"},
        {QStringLiteral("鸡"), "chicken"},  {QStringLiteral("蔬菜"), "broccoli"},
        {QStringLiteral("粥"), "oats"},     {QStringLiteral("水果"), "tomato"},
        {QStringLiteral("肉"), "chicken"},
    };
    for (const auto &[word, kind] : kinds) {
        if (name.contains(word))
            return pictureUrl(QStringLiteral("food_%1.svg").arg(kind));
    }
    // Foods that contain none of the words get a plain plate.
    return pictureUrl(QStringLiteral("food_plate.svg"));
}

// Walks arrays and objects to the bottom and fills picture fields that are present but empty.
// Fields that already hold an address stay as they are, and a missing field is not added.
void SampleState::fillPictures(QJsonValue &value) const
{
    if (m_pictureBase.isEmpty())
        return;
    if (value.isArray()) {
        QJsonArray list = value.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            // JSON values are copies, so each child is filled apart and written back; without that
            // the change would be lost. The same goes for the members of an object.
            QJsonValue entry = list.at(i);
            fillPictures(entry);
            list[i] = entry;
        }
        value = list;
        return;
    }
    if (!value.isObject())
        return;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        QJsonValue child = it.value();
        fillPictures(child);
        it.value() = child;
    }
    const QString name = object.value(QStringLiteral("name")).toString();
    const QString title = object.value(QStringLiteral("title")).toString();
    const auto empty = [&object](const char *key) {
        // Needs the key to be there. A value that is not a text, such as null, also counts as
        // empty, because toString() gives an empty text for it.
        return object.contains(QLatin1String(key)) && object.value(QLatin1String(key)).toString().isEmpty();
    };
    if (empty("cover_image"))
        object.insert(QStringLiteral("cover_image"), foodPicture(name));
    // With a name this is a habit: "多喝水" gets the water picture, "早睡觉" the sleep one, other names
    // the walk. Without a name it is a plan, and a colon in the title, as in "16:8", selects the
    // day picture over the week one.
    if (empty("image")) {
        QString picture;
        if (name.contains(QStringLiteral("水")))
            picture = QStringLiteral("habit_water.svg");
        else if (name.contains(QStringLiteral("睡")))
            picture = QStringLiteral("habit_sleep.svg");
        else if (!name.isEmpty())
            picture = QStringLiteral("habit_walk.svg");
        else
            picture =
                title.contains(QLatin1Char(':')) ? QStringLiteral("plan_day.svg") : QStringLiteral("plan_week.svg");
        object.insert(QStringLiteral("image"), pictureUrl(picture));
    }
    // The description is what marks an expert; an empty avatar in an object without one stays
    // empty.
    if (empty("avatar") && object.contains(QStringLiteral("description")))
        object.insert(QStringLiteral("avatar"), pictureUrl(QStringLiteral("expert.svg")));
    if (empty("mode_url")) {
        // The title gives the mood and its position the number: "平静" is second and gets mood2.svg.
        // A title that is not in the list leaves the field empty.
        for (qsizetype i = 0; i < moods().size(); ++i) {
            if (moods().at(i).second == title)
                object.insert(QStringLiteral("mode_url"), pictureUrl(QStringLiteral("mood%1.svg").arg(i + 1)));
        }
    }
    // An object is a fasting stage when its name is in the list. "血糖平稳" has index 2, so it gets
    // stage3.svg and stage3_off.svg.
    const qsizetype stage = stageNames().indexOf(name);
    if (stage >= 0) {
        if (empty("icon"))
            object.insert(QStringLiteral("icon"), pictureUrl(QStringLiteral("stage%1.svg").arg(stage + 1)));
        if (empty("icon_non"))
            object.insert(QStringLiteral("icon_non"), pictureUrl(QStringLiteral("stage%1_off.svg").arg(stage + 1)));
    }
    value = object;
}

// Receives the path without "/pictures/". Uploads come from memory, everything else from the
// picture folder. The caller holds m_mutex because of m_uploads.
FakeReply SampleState::picture(const QByteArray &path) const
{
    FakeReply missing = FakeReply::raw("no such picture", "text/plain", 404);
    if (path.startsWith("upload/")) {
        // "upload/12.jpg" leaves "12.jpg" after the prefix and then 12; the extension is not
        // looked at. Text that is not a number turns into 0 and is looked up like other
        // identifiers.
        const int id = path.mid(7).split('.').value(0).toInt();
        if (!m_uploads.contains(id))
            return missing;
        return FakeReply::raw(m_uploads.value(id), "image/jpeg");
    }
    // Only plain names of the folder: nothing outside it is served.
    const QString name = QString::fromUtf8(path);
    // The name is checked after the HTTP library has decoded it, so a slash sent as %2F is refused
    // like a plain one.
    if (name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')) || !name.endsWith(QLatin1String(".svg")))
        return missing;
    QFile file(QDir(m_pictureFolder).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return missing;
    return FakeReply::raw(file.readAll(), "image/svg+xml");
}

// Fills a copy, because `data` is const. Use this instead of a bare envelope when the reply holds
// picture fields.
FakeReply SampleState::withPictures(qint64 code, const QString &message, const QJsonValue &data) const
{
    QJsonValue filled = data;
    fillPictures(filled);
    return FakeReply::envelope(code, message, filled);
}

// Identifiers without a stored photo are dropped silently: with 3 and 5 uploaded, "3, 5,99" gives
// [3, 5]. The order of the request is kept, and so are repeats.
QJsonArray SampleState::uploadedIds(const QString &imageIds) const
{
    QJsonArray ids;
    for (const QString &id : imageIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int number = id.trimmed().toInt();
        if (m_uploads.contains(number))
            ids.append(number);
    }
    return ids;
}

QJsonArray SampleState::recordsForReply(const QJsonArray &stored) const
{
    // Records keep their photos' identifiers; the addresses follow the service's address of today.
    QJsonArray records;
    for (const QJsonValue &entry : stored) {
        QJsonObject record = entry.toObject();
        QJsonArray urls;
        // Builds the address that picture() answers: identifier 3 becomes "upload/3.jpg" below the
        // current base.
        for (const QJsonValue &id : record.value(QStringLiteral("image_info")).toArray())
            urls.append(pictureUrl(QStringLiteral("upload/%1.jpg").arg(id.toInt())));
        record.insert(QStringLiteral("image_info"), urls);
        // Emptied so that fillPictures() sets the mood picture afresh from the record's title.
        if (record.contains(QStringLiteral("mode_url")))
            record.insert(QStringLiteral("mode_url"), QString());
        records.append(record);
    }
    QJsonValue filled = records;
    fillPictures(filled);
    return filled.toArray();
}

// ---- Plan

FakeReply SampleState::currentPlan(const FakeRequest &request, const QDateTime &now) const
{
    return planReply(user(request), now);
}

QJsonObject SampleState::planCatalogue(const QString &id) const
{
    // An unknown identifier gives an empty object; planDetail() refuses it, while startPlan() goes
    // on without a title.
    return m_plans.value(id);
}

// The sample meals with this user's choice marked on them. The shared list in m_meals stays
// unchanged; the changed copies are put together again level by level.
QJsonArray SampleState::mealChoice(const User &u) const
{
    QJsonArray list;
    for (const QJsonValue &meal : m_meals) {
        QJsonObject entry = meal.toObject();
        QJsonArray foods;
        for (const QJsonValue &food : arrayForKey(entry, "list")) {
            QJsonObject item = food.toObject();
            // Until the user has saved a choice, the marks of the sample list apply. Afterwards
            // each food is marked anew, so one that was not chosen loses its sample mark.
            if (u.foodsChosen)
                item.insert(QStringLiteral("is_selected"),
                            u.foods.contains(stringForKey(item, "id")) ? QStringLiteral("1") : QStringLiteral("0"));
            foods.append(item);
        }
        entry.insert(QStringLiteral("list"), foods);
        list.append(entry);
    }
    return list;
}

// Starts from mealChoice() so that the marks are already the user's own. A meal with nothing
// chosen stays in the list with an energy of "0", so the number of meals does not change.
QJsonArray SampleState::chosenMeals(const User &u) const
{
    // The food plan of the plan replies: the chosen foods of each meal, breakfast, lunch and dinner in
    // that order, with their energy added up.
    QJsonArray meals;
    for (const QJsonValue &meal : mealChoice(u)) {
        QJsonArray foods;
        int energy = 0;
        for (const QJsonValue &food : arrayForKey(meal, "list")) {
            if (stringForKey(food, "is_selected") != QLatin1String("1"))
                continue;
            // Foods of "150" and "80" make "230". A value that is not a whole number adds nothing.
            energy += stringForKey(food, "heat").toInt();
            foods.append(QJsonObject{{"name", stringForKey(food, "name")},
                                     {"heat", stringForKey(food, "heat")},
                                     {"weight", stringForKey(food, "weight")},
                                     {"cover_image", stringForKey(food, "cover_image")}});
        }
        meals.append(
            QJsonObject{{"type", stringForKey(meal, "type")}, {"num", QString::number(energy)}, {"list", foods}});
    }
    return meals;
}

// Takes a copy of the catalogue entry and fits it to the user and the day: a day plan gets its
// eating window, a week plan its goal. The catalogue itself is not touched.
FakeReply SampleState::planDetail(const FakeRequest &request, const QDate &today) const
{
    const User &u = user(request);
    QJsonObject detail = planCatalogue(param(request, QStringLiteral("id")));
    if (detail.isEmpty())
        return badInput(QStringLiteral("计划不存在"));
    const QString day = today.toString(QString::fromLatin1(kDayFormat));
    QJsonObject setting = dictionaryForKey(detail, "dietary_setting");
    if (stringForKey(detail, "type") == QLatin1String("1")) {
        // The eating window starts today at the plan's hour.
        const QString start = stringForKey(setting, "daily_starttime");
        const qint64 length = stringForKey(setting, "daily_durationtime").toLongLong();
        // Position 10 of "2024-03-01 12:00" is the space before the time, so mid(10) keeps "
        // 12:00" and today's date goes in front.
        const QDateTime begin = QDateTime::fromString(day + start.mid(10), QStringLiteral("yyyy-MM-dd HH:mm"));
        // If the time cannot be read or the length is zero, the sample's own window stays in the
        // reply.
        if (begin.isValid() && length > 0) {
            // The end is computed from the start, so 12:00 with 8 hours ends at 20:00, and a late
            // window carries over into the next date.
            setting.insert(QStringLiteral("daily_starttime"), begin.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            setting.insert(QStringLiteral("daily_endtime"),
                           begin.addSecs(length * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        }
    } else {
        // A week plan: the user's weights, the weeks to the target at the plan's pace and its week picture.
        const QString title = stringForKey(dictionaryForKey(detail, "detail_info"), "title");
        // A quarter of a kilogram for each low-energy day: "5:2" loses 0.5 kg a week, every other
        // day 0.875 kg.
        const double perWeek = 0.25 * lowDaysPerWeek(title);
        const std::optional<double> current = u.currentKg();
        // Without both weights there is nothing to lose that the user named.
        const double toLose = current && u.targetKg ? *current - *u.targetKg : 0;
        // From 68.5 to 62.0 at 0.5 kg a week is 6.5 / 0.5 = 13 weeks; at 0.875 it is 7.43, rounded
        // up to 8. Differences up to 0.05 kg would print as next to nothing, so they count as none
        // and give the fixed four weeks.
        const int weeks = toLose > 0.05 ? std::max(1, int(std::ceil(toLose / perWeek))) : 4;
        QJsonObject goal = dictionaryForKey(detail, "goal");
        // The wording depends on what is known: without both weights a habit goal, with something
        // to lose the amount, and otherwise keeping the weight.
        QString content = QStringLiteral("%1周养成轻断食习惯").arg(weeks);
        if (toLose > 0.05)
            content = QStringLiteral("%1周减重%2kg").arg(weeks).arg(kg(toLose));
        else if (current && u.targetKg)
            content = QStringLiteral("%1周保持体重").arg(weeks);
        goal.insert(QStringLiteral("target_content"), content);
        goal.insert(QStringLiteral("current_weight"), kg(current));
        // With nothing to lose, the goal is the current weight, so the page does not ask the user
        // to gain.
        goal.insert(QStringLiteral("target_weight"), kg(toLose > 0.05 ? u.targetKg : current));
        goal.insert(QStringLiteral("start_date"), day);
        goal.insert(QStringLiteral("end_date"), today.addDays(7 * weeks).toString(QString::fromLatin1(kDayFormat)));
        detail.insert(QStringLiteral("goal"), goal);
        // The picture is named after the plan: identifier 7 would give week_7.svg. One that the
        // catalogue already names is kept.
        if (stringForKey(setting, "weekly_histogram").isEmpty())
            setting.insert(QStringLiteral("weekly_histogram"),
                           pictureUrl(QStringLiteral("week_%1.svg").arg(stringForKey(detail, "id"))));
    }
    // `setting` is a copy taken out of the detail, so it has to be put back for the changes above
    // to show.
    if (!setting.isEmpty())
        detail.insert(QStringLiteral("dietary_setting"), setting);
    detail.insert(QStringLiteral("diet_plan"), chosenMeals(u));
    return withPictures(200, QStringLiteral("success"), detail);
}

// Reads the stored name first; 16 fasting hours without a name give "16:8 轻断食".
QString SampleState::planTitle(const User &u)
{
    // A plan without a name of its own (unknown to the catalogue) is named by its hours.
    return u.planTitle.isEmpty() ? QStringLiteral("%1:%2 轻断食").arg(u.fastingHours).arg(24 - u.fastingHours)
                                 : u.planTitle;
}

// Describes the running phase as of `now`. Nothing is stored here: progress follows from the start
// of the phase alone, so asking often does not disturb it.
FakeReply SampleState::planReply(const User &u, const QDateTime &now) const
{
    if (!u.running)
        return FakeReply::envelope(400, QString()); // no plan: the app opens the plan list
    const qint64 hours = u.phase == QLatin1String("1") ? u.fastingHours : 24 - u.fastingHours;
    // In seconds: 16 hours make 57600 for the fast and 28800 for the eating phase. At least one
    // hour, because the length divides the elapsed time below.
    const qint64 length = qMax<qint64>(1, hours) * 3600;
    // A start that lies ahead of the clock counts as no time elapsed.
    const qint64 elapsed = qMax<qint64>(0, u.phaseStart.secsTo(now));
    const bool fasting = u.phase == QLatin1String("1");
    const QJsonArray allStages = stages();
    QJsonArray dots;
    // Four dots for five stages: the first stage begins with the fast and needs none, so the dots
    // carry the pictures stage2.svg to stage5.svg.
    int dot = 0;
    for (const char *at : {"0.125", "0.3125", "0.5", "0.75"})
        dots.append(QJsonObject{{"icon", pictureUrl(QStringLiteral("stage%1.svg").arg(++dot + 1))}, {"time_dot", at}});
    // A new stage every three hours: 7 hours are 25200 / 10800 = 2, the third stage. From 12 hours
    // on it stays at the last index, 4.
    const int stageIndex = fasting ? int(qMin<qint64>(4, elapsed / (3 * 3600))) : 0;
    QJsonArray week;
    // The same bar on all seven days, from the end of the eating hours to midnight: 16 fasting
    // hours give 8 to 24.
    for (int day = 0; day < 7; ++day)
        week.append(QJsonObject{{"min", int(24 - u.fastingHours)}, {"max", 24}});
    // Four hours into a 16-hour fast this gives 14400 elapsed, 43200 remaining and a dot at
    // 0.2500. Past the planned end the phase goes on: the remaining time turns negative and the
    // dot passes 1.
    const QJsonObject data{
        {"plan_id", u.planId},
        {"title", planTitle(u)},
        {"type", u.phase},
        {"mod", "1"},
        {"button", fasting ? QStringLiteral("结束断食") : QStringLiteral("开始断食")},
        {"current_duration", QString::number(elapsed)},
        {"current_remaining", QString::number(length - elapsed)},
        {"current_time_dot", QString::number(double(elapsed) / double(length), 'f', 4)},
        {"create_at", u.phaseStart.toString(QString::fromLatin1(kTimeFormat))},
        {"estimated_end", u.phaseStart.addSecs(length).toString(QString::fromLatin1(kTimeFormat))},
        {"blood_glucose_dot", dots},
        {"blood_glucose_status", fasting ? QJsonObject{{"name", allStages[stageIndex].toObject().value("name")},
                                                       {"icon", ""},
                                                       {"level", QString::number(stageIndex + 1)},
                                                       {"icon_list", allStages},
                                                       {"icon_index", QString::number(stageIndex)}}
                                         : QJsonObject()},
        {"weekly_json", week},
        {"weekly_current", QString::number(now.date().dayOfWeek())},
        {"fasting_plan",
         QJsonArray{
             QJsonObject{
                 {"name", QStringLiteral("多喝水")}, {"title", QStringLiteral("断食期间每天八杯水")}, {"image", ""}},
             QJsonObject{
                 {"name", QStringLiteral("早睡觉")}, {"title", QStringLiteral("睡眠帮你度过饥饿期")}, {"image", ""}},
             QJsonObject{
                 {"name", QStringLiteral("轻运动")}, {"title", QStringLiteral("饭后散步二十分钟")}, {"image", ""}}}},
        {"diet_plan", chosenMeals(u)}};
    // Fills the icons and habit pictures left empty above.
    return withPictures(200, QStringLiteral("ok"), data);
}

// Works out the fasting hours, in this order: the request, the plan's title, then 16. A phase that
// is already running is replaced without entering the history; switchPhase() is where an ended
// fast is recorded.
FakeReply SampleState::startPlan(const FakeRequest &request, const QDateTime &now)
{
    User &u = user(request);
    const QString planId = param(request, QStringLiteral("plan_id"));
    // Without a plan in the request the user's last one starts again.
    if (!planId.isEmpty())
        u.planId = planId;
    const QJsonObject plan = planCatalogue(u.planId);
    const QString title = stringForKey(dictionaryForKey(plan, "detail_info"), "title");
    // Without hours of its own the plan runs the hours its title names.
    qint64 fasting = titleHours(title) > 0 ? titleHours(title) : 16;
    // The duration may come as hours or as seconds. An eating-window row sends its window (start and
    // end) with the window's length; the goal-hours row sends the fasting hours alone.
    const qint64 duration = leadingIntValue(param(request, QStringLiteral("estimated_duration")));
    // More than 48 can only be seconds here: 28800 becomes 8, while 16 stays 16.
    const qint64 hours = duration > 48 ? duration / 3600 : duration;
    const bool eatingWindow = !param(request, QStringLiteral("estimated_start")).isEmpty() &&
                              !param(request, QStringLiteral("estimated_end")).isEmpty();
    // An eating window of 8 hours means 24 - 8 = 16 fasting hours, while a goal of 18 is taken as
    // it is. Lengths outside 1 to 23 are ignored and the title's hours remain.
    if (hours >= 1 && hours <= 23)
        fasting = eatingWindow ? 24 - hours : hours;
    u.fastingHours = fasting;
    // The plan keeps the name it has in the plan list, whatever hours the user chose for it.
    u.planTitle = title;
    u.running = true;
    // Fasting from now on is the normal start; the eating window below may turn it into phase "2".
    u.phase = QStringLiteral("1");
    u.phaseStart = now;
    if (eatingWindow) {
        // Started inside its eating window, the plan begins by eating until the window closes.
        const QDateTime start =
            QDateTime::fromSecsSinceEpoch(leadingIntValue(param(request, QStringLiteral("estimated_start"))));
        const QDateTime end =
            QDateTime::fromSecsSinceEpoch(leadingIntValue(param(request, QStringLiteral("estimated_end"))));
        // The end is exclusive: at the very moment the window closes, the plan begins with the
        // fast.
        if (start < end && start <= now && now < end) {
            u.phase = QStringLiteral("2");
            // Counts back from the close, so the phase ends with the window: 12:00 to 20:00 with 8
            // eating hours starts at 12:00 even when it is 14:00 now. The minimum keeps the start
            // from lying in the future when the window and the hours disagree.
            u.phaseStart = std::min(now, end.addSecs(-(24 - fasting) * 3600));
        }
    }
    return FakeReply::envelope(200, QStringLiteral("计划已开始"));
}

// Ends the current phase and begins the other. The app's single button serves both directions, so
// the stored phase decides.
FakeReply SampleState::switchPhase(const FakeRequest &request, const QDateTime &now)
{
    User &u = user(request);
    if (!u.running)
        return FakeReply::envelope(400, QStringLiteral("暂无进行中的计划"));
    // A fast under a minute, such as a button pressed twice, leaves no entry in the history.
    if (u.phase == QLatin1String("1") && u.phaseStart.isValid() && u.phaseStart.secsTo(now) >= 60) {
        // An ended fast goes into the user's history.
        u.fasts.append(QJsonObject{{"begin", u.phaseStart.toString(Qt::ISODate)},
                                   {"end", now.toString(Qt::ISODate)},
                                   {"title", planTitle(u)}});
    }
    u.phase = u.phase == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    u.phaseStart = now;
    return FakeReply::envelope(200, QStringLiteral("ok"));
}

// ---- The data tab: the fasts the user ended

FakeReply SampleState::statistics(const FakeRequest &request, const QDate &today) const
{
    const User &u = user(request);
    double longest = 0;
    QMap<QDate, double> byDay; // hours of the fasts ended each day
    // Entries whose times cannot be read or run backwards are passed over, so a damaged one does
    // not spoil the figures computed from the hours.
    for (const QJsonValue &fast : u.fasts) {
        const QDateTime begin = QDateTime::fromString(stringForKey(fast, "begin"), Qt::ISODate);
        const QDateTime end = QDateTime::fromString(stringForKey(fast, "end"), Qt::ISODate);
        if (!begin.isValid() || !end.isValid() || end < begin)
            continue;
        const double hours = begin.secsTo(end) / 3600.0;
        longest = std::max(longest, hours);
        // A fast belongs to the day it ended, and several on one day add up: 16 and 2 hours show
        // as 18. The longest fast above is taken from single fasts, not from these sums.
        byDay[end.date()] += hours;
    }
    // The longest run of days in a row with a fast.
    int streak = 0;
    int run = 0;
    QDate previous;
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
        // The map goes through the days in order. Fasts on the 1st, 2nd, 3rd and 5th give runs of
        // 1, 2, 3 and 1, so the streak is 3. It need not reach today.
        run = previous.isValid() && previous.addDays(1) == it.key() ? run + 1 : 1;
        streak = std::max(streak, run);
        previous = it.key();
    }
    // A week of days, or back to the first fast of the last month.
    int days = 7;
    if (!byDay.isEmpty())
        days = std::clamp(int(byDay.firstKey().daysTo(today)) + 1, 7, 30);
    QJsonArray points;
    // From the oldest day to today. Days without a fast get a point of "0", so the axis has no
    // gaps.
    for (int back = days - 1; back >= 0; --back) {
        const QDate day = today.addDays(-back);
        points.append(
            QJsonObject{{"dat", day.toString(QStringLiteral("MM-dd"))}, {"sum", hoursText(byDay.value(day))}});
    }
    QJsonArray ticks;
    // Four steps up from zero. A longest fast of 17.5 hours keeps the usual 24, with ticks every
    // 6; one of 31 hours raises the top to 36, with ticks every 9.
    const int top = std::max(24, int(std::ceil(longest / 6)) * 6);
    for (int tick = 0; tick <= top; tick += top / 4)
        ticks.append(QString::number(tick));
    return FakeReply::envelope(200, QStringLiteral("success"),
                               QJsonObject{{"jejunitas_count", QString::number(u.fasts.size())},
                                           {"jejunitas_maximum_time", hoursText(longest)},
                                           {"jejunitas_continuous_time", QString::number(streak)},
                                           {"x_list", points},
                                           {"y_list", ticks}});
}

FakeReply SampleState::history(const FakeRequest &request) const
{
    const User &u = user(request);
    QJsonArray rows;
    // Newest first. The identifier is the place in the stored list and not in the reply, so a row
    // keeps its number when later fasts are added.
    for (qsizetype i = u.fasts.size() - 1; i >= 0; --i) {
        const QJsonValue fast = u.fasts.at(i);
        const QDateTime begin = QDateTime::fromString(stringForKey(fast, "begin"), Qt::ISODate);
        const QDateTime end = QDateTime::fromString(stringForKey(fast, "end"), Qt::ISODate);
        if (!begin.isValid() || !end.isValid())
            continue;
        rows.append(QJsonObject{{"id", QString::number(i + 1)},
                                {"title", stringForKey(fast, "title")},
                                {"type", "1"},
                                {"begin_time", begin.toString(QString::fromLatin1(kTimeFormat))},
                                {"end_time", end.toString(QString::fromLatin1(kTimeFormat))},
                                {"total_time", QStringLiteral("%1小时").arg(hoursText(begin.secsTo(end) / 3600.0))}});
    }
    return FakeReply::envelope(200, QStringLiteral("success"), rows);
}

// ---- The food plan

FakeReply SampleState::dietList(const FakeRequest &request) const
{
    // The covers of the sample foods may be empty, so the reply goes through withPictures().
    return withPictures(200, QStringLiteral("ok"), QJsonObject{{"diet_plan", mealChoice(user(request))}});
}

// Checks the whole choice before storing it, so a refused request leaves the earlier one in place.
FakeReply SampleState::saveDiet(const FakeRequest &request)
{
    User &u = user(request);
    const QStringList ids = param(request, QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList chosen;
    // Goes through the meals and not through the identifiers, because the limit is per meal. The
    // stored choice therefore follows the order of the menu.
    for (const QJsonValue &meal : m_meals) {
        int count = 0;
        for (const QJsonValue &food : arrayForKey(meal, "list")) {
            const QString id = stringForKey(food, "id");
            if (!ids.contains(id))
                continue;
            chosen.append(id);
            // Three foods of one meal are accepted; the fourth refuses the request.
            if (++count > 3)
                return badInput(QStringLiteral("最多只能选择三种食物哦"));
        }
    }
    // The counts differ when an identifier is in no meal, and also when the request names one
    // twice: "5,5" asks for two but finds one.
    if (chosen.size() != ids.size())
        return badInput(QStringLiteral("食物不存在"));
    u.foods = chosen;
    // Kept apart from the list, because an empty choice is valid: it means nothing selected, not
    // the sample's marks.
    u.foodsChosen = true;
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{});
}

// ---- Water

FakeReply SampleState::waterInfo(const FakeRequest &request) const
{
    return waterReply(user(request));
}

// Shared by the water calls that show the day's list, so the app gets fresh totals after adding or
// deleting an entry.
FakeReply SampleState::waterReply(const User &u) const
{
    // Every entry keeps the cup size it was drunk with; the figures are millilitres.
    qint64 drunk = 0;
    for (const QJsonValue &entry : u.water)
        drunk += stringForKey(entry, QStringLiteral("volume")).toLongLong();
    // Drinking past the goal leaves zero, not a negative amount.
    const qint64 left = std::max<qint64>(0, u.waterGoalMl - drunk);
    // Rounded up to whole cups: 1400 ml left with a 300 ml cup gives 1699 / 300 = 5. The cup must
    // be at least 1 ml; updateWater() and fromJson() both see to that.
    const qint64 cupsLeft = (left + u.cupMl - 1) / u.cupMl;
    return FakeReply::envelope(200, QStringLiteral("ok"),
                               QJsonObject{{"finish_num", QString::number(drunk)},
                                           {"water_total", QString::number(u.waterGoalMl)},
                                           {"volume", QString::number(u.cupMl)},
                                           {"need_num", QString::number(cupsLeft)},
                                           {"current_weight", kg(u.currentKg())},
                                           {"history_list", u.water}});
}

FakeReply SampleState::addWater(const FakeRequest &request, const QDateTime &now)
{
    User &u = user(request);
    // The newest entry goes first. The counter runs across all users and is saved with the state,
    // so an identifier is not handed out twice after a restart.
    u.water.prepend(QJsonObject{{"id", QString::number(m_nextWaterId++)},
                                {"created_at", now.toString(QStringLiteral("HH:mm"))},
                                {"volume", QString::number(u.cupMl)}});
    return waterReply(u);
}

// Changes one figure per call. If both are sent, the goal wins and the cup size stays; values of
// zero or below count as not given.
FakeReply SampleState::updateWater(const FakeRequest &request)
{
    User &u = user(request);
    const QMap<QString, QString> query = request.query();
    const int goal = leadingIntValue(query.value(QStringLiteral("water_total")));
    const int cup = leadingIntValue(query.value(QStringLiteral("volume")));
    if (goal > 0)
        u.waterGoalMl = goal;
    else if (cup > 0)
        u.cupMl = cup;
    else
        return FakeReply::envelope(400, QStringLiteral("参数错误"));
    return FakeReply::envelope(200, QStringLiteral("ok"));
}

// An unknown identifier removes nothing and still answers with the current totals, so a repeated
// request does no harm.
FakeReply SampleState::deleteWater(const FakeRequest &request)
{
    User &u = user(request);
    const QString id = request.query().value(QStringLiteral("id"));
    for (qsizetype i = 0; i < u.water.size(); ++i) {
        if (stringForKey(u.water.at(i), QStringLiteral("id")) == id) {
            u.water.removeAt(i);
            break;
        }
    }
    return waterReply(u);
}

// ---- Records

FakeReply SampleState::recordInfo(const FakeRequest &request, const QDate &today) const
{
    const User &u = user(request);
    const QString asked = param(request, QStringLiteral("date"));
    // Without a date the question is about today. A date that cannot be read is refused, not taken
    // as today.
    const QDate day = asked.isEmpty() ? today : QDate::fromString(asked, QString::fromLatin1(kDayFormat));
    if (!day.isValid())
        return badInput(QStringLiteral("日期格式不正确"));
    // Has to be the same text that createDietRecord() and createBodyRecord() use as their key.
    const QString key = day.toString(QString::fromLatin1(kDayFormat));
    // Water is counted for today only; other days show what was drunk then (nothing here).
    const QJsonObject water =
        day == today ? dictionaryForKey(QJsonDocument::fromJson(waterReply(u).body).object(), QStringLiteral("data"))
                     : QJsonObject{{"finish_num", "0"}, {"water_total", QString::number(u.waterGoalMl)}};
    // A day without records gives empty lists, because value() returns an empty array for a
    // missing key.
    const QJsonObject data{{"water_list", QJsonObject{{"finish_num", water.value("finish_num")},
                                                      {"water_total", water.value("water_total")}}},
                           {"step_list", QJsonObject{{"target_bushu", QString::number(u.stepTarget)}}},
                           {"diet_record", recordsForReply(u.diet.value(key))},
                           {"physical_record", recordsForReply(u.body.value(key))}};
    return FakeReply::envelope(200, QStringLiteral("ok"), data);
}

// Stores the first part named "file" and answers with its identifier, which the record calls then
// send in "image_ids". The photo belongs to no user until a record refers to it.
FakeReply SampleState::upload(const FakeRequest &request)
{
    for (const FakePart &part : request.parts) {
        if (part.name != "file")
            continue;
        // An empty file is answered like a missing one.
        if (part.data.isEmpty())
            break;
        const int id = m_nextImageId++;
        // Kept in memory whatever happens on the disk below, so the photo can be shown at once and
        // also without a state file.
        m_uploads.insert(id, part.data);
        if (!m_stateFile.isEmpty()) {
            // The user's photos are readable by the owner alone, like the state file.
            const QString folder = m_stateFile + QStringLiteral(".photos");
            if (QDir().mkpath(folder))
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            // The number is the file name, from which setStateFile() takes the identifier back.
            // QSaveFile puts the finished file in place only on commit, so a half-written photo
            // does not appear under that name.
            QSaveFile photo(QStringLiteral("%1/%2.jpg").arg(folder).arg(id));
            if (photo.open(QIODevice::WriteOnly)) {
                // Set while the file is still empty, so the picture is at no time readable by
                // others.
                photo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                // A short write or a failed flush drops the file. The request still succeeds, and
                // the photo then lasts as long as the process.
                if (photo.write(part.data) == part.data.size() && photo.flush())
                    photo.commit();
                else
                    photo.cancelWriting();
            }
        }
        return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{{"image_id", id}});
    }
    return badInput(QStringLiteral("请选择图片"));
}

// Needs at least one photo that was uploaded before; identifiers that are not known do not count.
FakeReply SampleState::createDietRecord(const FakeRequest &request, const QDateTime &now)
{
    User &u = user(request);
    const QJsonArray images = uploadedIds(param(request, QStringLiteral("image_ids")));
    if (images.isEmpty())
        return badInput(QStringLiteral("请至少上传一张照片"));
    // The first record of a day creates its list. Records follow in the order they were made, each
    // with the photo identifiers and not the addresses.
    u.diet[now.date().toString(QString::fromLatin1(kDayFormat))].append(
        QJsonObject{{"created_at", now.toString(QStringLiteral("HH:mm"))}, {"image_info", images}});
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{});
}

// The mood is required. Body states, text and photos are optional, and unknown states or photos
// are left out silently.
FakeReply SampleState::createBodyRecord(const FakeRequest &request, const QDateTime &now)
{
    User &u = user(request);
    const QString moodId = param(request, QStringLiteral("mode_id"));
    QString mood;
    for (const auto &[id, title] : moods()) {
        if (id == moodId)
            mood = title;
    }
    if (mood.isEmpty())
        return badInput(QStringLiteral("请选择心情"));
    QJsonArray states;
    for (const QString &id :
         param(request, QStringLiteral("physical_id")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (bodyStates().contains(id.trimmed()))
            states.append(bodyStates().value(id.trimmed()));
    }
    // The empty "mode_url" is a placeholder that recordsForReply() looks for; the picture follows
    // from the mood in the title, so no address is stored.
    const QJsonObject record{{"created_at", now.toString(QStringLiteral("HH:mm"))},
                             {"title", mood},
                             {"mode_url", ""},
                             {"content", param(request, QStringLiteral("content"))},
                             {"content_info", states},
                             {"image_info", uploadedIds(param(request, QStringLiteral("image_ids")))}};
    u.body[now.date().toString(QString::fromLatin1(kDayFormat))].append(record);
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{});
}

// The limits keep the target at 1 or more. Decimals are cut off, so "8000.9" sets 8000.
FakeReply SampleState::setStepTarget(const FakeRequest &request)
{
    const auto target = number(param(request, QStringLiteral("target")), 1, 200000);
    if (!target)
        return badInput(QStringLiteral("步数目标不正确"));
    user(request).stepTarget = int(*target);
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{});
}

// ---- Body data and weights

FakeReply SampleState::weightRange(const FakeRequest &request) const
{
    // Calculates from the request alone and leaves the user's own figures untouched.
    const auto height = number(param(request, QStringLiteral("height")), 50, 250);
    const auto weight = number(param(request, QStringLiteral("weight")), 20, 400);
    if (!height || !weight)
        return badInput(QStringLiteral("请输入正确的身高和体重"));
    // The index is the weight over the height in metres squared. For 165 cm and 68.5 kg the square
    // is 2.7225, which gives a range of 50.4 to 65.1 kg and an index of 25.2.
    const double metres = *height / 100;
    return FakeReply::envelope(200, QStringLiteral("ok"),
                               QJsonObject{{"min", kg(18.5 * metres * metres)},
                                           {"max", kg(23.9 * metres * metres)},
                                           {"bmi", kg(*weight / (metres * metres))}});
}

FakeReply SampleState::saveAnswers(const FakeRequest &request, const QDate &today)
{
    // The questionnaire starts the user's weight history.
    return storeAnswers(request, today, true);
}

// Leaves the initial weight and the history alone; the new current weight becomes today's entry.
FakeReply SampleState::updateAnswers(const FakeRequest &request, const QDate &today)
{
    return storeAnswers(request, today, false);
}

// The common part of both answers calls. All three figures must be valid before anything is
// changed, so a refused request leaves no half-updated user.
FakeReply SampleState::storeAnswers(const FakeRequest &request, const QDate &today, bool questionnaire)
{
    const auto height = number(param(request, QStringLiteral("height")), 50, 250);
    const auto current = number(param(request, QStringLiteral("current_weight")), 20, 400);
    const auto target = number(param(request, QStringLiteral("target_weight")), 20, 400);
    if (!height || !current || !target)
        return badInput(QStringLiteral("请输入正确的身高和体重"));
    User &u = user(request);
    u.heightCm = *height;
    u.targetKg = *target;
    QStringList keys = {QStringLiteral("height"), QStringLiteral("current_weight"), QStringLiteral("target_weight")};
    if (questionnaire) {
        u.sex = param(request, QStringLiteral("sex"));
        u.initialKg = *current;
        // Cleared before today's weight goes in, so after the questionnaire the history holds that
        // one entry, equal to the initial weight.
        u.weights.clear();
        keys << QStringLiteral("sex") << QStringLiteral("target_content") << QStringLiteral("level");
    }
    u.weights.insert(today, *current);
    // The answers are kept as the text that was sent, beside the parsed figures above.
    for (const QString &key : std::as_const(keys))
        u.answers.insert(key, param(request, key));
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{});
}

FakeReply SampleState::targetTime(const FakeRequest &request, const QDate &today) const
{
    const User &u = user(request);
    const std::optional<double> current = u.currentKg();
    // At least half a kilogram, so that a reached target or unknown weights still give a week for
    // each pace.
    const double toLose = std::max(0.5, current && u.targetKg ? *current - *u.targetKg : 0);
    // Weeks to the target at a slow, a usual and a fast pace.
    const auto level = [&](const char *key, double perWeek) {
        // Rounded up to full weeks: 6.5 kg takes 13 weeks at 0.5 kg, 9 at 0.8 kg (8.125) and 5 at
        // 1.3 kg.
        const int weeks = std::max(1, int(std::ceil(toLose / perWeek)));
        // The name of the pace is part of the key, as in "simple_time", while the other two keys
        // are the same for each pace.
        return QJsonObject{{QStringLiteral("%1_time").arg(QLatin1String(key)), QString::number(weeks)},
                           {"content", QStringLiteral("每周约减%1kg").arg(perWeek)},
                           {"end_date", today.addDays(7 * weeks).toString(QString::fromLatin1(kDayFormat))}};
    };
    return FakeReply::envelope(200, QStringLiteral("ok"),
                               QJsonObject{{"simple", level("simple", 0.5)},
                                           {"normal", level("normal", 0.8)},
                                           {"challenge", level("challenge", 1.3)}});
}

// One weight per day: a second one today replaces the first. Today is the latest day
// addWeightEntry() accepts, so this becomes the current weight.
FakeReply SampleState::setCurrentWeight(const FakeRequest &request, const QDate &today)
{
    const auto weight = number(param(request, QStringLiteral("current_weight")), 20, 400);
    if (!weight)
        return badInput(QStringLiteral("体重格式不正确"));
    user(request).weights.insert(today, *weight);
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{});
}

// Both weights must be valid, or neither is stored. The history is not changed, so the current
// weight stays unless there are no entries yet.
FakeReply SampleState::setInitialWeight(const FakeRequest &request)
{
    const auto initial = number(param(request, QStringLiteral("initial_weight")), 20, 400);
    const auto target = number(param(request, QStringLiteral("target_weight")), 20, 400);
    if (!initial || !target)
        return badInput(QStringLiteral("体重格式不正确"));
    User &u = user(request);
    u.initialKg = *initial;
    u.targetKg = *target;
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{});
}

// The index is not stored; bmiInfo() computes it from the new height when asked.
FakeReply SampleState::updateHeight(const FakeRequest &request)
{
    const auto height = number(param(request, QStringLiteral("height")), 50, 250);
    if (!height)
        return badInput(QStringLiteral("身高格式不正确"));
    user(request).heightCm = *height;
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{});
}

// Adds a weight for today or an earlier day. The time is required in the request but only the day
// is kept, so an entry replaces the one of the same day.
FakeReply SampleState::addWeightEntry(const FakeRequest &request, const QDate &today)
{
    const auto weight = number(param(request, QStringLiteral("weight")), 20, 400);
    const QDateTime at =
        QDateTime::fromString(param(request, QStringLiteral("record_at")), QString::fromLatin1(kTimeFormat));
    // Days ahead are refused, because the last key of the history is taken as the current weight.
    if (!weight || !at.isValid() || at.date() > today)
        return badInput(QStringLiteral("体重或日期不正确"));
    user(request).weights.insert(at.date(), *weight);
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{});
}

FakeReply SampleState::weightProgress(const FakeRequest &request) const
{
    const User &u = user(request);
    const std::optional<double> current = u.currentKg();
    // Each figure is said only from what the user entered; the rest stays empty.
    double percentage = 0;
    QString progress;
    QString content = QStringLiteral("还没有体重记录，点击编辑设置初始体重和目标体重");
    if (current && u.initialKg) {
        // Positive means lost: 72.0 - 68.5 gives 3.5 less. For a gain the sign is turned, so the
        // text shows a positive amount with the other wording.
        const double lost = *u.initialKg - *current;
        progress = lost >= 0 ? QStringLiteral("已减重%1kg").arg(kg(lost)) : QStringLiteral("已增重%1kg").arg(kg(-lost));
    }
    if (current && u.targetKg) {
        const double toGo = *current - *u.targetKg;
        // Up to 0.05 kg above the target counts as reached, since the text would otherwise name a
        // distance that rounds to about nothing.
        content = toGo > 0.05 ? QStringLiteral("距离目标体重还差%1kg，继续保持轻断食节奏").arg(kg(toGo))
                              : QStringLiteral("已达到目标体重，继续保持健康的饮食节奏");
        if (u.initialKg) {
            const double whole = *u.initialKg - *u.targetKg;
            // From 72.0 to 62.0 with 68.5 now: 3.5 / 10.0 * 100 = 35. If the target is not below
            // the initial weight there is no distance to divide by, so the result is 100 at or
            // under the target and 0 above it.
            percentage = whole > 0 ? (*u.initialKg - *current) / whole * 100 : (toGo <= 0 ? 100 : 0);
            // A weight above the initial one would give less than 0, and one below the target more
            // than 100.
            percentage = std::clamp(percentage, 0.0, 100.0);
        }
    } else if (current) {
        // A weight without a target: the text asks for the target instead of naming a distance.
        content = QStringLiteral("设置目标体重，看看离目标还有多远");
    }
    return FakeReply::envelope(200, QStringLiteral("ok"),
                               QJsonObject{{"initial_weight", kg(u.initialKg)},
                                           {"current_weight", kg(current)},
                                           {"target_weight", kg(u.targetKg)},
                                           {"percentage", QString::number(percentage, 'f', 0)},
                                           {"progressNum", progress},
                                           {"content", content}});
}

// The type selects the span: "3" is a year by months, "2" is 30 days, and anything else is 7 days.
// Points run from old to new, and the scale is computed from the values shown.
FakeReply SampleState::weightTrend(const FakeRequest &request, const QDate &today) const
{
    const User &u = user(request);
    const QString type = param(request, QStringLiteral("type"));
    QJsonArray points;
    QList<double> values;
    const auto add = [&](const QString &label, double value) {
        points.append(QJsonObject{{"date", label}, {"average_weight", kg(value)}});
        values.append(value);
    };
    if (type == QLatin1String("3")) {
        // A year: the average of each month with entries.
        for (int back = 11; back >= 0; --back) {
            // Only year and month are used. addMonths() shortens the day where needed, so from the
            // 31st it still lands in the intended month.
            const QDate month = today.addMonths(-back);
            double sum = 0;
            int count = 0;
            for (auto it = u.weights.cbegin(); it != u.weights.cend(); ++it) {
                if (it.key().year() == month.year() && it.key().month() == month.month()) {
                    sum += it.value();
                    ++count;
                }
            }
            // Months without entries are left out, which also avoids dividing by zero.
            if (count > 0)
                add(QStringLiteral("%1月").arg(month.month(), 2, 10, QLatin1Char('0')), sum / count);
        }
    } else {
        // A week or a month of days: each day shows the last weight known by then.
        const int days = type == QLatin1String("2") ? 30 : 7;
        for (int back = days - 1; back >= 0; --back) {
            const QDate day = today.addDays(-back);
            // upperBound() finds the first entry after the day, and one step back is the latest on
            // or before it. With entries on the 1st and the 5th, the 3rd shows the weight of the
            // 1st.
            auto known = u.weights.upperBound(day);
            // Nothing lies before the first entry, so stepping back would leave the map. An empty
            // history ends here for each day as well.
            if (known == u.weights.cbegin())
                continue; // before the first entry
            --known;
            add(day.toString(QStringLiteral("MM-dd")), known.value());
        }
    }
    // Even whole kilograms around the values, four to six ticks.
    // Without any weight the ticks sit around the initial weight, else around a middle of the scale.
    const double fallback = u.currentKg().value_or(60.0);
    const double low = values.isEmpty() ? fallback : *std::min_element(values.cbegin(), values.cend());
    const double high = values.isEmpty() ? fallback : *std::max_element(values.cbegin(), values.cend());
    // At least a whole kilogram below the lowest value, then down to an even number: 68.5 gives 67
    // and then 66.
    int bottom = int(std::floor(low)) - 1;
    bottom -= bottom % 2;
    // A wide spread takes steps of 4 so that few ticks cover it.
    const int step = high - low > 6 ? 4 : 2;
    QJsonArray ticks;
    // Values from 68.5 to 72.0 give 66, 68, 70 and 72. The next tick, 74, is above 72.0 + 1, and
    // four are already there, so the loop ends.
    for (int tick = bottom; ticks.size() < 4 || tick <= high + 1; tick += step) {
        ticks.append(QString::number(tick));
        if (ticks.size() >= 6)
            break;
    }
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{{"list", ticks}, {"data_list", points}});
}

FakeReply SampleState::bmiInfo(const FakeRequest &request) const
{
    const User &u = user(request);
    const std::optional<double> current = u.currentKg();
    // The index needs both the height and a weight the user gave; without them it is not known.
    std::optional<double> bmi;
    // 68.5 / (1.65 * 1.65) is 25.16, shown as "25.2". The band is chosen from the unrounded index.
    if (u.heightCm && current)
        bmi = *current / ((*u.heightCm / 100) * (*u.heightCm / 100));
    // The period starts with the first weight, or with the day the user was created when there is
    // none.
    const QDate first = u.weights.isEmpty() ? u.created : u.weights.firstKey();
    return FakeReply::envelope(200, QStringLiteral("ok"),
                               QJsonObject{{"begin_date", first.toString(QStringLiteral("MM-dd"))},
                                           {"height", u.heightCm ? hoursText(*u.heightCm) : QString()},
                                           {"target", kg(bmi)},
                                           {"content", bmi ? bmiBand(*bmi) : QString()}});
}

// ---- Account

FakeReply SampleState::activate()
{
    // Id128 writes 32 hexadecimal digits without separators, and the first 16 serve as the
    // identifier.
    const QString uid = QUuid::createUuid().toString(QUuid::Id128).left(16);
    // Called for its effect: the user exists from now on, with today as the creation day, and is
    // saved with this request.
    user(uid);
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{{"uid", uid}});
}

FakeReply SampleState::userInfo(const FakeRequest &request) const
{
    const User &u = user(request);
    // The caller's own identifier, never another one: the web page stores what it reads here.
    QJsonObject data{{"username", u.username},
                     {"avatar", ""},
                     {"isSign", u.loggedIn ? "1" : "0"},
                     {"user_create", u.created.toString(QString::fromLatin1(kDayFormat))}};
    // A request without the header gets no "uid" in the answer, so the client does not store an
    // empty one.
    const QString uid = uidOf(request);
    if (!uid.isEmpty())
        data.insert(QStringLiteral("uid"), uid);
    return FakeReply::envelope(200, QStringLiteral("success"), data);
}

// Finds the account for the way of logging in, creates it on the first login and answers with its
// identifier. The client has to send that identifier in the "uid" header from then on to be seen
// as the account.
FakeReply SampleState::login(const FakeRequest &request, const QString &method)
{
    QString account;
    QString name;
    if (method == QLatin1String("phone")) {
        const QString tel = param(request, QStringLiteral("tel"));
        const QString code = param(request, QStringLiteral("code"));
        if (tel.size() != 11 || !std::all_of(tel.cbegin(), tel.cend(), [](QChar c) { return c.isDigit(); }))
            return badInput(QStringLiteral("手机号不正确"));
        if (code.isEmpty())
            return badInput(QStringLiteral("验证码不正确"));
        // Derived from the number, so the same number leads to the same account each time. The
        // code is only checked for being there.
        account = QStringLiteral("9") + tel.right(8);
        name = QStringLiteral("用户%1").arg(tel.right(4));
    } else if (method == QLatin1String("wechat")) {
        if (param(request, QStringLiteral("code")).isEmpty())
            return badInput(QStringLiteral("授权失败"));
        // A fixed account: all logins of this kind share one user. The last branch does the same
        // with its own identifier.
        account = QStringLiteral("90000002");
        name = QStringLiteral("微信用户");
    } else {
        if (param(request, QStringLiteral("token")).isEmpty())
            return badInput(QStringLiteral("授权失败"));
        account = QStringLiteral("90000001");
        name = QStringLiteral("用户8000");
    }
    // A first login takes what the device saved so far over to the account.
    if (!m_users.contains(account)) {
        const User device = user(request); // a copy: inserting may move the hash's entries
        // An account that exists keeps its own data, and what this device saved stays under the
        // device's identifier.
        m_users.insert(account, device);
    }
    // Looked up after the insertion, so the reference stays valid to the end.
    User &u = user(account);
    u.loggedIn = true;
    u.username = name;
    return FakeReply::envelope(200, QStringLiteral("ok"), QJsonObject{{"uid", account}});
}

FakeReply SampleState::signOut(const FakeRequest &request, bool deleteAccount)
{
    // Only deletion removes data. After a plain sign-out the account stays as it was, and the next
    // login finds it again.
    if (deleteAccount)
        m_users.remove(uidOf(request));
    // The device goes on as a new anonymous user.
    return activate();
}

// ---- Keeping the state in a file

QJsonObject SampleState::User::toJson() const
{
    // Dates become text keys, since JSON objects have no others. The names written below must
    // match those fromJson() reads; a new field needs a line in both.
    QJsonObject weightsJson;
    for (auto it = weights.cbegin(); it != weights.cend(); ++it)
        weightsJson.insert(it.key().toString(QString::fromLatin1(kDayFormat)), it.value());
    QJsonObject dietJson;
    for (auto it = diet.cbegin(); it != diet.cend(); ++it)
        dietJson.insert(it.key(), it.value());
    QJsonObject bodyJson;
    for (auto it = body.cbegin(); it != body.cend(); ++it)
        bodyJson.insert(it.key(), it.value());
    // Figures the user has not given are written as null, which fromJson() reads back as unknown
    // and not as zero.
    return QJsonObject{{"running", running},
                       {"planId", planId},
                       {"phase", phase},
                       {"phaseStart", phaseStart.toString(Qt::ISODate)},
                       {"fastingHours", fastingHours},
                       {"planTitle", planTitle},
                       {"fasts", fasts},
                       {"foods", QJsonArray::fromStringList(foods)},
                       {"foodsChosen", foodsChosen},
                       {"water", water},
                       {"waterDay", waterDay.toString(QString::fromLatin1(kDayFormat))},
                       {"waterGoalMl", waterGoalMl},
                       {"cupMl", cupMl},
                       {"sex", sex},
                       {"heightCm", heightCm ? QJsonValue(*heightCm) : QJsonValue()},
                       {"initialKg", initialKg ? QJsonValue(*initialKg) : QJsonValue()},
                       {"targetKg", targetKg ? QJsonValue(*targetKg) : QJsonValue()},
                       {"weights", weightsJson},
                       {"stepTarget", stepTarget},
                       {"diet", dietJson},
                       {"body", bodyJson},
                       {"username", username},
                       {"loggedIn", loggedIn},
                       {"created", created.toString(QString::fromLatin1(kDayFormat))},
                       {"answers", answers}};
}

// Accepts incomplete files: a missing value leaves the default or stays empty, and figures are
// forced into their ranges, so the handlers can rely on them without checking again.
SampleState::User SampleState::User::fromJson(const QJsonObject &json)
{
    const auto day = [](const QJsonValue &value) {
        return QDate::fromString(value.toString(), QString::fromLatin1(kDayFormat));
    };
    User u;
    u.running = json.value("running").toBool();
    u.planId = json.value("planId").toString(u.planId);
    u.phase = json.value("phase").toString(u.phase);
    u.phaseStart = QDateTime::fromString(json.value("phaseStart").toString(), Qt::ISODate);
    // Between 1 and 23, so that both the fast and the eating phase have a length.
    u.fastingHours = std::clamp<qint64>(json.value("fastingHours").toInteger(u.fastingHours), 1, 23);
    u.planTitle = json.value("planTitle").toString();
    u.fasts = json.value("fasts").toArray();
    for (const QJsonValue &food : json.value("foods").toArray())
        u.foods.append(food.toString());
    u.foodsChosen = json.value("foodsChosen").toBool();
    u.water = json.value("water").toArray();
    // A day that cannot be read is invalid and so differs from today; the first request then
    // starts with no water.
    u.waterDay = day(json.value("waterDay"));
    u.waterGoalMl = std::max(1, json.value("waterGoalMl").toInt(u.waterGoalMl));
    // Zero would break the division into cups in waterReply().
    u.cupMl = std::max(1, json.value("cupMl").toInt(u.cupMl));
    u.sex = json.value("sex").toString(u.sex);
    // A figure the file does not hold stays unknown.
    const auto figure = [&json](const char *key, double low, double high) -> std::optional<double> {
        const QJsonValue value = json.value(QLatin1String(key));
        // Null and text are not numbers and so count as unknown; neither is turned into zero and
        // then raised to the lower limit.
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            return std::nullopt;
        // The same limits that number() applies to requests, so a loaded figure is one the user
        // could have entered.
        return std::clamp(value.toDouble(), low, high);
    };
    u.heightCm = figure("heightCm", 50.0, 250.0);
    u.initialKg = figure("initialKg", 20.0, 400.0);
    u.targetKg = figure("targetKg", 20.0, 400.0);
    const QJsonObject weightsJson = json.value("weights").toObject();
    for (auto it = weightsJson.begin(); it != weightsJson.end(); ++it) {
        const QDate date = QDate::fromString(it.key(), QString::fromLatin1(kDayFormat));
        // Entries under a key that is not a date are dropped, because the history is sorted and
        // searched by day.
        if (date.isValid())
            u.weights.insert(date, std::clamp(it.value().toDouble(), 20.0, 400.0));
    }
    u.stepTarget = std::max(1, json.value("stepTarget").toInt(u.stepTarget));
    const QJsonObject dietJson = json.value("diet").toObject();
    for (auto it = dietJson.begin(); it != dietJson.end(); ++it)
        u.diet.insert(it.key(), it.value().toArray());
    const QJsonObject bodyJson = json.value("body").toObject();
    for (auto it = bodyJson.begin(); it != bodyJson.end(); ++it)
        u.body.insert(it.key(), it.value().toArray());
    u.username = json.value("username").toString();
    u.loggedIn = json.value("loggedIn").toBool();
    u.created = day(json.value("created"));
    u.answers = json.value("answers").toObject();
    return u;
}

// The counters are saved with the users; otherwise a restart would give new water entries and
// photos identifiers already in use.
QJsonObject SampleState::toJson() const
{
    QJsonObject users;
    for (auto it = m_users.cbegin(); it != m_users.cend(); ++it)
        users.insert(it.key(), it.value().toJson());
    return QJsonObject{{"users", users}, {"nextWaterId", m_nextWaterId}, {"nextImageId", m_nextImageId}};
}

// Brings back the saved state and names the file for later saves. Call it before requests are
// served: loaded users replace those already in memory under the same identifier. A missing file
// is a normal first start and returns true.
bool SampleState::setStateFile(const QString &path)
{
    std::lock_guard lock(m_mutex);
    // Set before the file is looked at, so saving works from now on even if there was nothing to
    // load.
    m_stateFile = path;
    QFile file(path);
    if (!file.exists())
        return true;
    const QJsonDocument document =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
    // A file that could not be opened gives an empty document and is treated like one that does
    // not parse.
    if (!document.isObject()) {
        // Kept aside, not overwritten: the next save starts a new file.
        file.close();
        // QFile::rename() does not replace an existing file, so an older one put aside has to go
        // first.
        QFile::remove(path + QStringLiteral(".unreadable"));
        QFile::rename(path, path + QStringLiteral(".unreadable"));
        return false;
    }
    const QJsonObject json = document.object();
    const QJsonObject users = json.value("users").toObject();
    for (auto it = users.begin(); it != users.end(); ++it)
        m_users.insert(it.key(), User::fromJson(it.value().toObject()));
    // The larger value wins, so a counter does not fall back behind identifiers already given; a
    // missing one reads as 0 and changes nothing.
    m_nextWaterId = std::max(m_nextWaterId, json.value("nextWaterId").toInt());
    m_nextImageId = std::max(m_nextImageId, json.value("nextImageId").toInt());
    const QDir photos(path + QStringLiteral(".photos"));
    for (const QFileInfo &info : photos.entryInfoList({QStringLiteral("*.jpg")}, QDir::Files)) {
        QFile photo(info.filePath());
        // upload() named the file after its identifier, so "12.jpg" is stored under 12 and the
        // records find their photo again.
        if (photo.open(QIODevice::ReadOnly))
            m_uploads.insert(info.completeBaseName().toInt(), photo.readAll());
    }
    // Remembers the loaded state in the form save() would write, so the file is not rewritten
    // until something changes.
    m_saved = QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
    return true;
}

// Writes the whole state when it differs from the last one written. Called with m_mutex held, at
// the end of each request that goes through the handlers' wrapper.
void SampleState::save()
{
    // Without a file the state lives in memory only.
    if (m_stateFile.isEmpty())
        return;
    const QByteArray bytes = QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
    if (bytes == m_saved)
        return;
    // What users saved is theirs alone. A write that fails (a full disk) never replaces the file
    // already there: the final flush is checked before the rename, which commit() alone does not do.
    QSaveFile file(m_stateFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Applies to the temporary file before the first byte, so the data is not readable by others
    // while it is being written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return;
    }
    // Remembered only after the rename worked. After a failure the comparison above still differs,
    // so the next request tries again.
    if (file.commit())
        m_saved = bytes;
}
