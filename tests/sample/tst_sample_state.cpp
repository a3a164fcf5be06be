// The sample services keep what each user saves and give it back on every reply that shows it;
// their pictures are served by themselves. Driven over HTTP as the app asks, with its uid header.
#include "core/JXDictionaryAccessors.h"
#include "fakes/FakeService.h"
#include "fakes/SampleState.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <csignal>
#include <sys/resource.h>

namespace {
// A copy of one finished reply, usable after the reply object is gone. A status of 0 means that no
// HTTP answer came. code() is the service's own result inside the JSON body and is separate from
// the HTTP status; data() is empty when the body is not JSON or carries no data.
struct Answer
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    QJsonObject data() const { return dictionaryForKey(json(), QStringLiteral("data")); }
    int code() const { return numberForKey(json(), QStringLiteral("code")).intValue(); }
};
} // namespace

// The tests share one pair of services and one state for the whole run, and nothing is reset
// between them. They stay apart because each uses user ids of its own, so a new test needs ids
// that no other test writes to. Helpers go through m_current, which a test can point at other
// services for a while.
class TestSampleState final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void waterAgreesAcrossScreensPerUser();
    void weightComesBackEverywhere();
    void stepTargetShowsOnTheRecordTab();
    void dietRecordWithItsPhotos();
    void bodyStateRecord();
    void questionnaireDrivesRangeAndProgress_data();
    void questionnaireDrivesRangeAndProgress();
    void badNumbersAreRefused_data();
    void badNumbersAreRefused();
    void planPerUser();
    void userInfoNamesTheCallerOnly();
    void loginCarriesTheDeviceStateAndSignOutStartsAfresh();
    void everyPictureOfTheRepliesLoads();
    void picturesStayInTheirFolder();
    void savesComeBackAfterARestart();
    void unreadableStateFileIsKeptAside();
    void aFailedWriteKeepsTheStateFile();
    void everyOperationActsForItsCaller();
    void startReadsTheDurationByItsRow_data();
    void startReadsTheDurationByItsRow();
    void startInsideTheEatingWindowEats_data();
    void startInsideTheEatingWindowEats();
    void planDetailsAgreeWithTitleAndUser();
    void dataTabShowsTheFastsTheUserRan();
    void mealChoiceComesBackPerUser();
    void newUserHasNoBodyData();
    void sampleUserKeepsTheExampleData();

private:
    Answer call(const QByteArray &method, const QString &url, const QString &uid, const QByteArray &form = {},
                QHttpMultiPart *multipart = nullptr);
    Answer get(const QString &path, const QString &uid, const QUrlQuery &query = {})
    {
        QUrl url(m_current->data().baseUrl() + path);
        url.setQuery(query);
        return call("GET", url.toString(), uid);
    }
    // The form goes out exactly as given, so callers percent-encode commas and non-ASCII text
    // themselves.
    Answer post(const QString &path, const QString &uid, const QByteArray &form)
    {
        return call("POST", m_current->data().baseUrl() + path, uid, form);
    }
    // Login, activation and user info are answered by a second service with its own base URL; uids
    // from there are valid on the data service too.
    Answer account(const QByteArray &method, const QString &path, const QString &uid, const QByteArray &form = {})
    {
        return call(method, m_current->account().baseUrl() + path, uid, form);
    }
    int uploadPhoto(const QString &uid, const QByteArray &bytes);
    // Values are encoded before they enter the query because QUrlQuery leaves a plus sign as it
    // is, which form decoding reads as a space. The blank in "2024-03-05 07:30:00" becomes %20 and
    // each colon %3A.
    static QUrlQuery query(std::initializer_list<std::pair<QString, QString>> items)
    {
        QUrlQuery q;
        for (const auto &[key, value] : items)
            q.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        return q;
    }

    // The running plan of a user: its fasting hours and title. A plan started inside its eating
    // window runs its eating phase first: the fast is the rest of the day.
    std::pair<qint64, QString> runningPlan(const QString &uid)
    {
        const QJsonObject plan = get("/api/home/findPlanEntity", uid).data();
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        const qint64 secs = QDateTime::fromString(stringForKey(plan, "create_at"), format)
                                .secsTo(QDateTime::fromString(stringForKey(plan, "estimated_end"), format));
        // Adding half an hour rounds to the nearest full hour, so a span one second short of 14
        // hours, 50399 seconds, still counts as 14: 52199 / 3600.
        const qint64 hours = (secs + 1800) / 3600;
        // For an eating phase the span from create_at to estimated_end has to be the whole window,
        // not just what is left of it: 09:00 to 19:00 is 10 hours, which gives a fast of 14. For a
        // fasting phase the span is the answer itself.
        return {stringForKey(plan, "type") == QLatin1String("2") ? 24 - hours : hours, stringForKey(plan, "title")};
    }
    // Starts services of their own that keep their state in `file` and sends the helpers' calls to
    // them (the caller puts m_current back). False when they did not start or the file is unusable.
    bool startWithStateFile(FakeServices &services, SampleState &state, const QString &file)
    {
        // The state file is read before the state is installed, so the services answer with the
        // saved data from their first request on. m_current changes only when both steps worked,
        // so after a failure the helpers still talk to the previous services.
        if (!services.start() || !state.setStateFile(file))
            return false;
        state.install(services);
        m_current = &services;
        return true;
    }
    // Builds a request for calling SampleState directly, past HTTP, which lets a test pass its own
    // time. The query is given raw, without the question mark. Tests that send a form set the body
    // afterwards.
    static FakeRequest requestOf(const QString &uid, const QByteArray &rawQuery = {})
    {
        FakeRequest request;
        request.method = "GET";
        request.headers.append({"uid", uid.toUtf8()});
        request.rawQuery = rawQuery;
        return request;
    }

    QNetworkAccessManager m_manager;
    FakeServices m_services;
    FakeServices *m_current = &m_services; // the services the helpers talk to
    SampleState m_state;
};

// Qt Test runs this once before the other slots and skips them all if it fails. The state is
// installed after the sample routes are loaded, so that its live replies are the ones in place
// when the tests begin.
void TestSampleState::initTestCase()
{
    QVERIFY(m_services.start());
    QVERIFY(m_services.loadSampleRoutes());
    m_state.install(m_services);
}

