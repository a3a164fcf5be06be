#include "kept/core/ui/JXDispatcher.h"
#include "platform/ui/ViewController.h"

#include <QTest>

#include <memory>

namespace {

class RecordingHandler final : public JXDispatchDelegate
{
public:
    void dispatch(const QMap<QString, QString> &parameters, const JXDispatchBlock &block,
                  ViewController *viewController) override
    {
        ++calls;
        lastParameters = parameters;
        lastScreen = viewController;
        if (block)
            block({{"done", true}});
    }
    int calls = 0;
    QMap<QString, QString> lastParameters;
    ViewController *lastScreen = nullptr;
};

} // namespace

class TestDispatcher final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { JXDispatcher::registerDispatch({}); }

    void nativeAddressReachesRegisteredHost();
    void unreachableAddresses_data();
    void unreachableAddresses();
    void registryIsReplacedAsAWhole();
    void hostsMatchWhateverTheirCase_data();
    void hostsMatchWhateverTheirCase();
    void hostAsWrittenComesFirst_data();
    void hostAsWrittenComesFirst();
    void screenGoneBeforeDispatch();
    void prefixes_data();
    void prefixes();
    void query_data();
    void query();
};

void TestDispatcher::nativeAddressReachesRegisteredHost()
{
    auto handler = std::make_shared<RecordingHandler>();
    JXDispatcher::registerDispatch({{QStringLiteral("plan"), handler}});
    bool answered = false;
    ViewController screen;
    JXDispatcher::dispatch(
        QStringLiteral("native://plan?id=16&type=1"),
        [&answered](const QVariantMap &result) { answered = result.value("done").toBool(); }, &screen);
    // Never inside the call.
    QCOMPARE(handler->calls, 0);
    QTRY_COMPARE_WITH_TIMEOUT(handler->calls, 1, 1000);
    const QMap<QString, QString> expected{{"id", "16"}, {"type", "1"}};
    QCOMPARE(handler->lastParameters, expected);
    QCOMPARE(handler->lastScreen, &screen);
    QVERIFY(answered);

    JXDispatcher::dispatch(QStringLiteral("native://plan"));
    QTRY_COMPARE_WITH_TIMEOUT(handler->calls, 2, 1000);
    QVERIFY(handler->lastParameters.isEmpty());
    QCOMPARE(handler->lastScreen, nullptr);
}

void TestDispatcher::hostsMatchWhateverTheirCase_data()
{
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QString>("address");
    QTest::newRow("mixed-case registration") << "Plan"
                                             << "native://plan?id=16";
    QTest::newRow("upper-case address") << "plan"
                                        << "native://PLAN?id=16";
    QTest::newRow("both mixed") << "PlanDetail"
                                << "native://planDETAIL?id=16";
}

void TestDispatcher::hostsMatchWhateverTheirCase()
{
    QFETCH(QString, registered);
    QFETCH(QString, address);
    auto handler = std::make_shared<RecordingHandler>();
    JXDispatcher::registerDispatch({{registered, handler}});
    JXDispatcher::dispatch(address);
    QTRY_COMPARE_WITH_TIMEOUT(handler->calls, 1, 1000);
    QCOMPARE(handler->lastParameters.value("id"), QStringLiteral("16"));
}

void TestDispatcher::hostAsWrittenComesFirst_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("reached");
    QTest::newRow("upper case") << "native://PLAN?id=16"
                                << "PLAN";
    QTest::newRow("lower case") << "native://plan?id=16"
                                << "plan";
    QTest::newRow("mixed case") << "native://PlAn?id=16"
                                << "PlAn";
    // No registration as written: the lower-case one, then any other case.
    QTest::newRow("other case") << "native://pLAN?id=16"
                                << "plan";
    QTest::newRow("only another case") << "native://WATER?id=16"
                                       << "Water";
    QTest::newRow("with a path") << "native://PLAN/detail?id=16"
                                 << "PLAN";
}

void TestDispatcher::hostAsWrittenComesFirst()
{
    QFETCH(QString, address);
    QFETCH(QString, reached);
    JXDispatcher::Registry registry;
    QHash<QString, std::shared_ptr<RecordingHandler>> handlers;
    for (const char *host : {"plan", "PLAN", "PlAn", "Water"}) {
        handlers.insert(QString::fromLatin1(host), std::make_shared<RecordingHandler>());
        registry.insert(QString::fromLatin1(host), handlers.value(QString::fromLatin1(host)));
    }
    JXDispatcher::registerDispatch(registry);
    JXDispatcher::dispatch(address);
    QTRY_COMPARE_WITH_TIMEOUT(handlers.value(reached)->calls, 1, 1000);
    for (auto it = handlers.cbegin(); it != handlers.cend(); ++it)
        QCOMPARE(it.value()->calls, it.key() == reached ? 1 : 0);
    QCOMPARE(handlers.value(reached)->lastParameters.value("id"), QStringLiteral("16"));
}

