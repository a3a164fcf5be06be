// URL coding and text validity.
#include "kept/core/NSStringJXExpand.h"

#include <QTest>

class TestStringExpand final : public QObject
{
    Q_OBJECT

private slots:
    void urlCoding_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("encoded");
        // The CJK character is three UTF-8 bytes, each escaped in upper-case hex, and the space
        // becomes %20 and not a plus.
        QTest::newRow("cjk and space") << QStringLiteral("中 a") << QStringLiteral("%E4%B8%AD%20a");
        QTest::newRow("reserved") << QStringLiteral("!*'();:@&=+$,/?%#[] ")
                                  << QStringLiteral("%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20");
        QTest::newRow("unreserved kept") << QStringLiteral("Az09-_.~") << QStringLiteral("Az09-_.~");
        QTest::newRow("empty") << QString() << QString(QLatin1String(""));
    }

    void urlCoding()
    {
        QFETCH(QString, plain);
        QFETCH(QString, encoded);
        QCOMPARE(JXExpand::URLEncodedString(plain), encoded);
        // The null input comes back as an empty string, hence nonNull() on the expected side.
        QCOMPARE(JXExpand::URLDecodedString(encoded), JXExpand::nonNull(plain));
    }

    void urlDecodingIsStrict_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // A plus is literal here and does not stand for a space, as it would in form data.
        QTest::newRow("plus kept") << QStringLiteral("a+b") << QStringLiteral("a+b");
        QTest::newRow("lower hex") << QStringLiteral("%e4%b8%ad") << QStringLiteral("中");
        QTest::newRow("bad escape") << QStringLiteral("%ZZ") << QString();
        // One bad escape empties the whole result: the readable "abc" in front of it is dropped
        // too.
        QTest::newRow("truncated escape") << QStringLiteral("abc%4") << QString();
        QTest::newRow("lone percent") << QStringLiteral("100%") << QString();
        // The escapes are well formed, but the bytes FF and FE cannot occur in UTF-8.
        QTest::newRow("invalid utf-8") << QStringLiteral("%FF%FE") << QString();
    }

    void urlDecodingIsStrict()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const QString decoded = JXExpand::URLDecodedString(input);
        QCOMPARE(decoded, expected);
        QVERIFY(!decoded.isNull()); // "" never null
    }

    void validity()
    {
        QVERIFY(!JXExpand::isValid(QString()));
        QVERIFY(!JXExpand::isValid(QString(QLatin1String(""))));
        QVERIFY(JXExpand::isValid(QStringLiteral("a")));
        QCOMPARE(JXExpand::nonNull(QString()), QString(QLatin1String("")));
        // QCOMPARE treats a null and an empty QString as equal, so telling them apart needs a
        // check of its own.
        QVERIFY(!JXExpand::nonNull(QString()).isNull());
    }
};

QTEST_GUILESS_MAIN(TestStringExpand)
#include "tst_string_expand.moc"