// Sends one request and blocks until it is finished or five seconds have passed. A multipart body
// takes precedence over the method; without one, "POST" sends the form and any other method goes
// out as a GET. An HTTP error still fills the answer with its status and body, which the 404 tests
// rely on.
Answer TestSampleState::call(const QByteArray &method, const QString &url, const QString &uid, const QByteArray &form,
                             QHttpMultiPart *multipart)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(5000);
    // An empty uid leaves the header out altogether, which is how the tests act as a caller
    // without an identifier.
    if (!uid.isEmpty())
        request.setRawHeader("uid", uid.toUtf8());
    QNetworkReply *reply = nullptr;
    if (multipart) {
        reply = m_manager.post(request, multipart);
        // The multipart body is read while the request is being sent, so it has to live as long as
        // the reply. As the reply's child it is deleted together with it.
        multipart->setParent(reply);
    } else if (method == "POST") {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply = m_manager.post(request, form);
    } else {
        reply = m_manager.get(request);
    }
    QSignalSpy finished(reply, &QNetworkReply::finished);
    Answer answer;
    // The spy sees only signals sent after it was attached. A reply that had already finished
    // would make wait() run into its timeout, hence the check first.
    if (reply->isFinished() || finished.wait(5000)) {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        answer.body = reply->readAll();
    }
    // Deletion is left to the event loop, since the spy still refers to the reply until this
    // function returns.
    reply->deleteLater();
    return answer;
}

// Sends the bytes as the form part "file" and returns the id the service gave the photo, or -1
// when it refused. The bytes need not be a real picture; the tests send short texts. The id has to
// be a JSON number, as toInt() gives 0 for a text, and a caller checking for a positive id would
// notice.
int TestSampleState::uploadPhoto(const QString &uid, const QByteArray &bytes)
{
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"image_url.jpg\""));
    file.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpg");
    file.setBody(bytes);
    multipart->append(file);
    const Answer answer = call("POST", m_current->data().baseUrl() + "/api/answe/upload", uid, {}, multipart);
    return answer.code() == 200 ? answer.data().value("image_id").toInt() : -1;
}

// Two cups of 250 are added for one user, then read from the water page and from the record tab of
// today, of yesterday and of a second user. A day or user without water shows "0", not an empty
// text.
void TestSampleState::waterAgreesAcrossScreensPerUser()
{
    get("/api/water/createWaterInfo", "water-a");
    get("/api/water/createWaterInfo", "water-a");
    const Answer water = get("/api/water/getWaterInfo", "water-a");
    QCOMPARE(stringForKey(water.data(), "finish_num"), "500");
    // The record tab shows the same figures as the water page and the home card.
    const QJsonObject record =
        get("/api/answe/getRecordInfo", "water-a", query({{"date", QDate::currentDate().toString("yyyy-MM-dd")}}))
            .data();
    QCOMPARE(stringForKey(dictionaryForKey(record, "water_list"), "finish_num"), "500");
    QCOMPARE(stringForKey(dictionaryForKey(record, "water_list"), "water_total"), "2000");
    // Another day shows nothing drunk; another user has their own water.
    const QJsonObject yesterday = get("/api/answe/getRecordInfo", "water-a",
                                      query({{"date", QDate::currentDate().addDays(-1).toString("yyyy-MM-dd")}}))
                                      .data();
    QCOMPARE(stringForKey(dictionaryForKey(yesterday, "water_list"), "finish_num"), "0");
    QCOMPARE(stringForKey(get("/api/water/getWaterInfo", "water-b").data(), "finish_num"), "0");
}

// Follows one user's weights through every reply that shows them. From 70.0 towards 60.0, a
// current weight of 65.0 is 5.0 of 10.0 kg, so 50 percent. The BMI is 65 / (1.70 * 1.70) = 22.49,
// shown as 22.5.
void TestSampleState::weightComesBackEverywhere()
{
    const QString uid = "weight-a";
    QCOMPARE(get("/api/weight/updateHeightInfo", uid, query({{"height", "170"}})).code(), 200);
    QCOMPARE(
        get("/api/weight/setInitialWeight", uid, query({{"initial_weight", "70.0"}, {"target_weight", "60.0"}})).code(),
        200);
    QCOMPARE(get("/api/weight/setCurrentWeight", uid, query({{"current_weight", "65.0"}})).code(), 200);

    const QJsonObject progress = get("/api/weight/getWeightProgress", uid).data();
    QCOMPARE(stringForKey(progress, "initial_weight"), "70.0");
    QCOMPARE(stringForKey(progress, "current_weight"), "65.0");
    QCOMPARE(stringForKey(progress, "target_weight"), "60.0");
    QCOMPARE(stringForKey(progress, "percentage"), "50");
    QCOMPARE(stringForKey(progress, "progressNum"), QStringLiteral("已减重5.0kg"));
    QCOMPARE(stringForKey(get("/api/water/getWaterInfo", uid).data(), "current_weight"), "65.0");
    const QJsonObject bmi = get("/api/weight/getBmiInfo", uid).data();
    QCOMPARE(stringForKey(bmi, "target"), "22.5");
    QCOMPARE(stringForKey(bmi, "content"), QStringLiteral("正常体重"));

    // A dated entry for today is the newest weight; the trend ends on it.
    const QString now = QDate::currentDate().toString("yyyy-MM-dd") + " 07:30:00";
    QCOMPARE(get("/api/weight/createWeightDetails", uid, query({{"weight", "64.4"}, {"record_at", now}})).code(), 200);
    const QJsonObject week = get("/api/weight/byWeightRecord", uid, query({{"type", "1"}})).data();
    const QJsonArray points = arrayForKey(week, "data_list");
    QVERIFY(!points.isEmpty());
    QCOMPARE(stringForKey(points.last(), "average_weight"), "64.4");
    QCOMPARE(stringForKey(points.last(), "date"), QDate::currentDate().toString("MM-dd"));
    const QJsonArray ticks = arrayForKey(week, "list");
    QVERIFY(ticks.size() >= 4);
    // The first tick has to lie at or below the newest weight, or that point would fall under the
    // axis.
    QVERIFY(stringForKey(ticks, 0).toDouble() <= 64.4);
    QCOMPARE(stringForKey(get("/api/weight/getWeightProgress", uid).data(), "current_weight"), "64.4");
}

void TestSampleState::stepTargetShowsOnTheRecordTab()
{
    // The target differs from the 8000 shown to a user who set none, so a default cannot pass for
    // the saved value.
    QCOMPARE(get("/api/home/reportPedometer", "steps-a", query({{"target", "12000"}})).code(), 200);
    const QJsonObject record =
        get("/api/answe/getRecordInfo", "steps-a", query({{"date", QDate::currentDate().toString("yyyy-MM-dd")}}))
            .data();
    QCOMPARE(stringForKey(dictionaryForKey(record, "step_list"), "target_bushu"), "12000");
}

