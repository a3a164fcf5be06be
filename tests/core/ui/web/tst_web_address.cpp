/*
 * Checks the rules for web page addresses as plain text in and text out: which addresses may load
 * and how they are encoded, what origin an address has, and how the script that hands over the
 * user id is quoted. The agreement addresses are built on two environment variables, set once
 * before the tests; one test changes the first of them for a while and puts it back. The other
 * tests are tables of inputs with the exact expected result.
 */
#include "core/ui/web/WebAddress.h"

#include <QTest>

// Address rules of the web page screen; no web engine needed.
class TestWebAddress final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadable_data();
    void loadable();
    void agreementOverPlainHttpOffLoopback();
    void origin_data();
    void origin();
    void userIdScript_data();
    void userIdScript();
};

void TestWebAddress::initTestCase()
{
    // The two variables feed different pairs: the first is the base of the user agreement and
    // privacy policy, the second that of the two terms addresses.
    qputenv("NOMVARA_AGREEMENT_URL", "https://h5.example.cn");
    qputenv("NOMVARA_AGREEMENT2_URL", "https://agree.example.cn");
    QCOMPARE(WebAddress::userAgreementUrl(),
             QStringLiteral("https://h5.example.cn/web/#/p/88d7dee5c882d0b79e04fee757ffcdb0"));
    QCOMPARE(WebAddress::privacyPolicyUrl(),
             QStringLiteral("https://h5.example.cn/web/#/p/3f516ef82a89fa0320b6873ed501489e"));
    QCOMPARE(WebAddress::termsPrivacyUrl(), QStringLiteral("https://agree.example.cn/api/agreement/privacy"));
    QCOMPARE(WebAddress::termsServiceUrl(), QStringLiteral("https://agree.example.cn/api/agreement/agreement"));
}

void TestWebAddress::loadable_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("loaded"); // empty: nothing loads

    QTest::newRow("user agreement keeps fragment") << "https://h5.example.cn/web/#/p/88d7dee5c882d0b79e04fee757ffcdb0"
                                                   << "https://h5.example.cn/web/#/p/88d7dee5c882d0b79e04fee757ffcdb0";
    QTest::newRow("privacy keeps fragment") << "https://h5.example.cn/web/#/p/3f516ef82a89fa0320b6873ed501489e"
                                            << "https://h5.example.cn/web/#/p/3f516ef82a89fa0320b6873ed501489e";
    // Unlike the two agreement addresses above, this one has its '#' encoded as %23, which makes
    // the rest part of the path instead of a fragment.
    QTest::newRow("other fragment encoded") << "https://h5.example.cn/web/#/p/other"
                                            << "https://h5.example.cn/web/%23/p/other";
    QTest::newRow("raw blank") << "https://kf.example.cn/chat?name=a b"
                               << "https://kf.example.cn/chat?name=a%20b";
    // An escape that is already valid must not be encoded twice, which would give a%2520b.
    QTest::newRow("encoded blank kept") << "https://kf.example.cn/chat?name=a%20b"
                                        << "https://kf.example.cn/chat?name=a%20b";
    // Decoding and encoding again would lose the difference between data and delimiters: with %26
    // turned into '&', "b=2+3" would become a parameter of the chat address instead of staying
    // inside next.
    QTest::newRow("escaped delimiters stay escaped") << "https://kf.example.cn/chat?next=%2Fhome%3Fa%3D1%26b%3D2%2B3"
                                                     << "https://kf.example.cn/chat?next=%2Fhome%3Fa%3D1%26b%3D2%2B3";
    // Text outside ASCII is escaped byte by byte in UTF-8; the first character gives the three
    // bytes E6 96 AD.
    QTest::newRow("chinese") << "https://kf.example.cn/chat?q=断食"
                             << "https://kf.example.cn/chat?q=%E6%96%AD%E9%A3%9F";
    // A percent sign without two hex digits after it is taken literally and becomes %25, here at
    // the end of the text and in the next row before "zz".
    QTest::newRow("lone percent") << "https://kf.example.cn/chat?p=100%"
                                  << "https://kf.example.cn/chat?p=100%25";
    QTest::newRow("bad escape") << "https://kf.example.cn/chat?p=%zz"
                                << "https://kf.example.cn/chat?p=%25zz";
    QTest::newRow("quote and angle") << "https://kf.example.cn/a?x=\"<b>\""
                                     << "https://kf.example.cn/a?x=%22%3Cb%3E%22";
    // One character of four UTF-8 bytes, which a QString holds as two UTF-16 units. Both units
    // have to be encoded together to give these four escapes.
    QTest::newRow("emoji") << QString::fromUtf8("https://kf.example.cn/a?x=\xF0\x9F\x98\x80")
                           << "https://kf.example.cn/a?x=%F0%9F%98%80";
    QTest::newRow("plain http") << "http://127.0.0.1:8080/x"
                                << "http://127.0.0.1:8080/x";
    QTest::newRow("plain http to localhost") << "http://localhost:8080/x"
                                             << "http://localhost:8080/x";
    // Plain http is accepted for the loopback hosts in the two rows above, but not for another
    // machine, whether given by number or by name.
    QTest::newRow("plain http off this machine") << "http://192.0.2.2:8080/x"
                                                 << "";
    QTest::newRow("plain http by name") << "http://kf.example.cn/chat"
                                        << "";
    QTest::newRow("upper-case scheme") << "HTTPS://kf.example.cn/x"
                                       << "https://kf.example.cn/x";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    // This row and some below contain "http" somewhere other than in the scheme, so a mere search
    // for that text would let them through.
    QTest::newRow("javascript") << "javascript:alert('http')"
                                << "";
    QTest::newRow("data") << "data:text/html,<a href=http://x>"
                          << "";
    QTest::newRow("qrc") << "qrc:/web/message_handlers.js"
                         << "";
    QTest::newRow("ftp with http inside") << "ftp://example.cn/http"
                                          << "";
    QTest::newRow("no scheme") << "www.example.cn/http"
                               << "";
    QTest::newRow("http without host") << "http:///x"
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
}