void TestDispatcher::unreachableAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("unregistered host") << "native://record?id=1";
    QTest::newRow("empty host") << "native://?id=1";
    QTest::newRow("ftp") << "ftp://plan?id=1";
    QTest::newRow("wrong case scheme") << "Native://plan?id=1";
    QTest::newRow("web address") << "https://plan/?id=1";
    QTest::newRow("empty") << "";
}

void TestDispatcher::unreachableAddresses()
{
    QFETCH(QString, address);
    auto handler = std::make_shared<RecordingHandler>();
    JXDispatcher::registerDispatch({{QStringLiteral("plan"), handler}});
    JXDispatcher::dispatch(address);
    // A later dispatch that does arrive proves the earlier one had its turn.
    JXDispatcher::dispatch(QStringLiteral("native://plan?marker=1"));
    QTRY_COMPARE_WITH_TIMEOUT(handler->calls, 1, 1000);
    QCoreApplication::processEvents();
    QCOMPARE(handler->calls, 1);
    QCOMPARE(handler->lastParameters.value("marker"), QStringLiteral("1"));
}

void TestDispatcher::registryIsReplacedAsAWhole()
{
    auto first = std::make_shared<RecordingHandler>();
    auto second = std::make_shared<RecordingHandler>();
    JXDispatcher::registerDispatch({{QStringLiteral("plan"), first}});
    JXDispatcher::registerDispatch({{QStringLiteral("water"), second}});
    JXDispatcher::dispatch(QStringLiteral("native://plan?id=1"));
    JXDispatcher::dispatch(QStringLiteral("native://water?id=2"));
    QTRY_COMPARE_WITH_TIMEOUT(second->calls, 1, 1000);
    QCOMPARE(first->calls, 0);

    // With no registry nothing is reached and nothing fails.
    JXDispatcher::registerDispatch({});
    JXDispatcher::dispatch(QStringLiteral("native://water?id=3"));
    QCoreApplication::processEvents();
    QCOMPARE(second->calls, 1);
}

void TestDispatcher::screenGoneBeforeDispatch()
{
    auto handler = std::make_shared<RecordingHandler>();
    JXDispatcher::registerDispatch({{QStringLiteral("plan"), handler}});
    auto *screen = new ViewController;
    JXDispatcher::dispatch(QStringLiteral("native://plan?id=1"), screen);
    delete screen;
    JXDispatcher::dispatch(QStringLiteral("native://plan?id=2"));
    QTRY_COMPARE_WITH_TIMEOUT(handler->calls, 1, 1000);
    QCoreApplication::processEvents();
    QCOMPARE(handler->calls, 1);
    QCOMPARE(handler->lastParameters.value("id"), QStringLiteral("2"));
}

void TestDispatcher::prefixes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("native");
    QTest::newRow("http") << "http://a" << true << false;
    QTest::newRow("https") << "https://a" << true << false;
    QTest::newRow("HTTP") << "HTTP://a" << true << false;
    QTest::newRow("HTTPS") << "HTTPS://a" << true << false;
    QTest::newRow("Http") << "Http://a" << false << false;
    QTest::newRow("native") << "native://a" << false << true;
    QTest::newRow("NATIVE") << "NATIVE://a" << false << false;
    QTest::newRow("ftp") << "ftp://a" << false << false;
    QTest::newRow("null") << QString() << false << false;
}

void TestDispatcher::prefixes()
{
    QFETCH(QString, text);
    QFETCH(bool, web);
    QFETCH(bool, native);
    QCOMPARE(JXDispatcher::isWebPrefix(text), web);
    QCOMPARE(JXDispatcher::isNativePrefix(text), native);
    QCOMPARE(JXDispatcher::isPrefixValid(text), web || native);
}

void TestDispatcher::query_data()
{
    using Map = QMap<QString, QString>;
    QTest::addColumn<QString>("query");
    QTest::addColumn<Map>("expected");
    QTest::newRow("runs and semicolons") << "a=1&&b=2;c=3=4" << Map{{"a", "1"}, {"b", "2"}};
    QTest::newRow("empty") << "" << Map{};
    QTest::newRow("null") << QString() << Map{};
    QTest::newRow("only separators") << "&&;;" << Map{};
    QTest::newRow("no equals") << "flag&a=1" << Map{{"a", "1"}};
    QTest::newRow("empty key skipped") << "=1&a=2" << Map{{"a", "2"}};
    QTest::newRow("escaped separators are data")
        << "u=https%3A%2F%2Fx%3Fa%3D1%26b%3D2" << Map{{"u", "https://x?a=1&b=2"}};
    QTest::newRow("undecodable value skipped") << "a=%&b=%2" << Map{};
    QTest::newRow("lone surrogate escape skipped") << "a=%ED%A0%80&b=ok" << Map{{"b", "ok"}};
    QTest::newRow("chinese") << "name=%E6%96%AD%E9%A3%9F" << Map{{"name", "断食"}};
    QTest::newRow("raw unicode") << "name=断食" << Map{{"name", "断食"}};
}

void TestDispatcher::query()
{
    using Map = QMap<QString, QString>;
    QFETCH(QString, query);
    QFETCH(Map, expected);
    QCOMPARE(JXDispatcher::dictionaryFromQuery(query), expected);
}

QTEST_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