void TestSampleState::dietRecordWithItsPhotos()
{
    const QString uid = "diet-a";
    const int first = uploadPhoto(uid, "first photo");
    const int second = uploadPhoto(uid, "second photo");
    QVERIFY(first > 0 && second > first);
    // The ids are joined by encoded commas with one more at the end: photos 5 and 6 go out as
    // "5,6,". The empty piece after the last comma must not turn into a third image, which the
    // count of two below checks.
    const QByteArray ids = QByteArray::number(first) + "%2C" + QByteArray::number(second) + "%2C";
    QCOMPARE(post("/api/answe/createDietRecordInfo", uid, "content=&image_ids=" + ids).code(), 200);

    const QJsonObject record =
        get("/api/answe/getRecordInfo", uid, query({{"date", QDate::currentDate().toString("yyyy-MM-dd")}})).data();
    const QJsonArray diet = arrayForKey(record, "diet_record");
    QCOMPARE(diet.size(), 1);
    const QJsonArray images = arrayForKey(diet.at(0), "image_info");
    QCOMPARE(images.size(), 2);
    QVERIFY(!stringForKey(diet.at(0), "created_at").isEmpty());
    // The photos come back from the service as they were sent.
    QCOMPARE(call("GET", images.at(1).toString(), uid).body, QByteArray("second photo"));
    // Other days and other users have no records.
    QVERIFY(arrayForKey(get("/api/answe/getRecordInfo", "diet-b").data(), "diet_record").isEmpty());
}

// The mood and the body states travel as numbers and come back as the texts the screens show: mode
// 1 as the title, 11 and 13 as the two entries of content_info in this order. The record is read
// without a date and is still found, so today is the default.
void TestSampleState::bodyStateRecord()
{
    const QString uid = "body-a";
    QCOMPARE(post("/api/answe/createPhysicalRecordInfo", uid,
                  "mode_id=1&physical_id=11%2C13%2C&content=" + QUrl::toPercentEncoding("断食第三天") + "&image_ids=")
                 .code(),
             200);
    const QJsonArray body = arrayForKey(get("/api/answe/getRecordInfo", uid).data(), "physical_record");
    QCOMPARE(body.size(), 1);
    const QJsonObject record = body.at(0).toObject();
    QCOMPARE(stringForKey(record, "title"), QStringLiteral("开心"));
    QCOMPARE(stringForKey(record, "content"), QStringLiteral("断食第三天"));
    QCOMPARE(arrayForKey(record, "content_info"), (QJsonArray{QStringLiteral("精力充沛"), QStringLiteral("有饥饿感")}));
    const Answer mood = call("GET", stringForKey(record, "mode_url"), uid);
    QCOMPARE(mood.status, 200);
    // The mood picture is decoded, not just fetched, so an error page answered with 200 would fail
    // here.
    QVERIFY(!QImage::fromData(mood.body).isNull());
}

// The expected figures follow from the height in metres squared. For 170 cm that is 2.89: a BMI of
// 18.5 gives 53.465 kg and one of 23.9 gives 69.071 kg, shown as 53.5 and 69.1. For 158 cm it is
// 2.4964, and 72.5 / 2.4964 = 29.04 is shown as 29.0.
void TestSampleState::questionnaireDrivesRangeAndProgress_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("bmi");
    QTest::newRow("170 cm, 65 kg") << "170"
                                   << "65"
                                   << "53.5"
                                   << "69.1"
                                   << "22.5";
    QTest::newRow("158 cm, 72.5 kg") << "158"
                                     << "72.5"
                                     << "46.2"
                                     << "59.7"
                                     << "29.0";
}

// First asks for the healthy range, which is computed from the height and weight in the query,
// then saves the answers and reads them back from the weight, BMI and plan level replies. The uid
// contains the height, so the two rows do not share a user.
void TestSampleState::questionnaireDrivesRangeAndProgress()
{
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, bmi);
    const QString uid = "answers-" + height;
    const QJsonObject range =
        get("/api/answe/byWeightRange", uid, query({{"height", height}, {"weight", weight}})).data();
    QCOMPARE(stringForKey(range, "min"), min);
    QCOMPARE(stringForKey(range, "max"), max);
    QCOMPARE(stringForKey(range, "bmi"), bmi);

    QCOMPARE(get("/api/answe/createWeightInfo", uid,
                 query({{"sex", "2"},
                        {"height", height},
                        {"current_weight", weight},
                        {"target_weight", "55"},
                        {"target_content", "减脂"},
                        {"level", "1"}}))
                 .code(),
             200);
    const QJsonObject progress = get("/api/weight/getWeightProgress", uid).data();
    // The replies show one decimal, so "65" comes back as "65.0"; comparing numbers avoids that
    // difference in form.
    QCOMPARE(stringForKey(progress, "initial_weight").toDouble(), weight.toDouble());
    QCOMPARE(stringForKey(progress, "current_weight").toDouble(), weight.toDouble());
    QCOMPARE(stringForKey(progress, "target_weight"), "55.0");
    QCOMPARE(stringForKey(get("/api/weight/getBmiInfo", uid).data(), "target"), bmi);
    // The plan levels count the weeks to this target.
    const QJsonObject levels = get("/api/answe/byTargetTime", uid).data();
    const int weeks = stringForKey(dictionaryForKey(levels, "simple"), "simple_time").toInt();
    // The simple level loses half a kilogram a week and a started week counts in full. From 65 to
    // 55 kg that is 10 / 0.5 = 20 weeks, and from 72.5 kg it is 35.
    QCOMPARE(weeks, int(std::ceil((weight.toDouble() - 55) / 0.5)));
}

void TestSampleState::badNumbersAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("height as text") << "/api/weight/updateHeightInfo"
                                    << "height"
                                    << "abc";
    // This one does parse as a number, so only a check of the range can refuse it.
    QTest::newRow("height absurd") << "/api/weight/updateHeightInfo"
                                   << "height"
                                   << "1e300";
    QTest::newRow("weight not a number") << "/api/weight/setCurrentWeight"
                                         << "current_weight"
                                         << "nan";
    QTest::newRow("steps negative") << "/api/home/reportPedometer"
                                    << "target"
                                    << "-5";
}

