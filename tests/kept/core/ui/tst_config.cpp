#include "kept/core/PlistReader.h"
#include "kept/core/ui/APPCenter.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray plist(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

const QByteArray kConfig = plist(R"(<dict>
  <key>AppInfor</key>
  <dict>
    <key>BaseUrl</key><string>https://data.example</string>
    <key>AppCode</key><string>app-code-1</string>
    <key>geoSearchKey</key><string>from-appinfo</string>
    <key>HasPush</key><true/>
    <key>ChannelId</key><integer>42</integer>
  </dict>
  <key>CloudPush</key>
  <dict>
    <key>PushAppKey</key><string>push-key</string>
    <key>PushAppSecret</key><string>TOP-SECRET-PUSH</string>
  </dict>
  <key>WeChat</key>
  <dict>
    <key>WeChatAppID</key><string>wx-id</string>
    <key>WeChatAppSecret</key><string>TOP-SECRET-WX</string>
  </dict>
  <key>GeoSearch</key>
  <dict><key>geoSearchKey</key><string>from-geosearch</string></dict>
  <key>AssociatedDomains</key>
  <array><string>applinks:link.example</string></array>
</dict>)");

} // namespace

class TestConfig final : public QObject
{
    Q_OBJECT

private slots:
    void plistValues();
    void plistRejects_data();
    void plistRejects();
    void recordFromFile();
    void missingFileTriesAgain();
    void secretsNeverInDescription();
    void hasPushForms_data();
    void hasPushForms();
    void deviceModel();
    void bundleValues();
};

void TestConfig::plistValues()
{
    QString error;
    const QVariant value = PlistReader::read(plist(R"(<dict>
      <key>s</key><string>断食 &amp; &lt;b&gt;</string>
      <key>i</key><integer>-7</integer>
      <key>r</key><real>1.5</real>
      <key>t</key><true/>
      <key>f</key><false/>
      <key>d</key><data>aGVs
      bG8=</data>
      <key>date</key><date>2024-03-01T08:00:00Z</date>
      <key>a</key><array><integer>1</integer><dict/></array>
      <key>empty</key><string></string>
    </dict>)"),
                                             &error);
    QCOMPARE(error, QString());
    const QVariantMap map = value.toMap();
    QCOMPARE(map.value("s").toString(), QStringLiteral("断食 & <b>"));
    QCOMPARE(map.value("i").toLongLong(), -7);
    QCOMPARE(map.value("r").toDouble(), 1.5);
    QCOMPARE(map.value("t").typeId(), QMetaType::Bool);
    QVERIFY(map.value("t").toBool());
    QVERIFY(!map.value("f").toBool());
    QCOMPARE(map.value("d").toByteArray(), QByteArray("hello"));
    QCOMPARE(map.value("date").toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC));
    QCOMPARE(map.value("a").toList().size(), 2);
    QCOMPARE(map.value("empty").toString(), QString());
}

void TestConfig::plistRejects_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("not xml") << QByteArray("{\"a\":1}");
    QTest::newRow("not a plist") << QByteArray("<dict></dict>");
    QTest::newRow("unclosed") << plist("<dict><key>a</key><string>x</string>");
    QTest::newRow("key without value") << plist("<dict><key>a</key></dict>");
    QTest::newRow("value without key") << plist("<dict><string>x</string></dict>");
    QTest::newRow("bad integer") << plist("<integer>12abc</integer>");
    QTest::newRow("unknown element") << plist("<script>x</script>");
    QTest::newRow("two values") << plist("<string>a</string><string>b</string>");
    QTest::newRow("stray text") << plist("<dict>oops<key>a</key><string>x</string></dict>");
    QByteArray deep;
    for (int i = 0; i < 200; ++i)
        deep += "<array>";
    for (int i = 0; i < 200; ++i)
        deep += "</array>";
    QTest::newRow("nested too deeply") << plist(deep);
    QTest::newRow("binary") << QByteArray("bplist00\xd1\x01\x02", 11);
}

void TestConfig::plistRejects()
{
    QFETCH(QByteArray, xml);
    QString error;
    QVERIFY(!PlistReader::read(xml, &error).isValid());
    QVERIFY(!error.isEmpty());
}

