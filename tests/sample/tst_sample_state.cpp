// The sample services keep what each user saves and give it back on every reply that shows it;
// their pictures are served by themselves. Driven over HTTP as the app asks, with its uid header.
#include "core/JXDictionaryAccessors.h"
#include "fakes/FakeService.h"
#include "fakes/SampleState.h"

#include <QHttpMultiPart>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QSignalSpy>
#include <QJsonObject>
#include <QJsonValue>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>

namespace {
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

private:
    Answer call(const QByteArray &method, const QString &url, const QString &uid, const QByteArray &form = {},
                QHttpMultiPart *multipart = nullptr);
    Answer get(const QString &path, const QString &uid, const QUrlQuery &query = {})
    {
        QUrl url(m_current->data().baseUrl() + path);
        url.setQuery(query);
        return call("GET", url.toString(), uid);
    }
    Answer post(const QString &path, const QString &uid, const QByteArray &form)
    {
        return call("POST", m_current->data().baseUrl() + path, uid, form);
    }
    Answer account(const QByteArray &method, const QString &path, const QString &uid, const QByteArray &form = {})
    {
        return call(method, m_current->account().baseUrl() + path, uid, form);
    }
    int uploadPhoto(const QString &uid, const QByteArray &bytes);
    static QUrlQuery query(std::initializer_list<std::pair<QString, QString>> items)
    {
        QUrlQuery q;
        for (const auto &[key, value] : items)
            q.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        return q;
    }

    QNetworkAccessManager m_manager;
    FakeServices m_services;
    FakeServices *m_current = &m_services; // the services the helpers talk to
    SampleState m_state;
};

void TestSampleState::initTestCase()
{
    QVERIFY(m_services.start());
    QVERIFY(m_services.loadSampleRoutes());
    m_state.install(m_services);
}

Answer TestSampleState::call(const QByteArray &method, const QString &url, const QString &uid, const QByteArray &form,
                             QHttpMultiPart *multipart)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(5000);
    if (!uid.isEmpty())
        request.setRawHeader("uid", uid.toUtf8());
    QNetworkReply *reply = nullptr;
    if (multipart) {
        reply = m_manager.post(request, multipart);
        multipart->setParent(reply);
    } else if (method == "POST") {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply = m_manager.post(request, form);
    } else {
        reply = m_manager.get(request);
    }
    QSignalSpy finished(reply, &QNetworkReply::finished);
    Answer answer;
    if (reply->isFinished() || finished.wait(5000)) {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        answer.body = reply->readAll();
    }
    reply->deleteLater();
    return answer;
}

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
    QVERIFY(stringForKey(ticks, 0).toDouble() <= 64.4);
    QCOMPARE(stringForKey(get("/api/weight/getWeightProgress", uid).data(), "current_weight"), "64.4");
}

void TestSampleState::stepTargetShowsOnTheRecordTab()
{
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
    QVERIFY(!QImage::fromData(mood.body).isNull());
}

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
    QCOMPARE(stringForKey(progress, "initial_weight").toDouble(), weight.toDouble());
    QCOMPARE(stringForKey(progress, "current_weight").toDouble(), weight.toDouble());
    QCOMPARE(stringForKey(progress, "target_weight"), "55.0");
    QCOMPARE(stringForKey(get("/api/weight/getBmiInfo", uid).data(), "target"), bmi);
    // The plan levels count the weeks to this target.
    const QJsonObject levels = get("/api/answe/byTargetTime", uid).data();
    const int weeks = stringForKey(dictionaryForKey(levels, "simple"), "simple_time").toInt();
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
    QVERIFY(get("/api/home/findPlanEntity", "plan-b").code() != 200);
}

void TestSampleState::userInfoNamesTheCallerOnly()
{
    const QString uid = stringForKey(account("GET", "/launch/on_activate", QString()).data(), "uid");
    QVERIFY(!uid.isEmpty());
    const QJsonObject info = account("GET", "/user/info", uid).data();
    QVERIFY(stringForKey(info, "username").startsWith(QStringLiteral("游客")));
    QCOMPARE(stringForKey(info, "uid"), uid);
    // The same user keeps the same name; a caller without an identifier gets none back.
    QCOMPARE(stringForKey(account("GET", "/user/info", uid).data(), "username"), stringForKey(info, "username"));
    QVERIFY(!account("GET", "/user/info", QString()).data().contains("uid"));
}