// A refused value must give code 400 with a message and leave the stored body data as it was. The
// rows share one user, which works because none of them may save anything.
void TestSampleState::badNumbersAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString uid = "bad-input";
    const QJsonObject before = get("/api/weight/getBmiInfo", uid).data();
    const Answer answer = get(path, uid, query({{key, value}}));
    QCOMPARE(answer.code(), 400);
    QVERIFY(!stringForKey(answer.json(), "message").isEmpty());
    QCOMPARE(get("/api/weight/getBmiInfo", uid).data(), before);
}

void TestSampleState::planPerUser()
{
    QVERIFY(get("/api/home/findPlanEntity", "plan-a").code() != 200);
    QCOMPARE(post("/api/home/addPlanning", "plan-a", "plan_id=18&estimated_duration=14").code(), 200);
    const QJsonObject plan = get("/api/home/findPlanEntity", "plan-a").data();
    QCOMPARE(stringForKey(plan, "plan_id"), "18");
    // A second user still gets no plan after the first one started theirs, so the plan is kept
    // under the uid and not once for the service.
    QVERIFY(get("/api/home/findPlanEntity", "plan-b").code() != 200);
}

void TestSampleState::userInfoNamesTheCallerOnly()
{
    // Activation without a uid hands out a new one, which the calls below then send as their own.
    const QString uid = stringForKey(account("GET", "/launch/on_activate", QString()).data(), "uid");
    QVERIFY(!uid.isEmpty());
    const QJsonObject info = account("GET", "/user/info", uid).data();
    QVERIFY(stringForKey(info, "username").startsWith(QStringLiteral("游客")));
    QCOMPARE(stringForKey(info, "uid"), uid);
    // The same user keeps the same name; a caller without an identifier gets none back.
    QCOMPARE(stringForKey(account("GET", "/user/info", uid).data(), "username"), stringForKey(info, "username"));
    QVERIFY(!account("GET", "/user/info", QString()).data().contains("uid"));
}

// A guest drinks one cup, logs in and finds it again under the account's own uid. Signing out
// answers with another new uid for a nameless guest, while the account keeps its data under the
// old one.
void TestSampleState::loginCarriesTheDeviceStateAndSignOutStartsAfresh()
{
    const QString device = "device-login";
    get("/api/water/createWaterInfo", device);
    const Answer login = account("POST", "/login/phone", device, "tel=13800138000&code=1234");
    QCOMPARE(login.code(), 200);
    const QString accountUid = stringForKey(login.data(), "uid");
    QVERIFY(!accountUid.isEmpty() && accountUid != device);
    // The account is named after the last four digits of the phone number it logged in with.
    QCOMPARE(stringForKey(account("GET", "/user/info", accountUid).data(), "username"), QStringLiteral("用户8000"));
    QCOMPARE(stringForKey(get("/api/water/getWaterInfo", accountUid).data(), "finish_num"), "250");

    const Answer out = account("GET", "/login/out", accountUid);
    QCOMPARE(out.code(), 200);
    const QString fresh = stringForKey(out.data(), "uid");
    QVERIFY(!fresh.isEmpty() && fresh != accountUid);
    QVERIFY(stringForKey(account("GET", "/user/info", fresh).data(), "username").startsWith(QStringLiteral("游客")));
    // The account keeps its data for the next login.
    QCOMPARE(stringForKey(get("/api/water/getWaterInfo", accountUid).data(), "finish_num"), "250");

    // One letter among the digits is enough for the login to be refused.
    QCOMPARE(account("POST", "/login/phone", device, "tel=1380013800x&code=1").code(), 400);
}

// Gathers the picture addresses from several replies and loads each of them once. The plan is
// started first because findPlanEntity has no plan to show otherwise. An address that points
// anywhere but the pictures folder of the running service fails, as does a picture that cannot be
// decoded.
void TestSampleState::everyPictureOfTheRepliesLoads()
{
    const QString uid = "pictures";
    QCOMPARE(post("/api/home/addPlanning", uid, "plan_id=16&estimated_duration=16").code(), 200);
    QStringList urls;
    // The lambda calls itself, so it needs a std::function with a name it can capture by
    // reference; auto would not allow that.
    std::function<void(const QJsonValue &, const QString &)> collect = [&](const QJsonValue &value,
                                                                           const QString &key) {
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                collect(it.value(), it.key());
        } else if (value.isArray()) {
            for (const QJsonValue &entry : value.toArray())
                collect(entry, key);
        } else if (QStringList{"icon", "icon_non", "image", "cover_image", "avatar", "mode_url"}.contains(key)) {
            urls << value.toString();
        }
    };
    collect(get("/api/home/findPlanEntity", uid).json(), QString());
    collect(get("/api/home/planDetail", uid, query({{"type", "0"}, {"id", "16"}})).json(), QString());
    collect(get("/api/home/planDetail", uid, query({{"type", "1"}, {"id", "18"}})).json(), QString());
    collect(get("/api/home/getDietList", uid).json(), QString());
    collect(get("/api/answe/byMoodList", uid).json(), QString());
    // Without a lower limit, a renamed key could leave the list empty and the loop below would
    // pass without loading anything.
    QVERIFY(urls.size() > 20);
    urls.removeDuplicates();
    for (const QString &url : std::as_const(urls)) {
        QVERIFY2(url.startsWith(m_services.data().baseUrl() + "/pictures/"), qPrintable(url));
        const Answer picture = call("GET", url, uid);
        QCOMPARE(picture.status, 200);
        QCOMPARE(picture.contentType, QByteArray("image/svg+xml"));
        // Qt decodes SVG through its image format plugin, so a null image can also mean that the
        // plugin is absent where the test runs.
        const QImage image = QImage::fromData(picture.body);
        QVERIFY2(!image.isNull() && image.width() >= 200, qPrintable(url));
    }
}

// All four must answer 404: a way out of the folder with plain dots and with encoded ones, a
// script, and an upload number. The last relies on no test having been given 999 as a photo id.
void TestSampleState::picturesStayInTheirFolder()
{
    for (const char *path : {"/pictures/../routes/plan.json", "/pictures/draw.py", "/pictures/upload/999.jpg",
                             "/pictures/%2e%2e/routes/plan.json"})
        QCOMPARE(call("GET", m_services.data().baseUrl() + path, QString()).status, 404);
}