void TestConfig::recordFromFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.plist"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kConfig);
    file.close();

    APPCenter center(path);
    const std::optional<ConfigModel> config = center.appConfig();
    QVERIFY(config.has_value());
    QCOMPARE(config->BaseUrl, QStringLiteral("https://data.example"));
    QCOMPARE(config->PushAppKey, QStringLiteral("push-key"));
    QCOMPARE(config->WeChatAppID, QStringLiteral("wx-id"));
    // A later section wins.
    QCOMPARE(config->geoSearchKey, QStringLiteral("from-geosearch"));
    QCOMPARE(config->ChannelId, QStringLiteral("42"));
    QVERIFY(config->HasPush);
    QCOMPARE(config->url, QString());
    QCOMPARE(center.appKey(), std::optional<QString>(QStringLiteral("app-code-1")));

    const QVariantMap flat = APPCenter::flattenConfig(PlistReader::read(kConfig).toMap());
    QCOMPARE(flat.value("AssociatedDomains").toList(), QVariantList{QStringLiteral("applinks:link.example")});
    QCOMPARE(APPCenter::flattenConfig({}).value("AssociatedDomains").toList(), QVariantList());
}

void TestConfig::missingFileTriesAgain()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.plist"));
    APPCenter center(path);
    QVERIFY(!center.appConfig().has_value());
    QVERIFY(!center.appKey().has_value());

    // A broken file is the same as none.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(plist("<dict><key>AppInfor</key>"));
    file.close();
    QVERIFY(!center.appConfig().has_value());

    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kConfig);
    file.close();
    QVERIFY(center.appConfig().has_value());

    // The shared centre reads the app's resources, where no configuration ships.
    QVERIFY(!APPCenter::sharedAPPCenter().appConfig().has_value());
    QCOMPARE(&APPCenter::sharedAPPCenter(), &APPCenter::sharedAPPCenter());
}

void TestConfig::secretsNeverInDescription()
{
    const ConfigModel config = ConfigModel::initWithDict(APPCenter::flattenConfig(PlistReader::read(kConfig).toMap()));
    const QString text = config.description();
    QVERIFY(text.contains(QLatin1String("BaseUrl=https://data.example")));
    for (const char *secret : {"TOP-SECRET-PUSH", "TOP-SECRET-WX", "push-key", "app-code-1", "from-geosearch"})
        QVERIFY2(!text.contains(QLatin1String(secret)), secret);
    QVERIFY(text.contains(QLatin1String("PushAppSecret=<set>")));
}

void TestConfig::hasPushForms_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("hasPush");
    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("text yes") << QVariant(QStringLiteral("YES")) << true;
    QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("list") << QVariant(QVariantList{1}) << false;
    QTest::newRow("missing") << QVariant() << false;
}

void TestConfig::hasPushForms()
{
    QFETCH(QVariant, value);
    QFETCH(bool, hasPush);
    QVariantMap dictionary;
    if (value.isValid())
        dictionary.insert(QStringLiteral("HasPush"), value);
    QCOMPARE(ConfigModel::initWithDict(dictionary).HasPush, hasPush);
}

void TestConfig::deviceModel()
{
    QCOMPARE(APPCenter::modelNameForIdentifier(QStringLiteral("iPhone10,3")), QStringLiteral("iPhone X"));
    QCOMPARE(APPCenter::modelNameForIdentifier(QStringLiteral("iPhone10,5")), QStringLiteral("iPhone_8_Plus"));
    QCOMPARE(APPCenter::modelNameForIdentifier(QStringLiteral("x86_64")), QStringLiteral("Simulator"));
    QCOMPARE(APPCenter::modelNameForIdentifier(QStringLiteral("iPhone15,2")), QStringLiteral("iPhone15,2"));
    QVERIFY(!APPCenter::sharedAPPCenter().deviceModel().isEmpty());
}

void TestConfig::bundleValues()
{
    APPCenter &center = APPCenter::sharedAPPCenter();
    QVERIFY(!center.appVersion().isEmpty());
    QVERIFY(!center.appName().isEmpty());
    QCOMPARE(center.runtimeVersion(), QString());
    QCOMPARE(center.URLScheme(), QString());
    QCOMPARE(center.patchVersion(), QString());
}

QTEST_MAIN(TestConfig)
#include "tst_config.moc"