void TestSampleState::loginCarriesTheDeviceStateAndSignOutStartsAfresh()
{
    const QString device = "device-login";
    get("/api/water/createWaterInfo", device);
    const Answer login = account("POST", "/login/phone", device, "tel=13800138000&code=1234");
    QCOMPARE(login.code(), 200);
    const QString accountUid = stringForKey(login.data(), "uid");
    QVERIFY(!accountUid.isEmpty() && accountUid != device);
    QCOMPARE(stringForKey(account("GET", "/user/info", accountUid).data(), "username"), QStringLiteral("用户8000"));
    QCOMPARE(stringForKey(get("/api/water/getWaterInfo", accountUid).data(), "finish_num"), "250");

    const Answer out = account("GET", "/login/out", accountUid);
    QCOMPARE(out.code(), 200);
    const QString fresh = stringForKey(out.data(), "uid");
    QVERIFY(!fresh.isEmpty() && fresh != accountUid);
    QVERIFY(stringForKey(account("GET", "/user/info", fresh).data(), "username").startsWith(QStringLiteral("游客")));
    // The account keeps its data for the next login.
    QCOMPARE(stringForKey(get("/api/water/getWaterInfo", accountUid).data(), "finish_num"), "250");

    QCOMPARE(account("POST", "/login/phone", device, "tel=1380013800x&code=1").code(), 400);
}

void TestSampleState::everyPictureOfTheRepliesLoads()
{
    const QString uid = "pictures";
    QCOMPARE(post("/api/home/addPlanning", uid, "plan_id=16&estimated_duration=16").code(), 200);
    QStringList urls;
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
    QVERIFY(urls.size() > 20);
    urls.removeDuplicates();
    for (const QString &url : std::as_const(urls)) {
        QVERIFY2(url.startsWith(m_services.data().baseUrl() + "/pictures/"), qPrintable(url));
        const Answer picture = call("GET", url, uid);
        QCOMPARE(picture.status, 200);
        QCOMPARE(picture.contentType, QByteArray("image/svg+xml"));
        const QImage image = QImage::fromData(picture.body);
        QVERIFY2(!image.isNull() && image.width() >= 200, qPrintable(url));
    }
}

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
    const auto restore = qScopeGuard([this] { m_current = &m_services; });
    {
        FakeServices first;
        QVERIFY(first.start());
        SampleState state;
        QVERIFY(state.setStateFile(file));
        state.install(first);
        m_current = &first;
        get("/api/water/createWaterInfo", uid);
        get("/api/weight/setCurrentWeight", uid, query({{"current_weight", "66.6"}}));
        post("/api/home/addPlanning", uid, "plan_id=16&estimated_duration=16");
        const int photo = uploadPhoto(uid, "kept photo");
        QCOMPARE(post("/api/answe/createDietRecordInfo", uid, "image_ids=" + QByteArray::number(photo) + "%2C").code(),
                 200);
        m_current = &m_services;
    }
    QVERIFY(QFile::exists(file));

    // Another run of the services, on other ports, with the same file.
    FakeServices second;
    QVERIFY(second.start());
    SampleState state;
    QVERIFY(state.setStateFile(file));
    state.install(second);
    m_current = &second;
    QCOMPARE(stringForKey(get("/api/water/getWaterInfo", uid).data(), "finish_num"), "250");
    QCOMPARE(stringForKey(get("/api/weight/getWeightProgress", uid).data(), "current_weight"), "66.6");
    QCOMPARE(get("/api/home/findPlanEntity", uid).code(), 200);
    const QJsonArray diet = arrayForKey(get("/api/answe/getRecordInfo", uid).data(), "diet_record");
    QCOMPARE(diet.size(), 1);
    const QString url = arrayForKey(diet.at(0), "image_info").at(0).toString();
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
        broken.write("{\"users\": ");
    }
    SampleState state;
    QVERIFY(!state.setStateFile(file));
    QFile kept(file + ".unreadable");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("{\"users\": "));
}

QTEST_MAIN(TestSampleState)
#include "tst_sample_state.moc"