void TestSampleState::savesComeBackAfterARestart()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("sample-services.json");
    const QString uid = "restart-a";
    // QVERIFY and QCOMPARE return from the function when they fail. The guard then puts m_current
    // back, which would otherwise point at services that no longer exist and break the tests that
    // follow.
    const auto restore = qScopeGuard([this] { m_current = &m_services; });
    {
        // The first run lives in this block only. Its services and state are gone before the
        // second run opens the file, so everything found later has to come from disk.
        FakeServices first;
        SampleState state;
        QVERIFY(startWithStateFile(first, state, file));
        get("/api/water/createWaterInfo", uid);
        get("/api/weight/setCurrentWeight", uid, query({{"current_weight", "66.6"}}));
        post("/api/home/addPlanning", uid, "plan_id=16&estimated_duration=16");
        const int photo = uploadPhoto(uid, "kept photo");
        QCOMPARE(post("/api/answe/createDietRecordInfo", uid, "image_ids=" + QByteArray::number(photo) + "%2C").code(),
                 200);
        // The services of this run end with the block, so the helpers must stop pointing at them
        // first.
        m_current = &m_services;
    }
    QVERIFY(QFile::exists(file));

    // Another run of the services, on other ports, with the same file.
    FakeServices second;
    SampleState state;
    QVERIFY(startWithStateFile(second, state, file));
    QCOMPARE(stringForKey(get("/api/water/getWaterInfo", uid).data(), "finish_num"), "250");
    QCOMPARE(stringForKey(get("/api/weight/getWeightProgress", uid).data(), "current_weight"), "66.6");
    QCOMPARE(get("/api/home/findPlanEntity", uid).code(), 200);
    const QJsonArray diet = arrayForKey(get("/api/answe/getRecordInfo", uid).data(), "diet_record");
    QCOMPARE(diet.size(), 1);
    const QString url = arrayForKey(diet.at(0), "image_info").at(0).toString();
    // The saved record has to give the photo an address on the new run. An address stored whole
    // would still name the port of the first.
    QVERIFY(url.startsWith(second.data().baseUrl()));
    QCOMPARE(call("GET", url, uid).body, QByteArray("kept photo"));
    m_current = &m_services;
}

void TestSampleState::unreadableStateFileIsKeptAside()
{
    QTemporaryDir folder;
    const QString file = folder.filePath("sample-services.json");
    {
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // JSON cut off in the middle, as an interrupted write would leave it. The block closes the
        // file, so the bytes are on disk before the state reads it.
        broken.write("{\"users\": ");
    }
    SampleState state;
    // The load reports failure, and the content is found unchanged under the added suffix, so
    // later saves cannot overwrite what might still be recovered.
    QVERIFY(!state.setStateFile(file));
    QFile kept(file + ".unreadable");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("{\"users\": "));
}

// Saves once, makes the next write fail, then lets a third succeed. The file has to keep its
// complete earlier content in between, which rules out emptying it and writing in place. It is
// read right after the first request, so a change has to be on disk by the time it is answered.
void TestSampleState::aFailedWriteKeepsTheStateFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("sample-services.json");
    const QString uid = "disk-full";
    const auto restore = qScopeGuard([this] { m_current = &m_services; });
    FakeServices services;
    SampleState state;
    QVERIFY(startWithStateFile(services, state, file));
    get("/api/water/createWaterInfo", uid);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();
    QVERIFY(before.contains(uid.toUtf8()));
    // What users saved is for the owner only.
    QCOMPARE(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A disk that takes no more than a few bytes: the next write fails part way.
    struct rlimit old = {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error that the state can handle.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise the
    // soft one again afterwards.
    tight.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const Answer more = get("/api/water/createWaterInfo", uid);
    // The limit holds for the whole process, so it is lifted before anything is compared. A
    // failing macro would return and leave every later write of the run capped at 16 bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    // The caller still gets its answer, and the cup counts in memory although it did not reach the
    // disk.
    QCOMPARE(more.code(), 200);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), before);
    written.close();

    // With room again, the next change is written whole.
    get("/api/water/createWaterInfo", uid);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QJsonObject saved = QJsonDocument::fromJson(written.readAll()).object();
    // One cup before the limit, one during it and one after: the third entry shows that the cup
    // whose write failed was saved with the next change.
    QCOMPARE(saved.value("users").toObject().value(uid).toObject().value("water").toArray().size(), 3);
}

// Mixes direct calls on m_state with requests over HTTP, which works because the same state is
// installed in m_services. The other user's request comes first so that a state which remembered
// its first caller would be caught. The direct calls use the real time, as the HTTP replies do.
void TestSampleState::everyOperationActsForItsCaller()
{
    // Another user's request comes first; what the caller does stays the caller's.
    get("/api/water/getWaterInfo", "caller-other");
    const QDateTime now = QDateTime::currentDateTime();
    FakeRequest start = requestOf("caller-me");
    start.method = "POST";
    start.body = "plan_id=12&type=1&estimated_duration=14";
    QCOMPARE(m_state.startPlan(start, now).status, 200);
    QCOMPARE(m_state.setStepTarget(requestOf("caller-me", "target=9000")).status, 200);
    QCOMPARE(m_state.updateHeight(requestOf("caller-me", "height=180")).status, 200);
    QCOMPARE(m_state.setCurrentWeight(requestOf("caller-me", "current_weight=81"), QDate::currentDate()).status, 200);

    QCOMPARE(get("/api/home/findPlanEntity", "caller-me").code(), 200);
    QVERIFY(get("/api/home/findPlanEntity", "caller-other").code() != 200);
    const auto steps = [&](const QString &uid) {
        return stringForKey(dictionaryForKey(get("/api/answe/getRecordInfo", uid).data(), "step_list"), "target_bushu");
    };
    QCOMPARE(steps("caller-me"), "9000");
    // A user who set no target sees 8000, while height and weight below stay empty until they are
    // entered.
    QCOMPARE(steps("caller-other"), "8000");
    QCOMPARE(stringForKey(get("/api/weight/getBmiInfo", "caller-me").data(), "height"), "180");
    QCOMPARE(stringForKey(get("/api/weight/getBmiInfo", "caller-other").data(), "height"), "");
    QCOMPARE(stringForKey(get("/api/weight/getWeightProgress", "caller-me").data(), "current_weight"), "81.0");
    QCOMPARE(stringForKey(get("/api/weight/getWeightProgress", "caller-other").data(), "current_weight"), "");
    // Read operations answer for their caller too.
    QCOMPARE(m_state.weightProgress(requestOf("caller-other")).body,
             get("/api/weight/getWeightProgress", "caller-other").body);
    QVERIFY(QJsonDocument::fromJson(m_state.currentPlan(requestOf("caller-me"), now).body).object().value("code") ==
            200);
    // Without a plan there is no phase to switch, so the caller gets 400 in the body and the other
    // user's running plan is not touched.
    QVERIFY(m_state.switchPhase(requestOf("caller-other"), now).body.contains("400"));
}