// The agreement pages' own address at plain http off this machine: nothing loads.
void TestWebAddress::agreementOverPlainHttpOffLoopback()
{
    // All three addresses are worked out before the variable is restored and checked only
    // afterwards. A failing check returns from the function at once and would otherwise leave the
    // changed base address to the tests that follow.
    const QByteArray saved = qgetenv("NOMVARA_AGREEMENT_URL");
    qputenv("NOMVARA_AGREEMENT_URL", "http://192.0.2.2:8080");
    const QUrl user = WebAddress::loadableUrl(WebAddress::userAgreementUrl());
    const QUrl privacy = WebAddress::loadableUrl(WebAddress::privacyPolicyUrl());
    qputenv("NOMVARA_AGREEMENT_URL", "http://127.0.0.1:8080");
    const QUrl local = WebAddress::loadableUrl(WebAddress::userAgreementUrl());
    qputenv("NOMVARA_AGREEMENT_URL", saved);
    QVERIFY2(user.isEmpty(), qPrintable(user.toString()));
    QVERIFY2(privacy.isEmpty(), qPrintable(privacy.toString()));
    QCOMPARE(local.toString(), QStringLiteral("http://127.0.0.1:8080/web/#/p/88d7dee5c882d0b79e04fee757ffcdb0"));
}

void TestWebAddress::loadable()
{
    QFETCH(QString, address);
    QFETCH(QString, loaded);
    const QUrl url = WebAddress::loadableUrl(address);
    // An empty expectation means the address is refused, which shows as an empty QUrl; the message
    // prints what came back instead.
    if (loaded.isEmpty()) {
        QVERIFY2(url.isEmpty(), qPrintable(url.toString()));
        return;
    }
    // The encoded form is compared because toString() can show escapes decoded, which would hide
    // the differences these rows are about.
    QCOMPARE(QString::fromLatin1(url.toEncoded()), loaded);
}

void TestWebAddress::origin_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("origin");
    // The origin has its host in lower case and its port written out even when it is the default,
    // so equal origins compare equal as text. Path, query and fragment are dropped.
    QTest::newRow("https default port") << "https://H5.Example.cn/web/#/p/1"
                                        << "https://h5.example.cn:443";
    QTest::newRow("http explicit port") << "http://127.0.0.1:8080/a?b"
                                        << "http://127.0.0.1:8080";
    QTest::newRow("http default port") << "http://a.cn"
                                       << "http://a.cn:80";
    QTest::newRow("no host") << "about:blank"
                             << "";
}

void TestWebAddress::origin()
{
    QFETCH(QString, url);
    QFETCH(QString, origin);
    QCOMPARE(WebAddress::origin(QUrl(url)), origin);
}

void TestWebAddress::userIdScript_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("script");
    // The typeof test lets the script run without an error in a page that defines no getUserId.
    QTest::newRow("plain") << "10086"
                           << R"(if (typeof getUserId === 'function') { getUserId("10086"); })";
    QTest::newRow("empty") << ""
                           << R"(if (typeof getUserId === 'function') { getUserId(""); })";
    // The id goes into a double-quoted literal, so the double quote and the backslash are escaped
    // while the single quote can stay as it is.
    QTest::newRow("quotes and backslash") << R"(a'b"c\)"
                                          << R"(if (typeof getUserId === 'function') { getUserId("a'b\"c\\"); })";
    QTest::newRow("line breaks") << QString::fromUtf8("a\nb\r\xE2\x80\xA8")
                                 << R"(if (typeof getUserId === 'function') { getUserId("a\nb\r\u2028"); })";
}

void TestWebAddress::userIdScript()
{
    QFETCH(QString, uid);
    QFETCH(QString, script);
    QCOMPARE(WebAddress::userIdScript(uid), script);
}

QTEST_MAIN(TestWebAddress)
#include "tst_web_address.moc"