// The same field estimated_duration means different things. With type=1 it is the fast in hours.
// With a start and an end it is the length of the eating window, so 10 means a fast of 14. Left
// empty, the plan's own hours apply, and a value such as 50400 is read as seconds: 50400 / 3600 =
// 14.
void TestSampleState::startReadsTheDurationByItsRow_data()
{
    const QDateTime window(QDate::currentDate(), QTime(9, 0));
    const QByteArray start = QByteArray::number(window.toSecsSinceEpoch());
    const QByteArray end10 = QByteArray::number(window.addSecs(10 * 3600).toSecsSinceEpoch());
    const QByteArray end8 = QByteArray::number(window.addSecs(8 * 3600).toSecsSinceEpoch());
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<int>("fasting");
    QTest::addColumn<QString>("title"); // the plan's own name, whatever hours the user chose
    QTest::newRow("goal-hours row: fasting hours") << QByteArray("plan_id=12&type=1&estimated_start=&estimated_end=&"
                                                                 "estimated_duration=14&user_act=0")
                                                   << 14 << QStringLiteral("12:12 入门断食");
    QTest::newRow("eating-window row: the window's length")
        << "plan_id=14&type=&estimated_start=" + start + "&estimated_end=" + end10 + "&estimated_duration=10&user_act=0"
        << 14 << QStringLiteral("14:10 进阶断食");
    QTest::newRow("16:8 window") << "plan_id=16&type=&estimated_start=" + start + "&estimated_end=" + end8 +
                                        "&estimated_duration=8&user_act=0"
                                 << 16 << QStringLiteral("16:8 轻断食");
    QTest::newRow("goal choice: the plan's own hours")
        << QByteArray("plan_id=14&type=2&estimated_start=&estimated_end=&estimated_duration=&user_act=0") << 14
        << QStringLiteral("14:10 进阶断食");
    QTest::newRow("seconds") << QByteArray("plan_id=12&type=1&estimated_duration=50400") << 14
                             << QStringLiteral("12:12 入门断食");
    QTest::newRow("18:6 as it is") << QByteArray("plan_id=17&type=1&estimated_duration=18") << 18
                                   << QStringLiteral("18:6 燃脂断食");
}

// The plan is started at the real time, so depending on the hour the window rows begin by eating
// or by fasting. runningPlan() gives the same fasting hours for both, which keeps the test
// independent of the time of day.
void TestSampleState::startReadsTheDurationByItsRow()
{
    QFETCH(QByteArray, form);
    QFETCH(int, fasting);
    QFETCH(QString, title);
    const QString uid = QStringLiteral("duration-") + QTest::currentDataTag();
    QCOMPARE(post("/api/home/addPlanning", uid, form).code(), 200);
    const auto [hours, running] = runningPlan(uid);
    QCOMPARE(hours, fasting);
    QCOMPARE(running, title);
}

// The window includes its opening and excludes its close: 10:00 eats, 18:00 fasts. A fast runs its
// full 16 hours from the start, so 08:15 ends at 00:15 the next day and 18:00 at 10:00.
void TestSampleState::startInsideTheEatingWindowEats_data()
{
    QTest::addColumn<QTime>("startedAt");
    QTest::addColumn<QString>("type"); // "1" fasting, "2" eating
    QTest::addColumn<QTime>("phaseEnds");
    QTest::newRow("inside the window") << QTime(10, 26) << "2" << QTime(18, 0);
    QTest::newRow("as the window opens") << QTime(10, 0) << "2" << QTime(18, 0);
    QTest::newRow("before the window") << QTime(8, 15) << "1" << QTime(0, 15);
    QTest::newRow("as the window closes") << QTime(18, 0) << "1" << QTime(10, 0);
}

void TestSampleState::startInsideTheEatingWindowEats()
{
    QFETCH(QTime, startedAt);
    QFETCH(QString, type);
    QFETCH(QTime, phaseEnds);
    // A 16:8 plan with its eating window 10:00 to 18:00 today.
    const QDate today(2024, 3, 5);
    const QDateTime now(today, startedAt);
    const QByteArray start = QByteArray::number(QDateTime(today, QTime(10, 0)).toSecsSinceEpoch());
    const QByteArray end = QByteArray::number(QDateTime(today, QTime(18, 0)).toSecsSinceEpoch());
    FakeRequest request = requestOf(QStringLiteral("window-") + QTest::currentDataTag());
    request.method = "POST";
    request.body =
        "plan_id=16&type=&estimated_start=" + start + "&estimated_end=" + end + "&estimated_duration=8&user_act=0";
    QCOMPARE(m_state.startPlan(request, now).status, 200);
    const QJsonObject plan =
        QJsonDocument::fromJson(m_state.currentPlan(request, now).body).object().value("data").toObject();
    QCOMPARE(stringForKey(plan, "type"), type);
    const QDateTime ends = QDateTime::fromString(stringForKey(plan, "estimated_end"), "yyyy-MM-dd HH:mm:ss");
    QCOMPARE(ends.time(), phaseEnds);
    // Only the time of day was compared above; the remaining seconds also pin down the date.
    // Started at 10:26 with the end at 18:00, 27240 seconds remain.
    QCOMPARE(stringForKey(plan, "current_remaining").toLongLong(), now.secsTo(ends));
}

// Reads the details of each plan as one user and checks them against the title. A plan measured in
// hours is then started with the values its page shows, and the fast that runs has to match the
// title. A week plan is checked against the user's weights instead.
void TestSampleState::planDetailsAgreeWithTitleAndUser()
{
    const QString uid = "detail-user";
    QCOMPARE(get("/api/answe/createWeightInfo", uid,
                 query({{"sex", "1"},
                        {"height", "172"},
                        {"current_weight", "79.5"},
                        {"target_weight", "70"},
                        {"target_content", "减脂"},
                        {"level", "1"}}))
                 .code(),
             200);
    QStringList comments;
    for (const char *id : {"12", "14", "16", "17", "18", "20", "21", "22"}) {
        const QJsonObject detail = get("/api/home/planDetail", uid, query({{"type", "0"}, {"id", id}})).data();
        const QString title = stringForKey(dictionaryForKey(detail, "detail_info"), "title");
        const QString comment = stringForKey(dictionaryForKey(detail, "experts_comment"), "content");
        // The first word of the title, such as "16:8", has to appear in the comment, so a comment
        // copied from another plan fails.
        QVERIFY2(comment.contains(title.section(' ', 0, 0)), qPrintable(title));
        comments << comment;
        const QJsonObject goal = dictionaryForKey(detail, "goal");
        const QJsonObject setting = dictionaryForKey(detail, "dietary_setting");
        if (stringForKey(detail, "type") == "1") {
            // Started untouched, the rows send what they show: the goal-hours row its 12 hours,
            // an eating-window row (configured after it) its window.
            QByteArray form = "plan_id=" + QByteArray(id);
            if (QStringList{"1", "2"}.contains(stringForKey(setting, "type"))) {
                const auto seconds = [](const QString &text) {
                    return QByteArray::number(QDateTime::fromString(text, "yyyy-MM-dd HH:mm").toSecsSinceEpoch());
                };
                // An invalid time would still turn into a number of seconds and be sent as if it
                // were a window, so it is caught here.
                QVERIFY(QDateTime::fromString(stringForKey(setting, "daily_starttime"), "yyyy-MM-dd HH:mm").isValid());
                form += "&type=&estimated_start=" + seconds(stringForKey(setting, "daily_starttime")) +
                        "&estimated_end=" + seconds(stringForKey(setting, "daily_endtime")) +
                        "&estimated_duration=" + stringForKey(setting, "daily_durationtime").toUtf8();
            } else if (stringForKey(goal, "type") == "3") {
                form += "&type=1&estimated_start=&estimated_end=&estimated_duration=12";
            } else {
                form += "&type=1&estimated_start=&estimated_end=&estimated_duration=";
            }
            // Every plan is started by a user of its own, such as "detail-user16", so none of them
            // meets a plan that is already running.
            const QString runner = uid + id;
            QCOMPARE(post("/api/home/addPlanning", runner, form).code(), 200);
            // The number before the colon is the fast: "16:8" has to run 16 hours.
            QCOMPARE(runningPlan(runner).first, title.section(':', 0, 0).toInt());
        } else {
            // A week plan counts from the user's own weights and shows its week.
            QCOMPARE(stringForKey(goal, "current_weight"), "79.5");
            QCOMPARE(stringForKey(goal, "target_weight"), "70.0");
            QCOMPARE(stringForKey(goal, "start_date"), QDate::currentDate().toString("yyyy-MM-dd"));
            // 79.5 - 70 = 9.5, so the goal text is worked out from what this user entered.
            QVERIFY(stringForKey(goal, "target_content").contains("9.5kg"));
            const Answer week = call("GET", stringForKey(setting, "weekly_histogram"), uid);
            QCOMPARE(week.status, 200);
            QVERIFY(!QImage::fromData(week.body).isNull());
        }
    }
    comments.removeDuplicates();
    // Eight plans and eight different comments: any text used twice would shrink the list.
    QCOMPARE(comments.size(), 8);
}

// Runs two fasts in the past by passing times to the state directly, then reads the figures over
// HTTP. The first starts two days ago at 20:00 and ends yesterday at 12:30; the second starts
// yesterday at 20:00 and ends today at 10:00. The switches alternate between ending a fast and
// starting the next one.
void TestSampleState::dataTabShowsTheFastsTheUserRan()
{
    const QString uid = "history-new";
    // A new user has run no fast yet.
    const QJsonObject empty = get("/api/home/statisticalData", uid, query({{"type", "1"}})).data();
    QCOMPARE(stringForKey(empty, "jejunitas_count"), "0");
    QCOMPARE(stringForKey(empty, "jejunitas_continuous_time"), "0");
    for (const QJsonValue &point : arrayForKey(empty, "x_list"))
        QCOMPARE(stringForKey(point, "sum"), "0");
    QCOMPARE(get("/api/task/byHistoryInfo", uid).json().value("data").toArray().size(), 0);

    // Two fasts, yesterday night to this morning and the night before.
    const QDate today = QDate::currentDate();
    FakeRequest start = requestOf(uid);
    start.body = "plan_id=16&type=1&estimated_duration=16";
    const QDateTime first(today.addDays(-2), QTime(20, 0));
    m_state.startPlan(start, first);
    m_state.switchPhase(requestOf(uid), first.addSecs(16 * 3600 + 1800)); // 16.5 h
    m_state.switchPhase(requestOf(uid), first.addSecs(24 * 3600));
    m_state.switchPhase(requestOf(uid), first.addSecs(38 * 3600)); // 14 h

    const QJsonObject stats = get("/api/home/statisticalData", uid, query({{"type", "1"}})).data();
    QCOMPARE(stringForKey(stats, "jejunitas_count"), "2");
    QCOMPARE(stringForKey(stats, "jejunitas_maximum_time"), "16.5");
    // Each fast counts for the day it ends on, so yesterday shows 16.5 and today 14, which makes
    // two days in a row.
    QCOMPARE(stringForKey(stats, "jejunitas_continuous_time"), "2");
    const QJsonArray points = arrayForKey(stats, "x_list");
    QVERIFY(points.size() >= 7);
    QCOMPARE(stringForKey(points.last(), "dat"), today.toString("MM-dd"));
    QCOMPARE(stringForKey(points.last(), "sum"), "14");
    QCOMPARE(stringForKey(points.at(points.size() - 2), "sum"), "16.5");
    const QJsonArray rows = get("/api/task/byHistoryInfo", uid).json().value("data").toArray();
    QCOMPARE(rows.size(), 2);
    // The history lists the latest fast first, so the 14 hours of today stand before the fast
    // begun two days ago.
    QCOMPARE(stringForKey(rows.at(0), "total_time"), QStringLiteral("14小时"));
    QCOMPARE(stringForKey(rows.at(1), "begin_time"), first.toString("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(stringForKey(rows.at(1), "title"), QStringLiteral("16:8 轻断食"));
    // Nobody else sees them.
    QCOMPARE(stringForKey(get("/api/home/statisticalData", "history-other").data(), "jejunitas_count"), "0");
}

void TestSampleState::mealChoiceComesBackPerUser()
{
    const QString uid = "meals-a";
    // Reads the names of the foods marked as selected, in the order of the meals, so two lists are
    // equal only when foods and order agree.
    const auto chosen = [&](const QString &who) {
        QStringList names;
        for (const QJsonValue &meal : arrayForKey(get("/api/home/getDietList", who).data(), "diet_plan"))
            for (const QJsonValue &food : arrayForKey(meal, "list"))
                if (stringForKey(food, "is_selected") == "1")
                    names << stringForKey(food, "name");
        return names;
    };
    const QStringList before = chosen(uid);
    QVERIFY(!before.isEmpty());
    // Breakfast 3 and 4, lunch 8, dinner 10 and 11.
    QCOMPARE(get("/api/home/updateDietDefault", uid, query({{"ids", "3,4,8,10,11,"}})).code(), 200);
    const QStringList after = chosen(uid);
    QCOMPARE(after, (QStringList{QStringLiteral("全麦面包"), QStringLiteral("无糖豆浆"), QStringLiteral("番茄炒蛋"),
                                 QStringLiteral("紫薯"), QStringLiteral("无糖酸奶")}));
    // A second user still sees the default choice, so the change was not made in a list shared by
    // all.
    QCOMPARE(chosen("meals-b"), before);
    // Four foods for one meal are refused and change nothing.
    QCOMPARE(get("/api/home/updateDietDefault", uid, query({{"ids", "1,2,3,4,"}})).code(), 400);
    // The refusal covers the whole request: the earlier choice stays, and no part of the four ids
    // is taken over.
    QCOMPARE(chosen(uid), after);

    // The home card and the plan detail serve the same foods.
    const auto planFoods = [](const QJsonObject &data) {
        QStringList names;
        for (const QJsonValue &meal : arrayForKey(data, "diet_plan"))
            for (const QJsonValue &food : arrayForKey(meal, "list"))
                names << stringForKey(food, "name");
        return names;
    };
    QCOMPARE(post("/api/home/addPlanning", uid, "plan_id=12&type=1&estimated_duration=12").code(), 200);
    const QJsonObject home = get("/api/home/findPlanEntity", uid).data();
    QCOMPARE(planFoods(home), after);
    QCOMPARE(stringForKey(arrayForKey(home, "diet_plan").at(0), "num"), "220");
    QCOMPARE(planFoods(get("/api/home/planDetail", uid, query({{"id", "16"}})).data()), after);
}

// A user who never entered a weight or a height is told nothing about them: no figure the user did
// not give, empty fields the screens show as unknown.
void TestSampleState::newUserHasNoBodyData()
{
    const QString guest = stringForKey(account("GET", "/login/out", "body-before").data(), "uid");
    QVERIFY(!guest.isEmpty());
    // Covers both ways to be new: a guest id handed out on sign-out, and an id the service meets
    // for the first time in these requests.
    for (const QString &uid : {guest, QStringLiteral("body-fresh")}) {
        const QJsonObject progress = get("/api/weight/getWeightProgress", uid).data();
        for (const char *key : {"initial_weight", "current_weight", "target_weight", "progressNum"})
            QCOMPARE(stringForKey(progress, key), QString());
        // Compared as a number, so "0" and "0.0" both pass.
        QCOMPARE(stringForKey(progress, "percentage").toDouble(), 0.0);
        QVERIFY(!stringForKey(progress, "content").isEmpty()); // says what to do
        QCOMPARE(stringForKey(get("/api/water/getWaterInfo", uid).data(), "current_weight"), QString());
        for (const char *type : {"1", "2", "3"})
            QVERIFY(arrayForKey(get("/api/weight/byWeightRecord", uid, query({{"type", type}})).data(), "data_list")
                        .isEmpty());
        const QJsonObject bmi = get("/api/weight/getBmiInfo", uid).data();
        QCOMPARE(stringForKey(bmi, "height"), QString());
        QCOMPARE(stringForKey(bmi, "target"), QString());
        QCOMPARE(stringForKey(bmi, "content"), QString());
        // A week plan's goal has no weights to name either.
        const QJsonObject goal =
            dictionaryForKey(get("/api/home/planDetail", uid, query({{"id", "18"}})).data(), "goal");
        QCOMPARE(stringForKey(goal, "current_weight"), QString());
        QCOMPARE(stringForKey(goal, "target_weight"), QString());
    }

    // What the user enters, and only that, comes back: a height alone gives no BMI yet.
    const QString uid = "body-height";
    QCOMPARE(get("/api/weight/updateHeightInfo", uid, query({{"height", "172"}})).code(), 200);
    QCOMPARE(stringForKey(get("/api/weight/getBmiInfo", uid).data(), "height"), "172");
    // A BMI needs both figures, so with the height alone it stays empty instead of being worked
    // out from an assumed weight.
    QCOMPARE(stringForKey(get("/api/weight/getBmiInfo", uid).data(), "target"), QString());
    QCOMPARE(get("/api/weight/setCurrentWeight", uid, query({{"current_weight", "70.0"}})).code(), 200);
    // 70 / (1.72 * 1.72) = 23.66, shown as 23.7.
    QCOMPARE(stringForKey(get("/api/weight/getBmiInfo", uid).data(), "target"), "23.7");
    const QJsonObject progress = get("/api/weight/getWeightProgress", uid).data();
    QCOMPARE(stringForKey(progress, "current_weight"), "70.0");
    // Entering a current weight does not fill in the initial one: the user never gave it, so it is
    // not derived.
    QCOMPARE(stringForKey(progress, "initial_weight"), QString());
    QCOMPARE(stringForKey(progress, "target_weight"), QString());
    QCOMPARE(stringForKey(get("/api/water/getWaterInfo", uid).data(), "current_weight"), "70.0");
    QCOMPARE(arrayForKey(get("/api/weight/byWeightRecord", uid, query({{"type", "1"}})).data(), "data_list").size(), 1);
}

// This one uid has example weights and a height without entering them, in contrast to the new
// users above. The exact figures hold only while no other test writes under this uid.
void TestSampleState::sampleUserKeepsTheExampleData()
{
    const QString uid = "80012345";
    const QJsonObject progress = get("/api/weight/getWeightProgress", uid).data();
    QCOMPARE(stringForKey(progress, "initial_weight"), "72.0");
    QCOMPARE(stringForKey(progress, "current_weight"), "68.5");
    QCOMPARE(stringForKey(progress, "target_weight"), "62.0");
    QCOMPARE(stringForKey(get("/api/weight/getBmiInfo", uid).data(), "height"), "165");
    QCOMPARE(arrayForKey(get("/api/weight/byWeightRecord", uid, query({{"type", "2"}})).data(), "data_list").size(),
             30);
}

// QTEST_MAIN creates the application object that fits the linked Qt modules, with GUI support
// where Qt GUI is used, as the image checks here do. The generated moc file is included after it
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestSampleState)
#include "tst_sample_state.moc"
