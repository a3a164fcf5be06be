// Hex colours, URL coding, text validity, frame accessors and substring highlighting.
#include "core/ui/AttributedText.h"
#include "core/NSStringJXExpand.h"
#include "core/ui/UIColorHex.h"
#include "core/ui/ViewExtensions.h"

#include <QTest>
#include <QWidget>

class TestExtensions final : public QObject
{
    Q_OBJECT

private slots:
    void hexColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        const QColor green(39, 206, 153);
        const QColor clear(0, 0, 0, 0);
        QTest::newRow("#27CE99") << QStringLiteral("#27CE99") << green;
        QTest::newRow("lower case") << QStringLiteral("27ce99") << green;
        QTest::newRow("0x prefix") << QStringLiteral("0x27ce99") << green;
        QTest::newRow("0X# prefix") << QStringLiteral("0X#27CE99") << green;
        QTest::newRow("line break") << QStringLiteral("#27CE99\n") << green;
        QTest::newRow("spaces") << QStringLiteral("  #27ce99 ") << green;
        QTest::newRow("short") << QStringLiteral("#FFF") << clear;
        QTest::newRow("eight digits") << QStringLiteral("#27CE99FF") << clear;
        QTest::newRow("empty") << QString(QLatin1String("")) << clear;
        QTest::newRow("null") << QString() << clear;
        QTest::newRow("non-hex pair reads 0") << QStringLiteral("#ZZ00FF") << QColor(0, 0, 255);
        QTest::newRow("stops at non-hex") << QStringLiteral("#1G00FF") << QColor(1, 0, 255);
    }

    void hexColour()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const QColor c = colorWithHexString(text);
        QCOMPARE(c.red(), expected.red());
        QCOMPARE(c.green(), expected.green());
        QCOMPARE(c.blue(), expected.blue());
        QCOMPARE(c.alpha(), expected.alpha());
    }

    void hexColourWithAlpha()
    {
        const QColor c = colorWithHexString(QStringLiteral("#000000"), 0.5);
        QCOMPARE(c.red(), 0);
        QVERIFY(qAbs(c.alphaF() - 0.5) < 0.01);
        QVERIFY(c.alpha() > 0);
    }

    void urlCoding_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("encoded");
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
        QCOMPARE(JXExpand::URLDecodedString(encoded), JXExpand::nonNull(plain));
    }

    void urlDecodingIsStrict_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plus kept") << QStringLiteral("a+b") << QStringLiteral("a+b");
        QTest::newRow("lower hex") << QStringLiteral("%e4%b8%ad") << QStringLiteral("中");
        QTest::newRow("bad escape") << QStringLiteral("%ZZ") << QString();
        QTest::newRow("truncated escape") << QStringLiteral("abc%4") << QString();
        QTest::newRow("lone percent") << QStringLiteral("100%") << QString();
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
        QVERIFY(!JXExpand::nonNull(QString()).isNull());
    }

    void frameAccessors()
    {
        QWidget parent;
        QWidget v(&parent);
        v.setGeometry(10, 20, 100, 40);
        QCOMPARE(ViewExt::bottom(&v), 60);
        QCOMPARE(ViewExt::right(&v), 110);
        ViewExt::setRight(&v, 300);
        QCOMPARE(v.x(), 200);
        QCOMPARE(v.width(), 100);
        ViewExt::setBottom(&v, 100);
        QCOMPARE(v.y(), 60);
        ViewExt::setCenterX(&v, 50);
        QCOMPARE(ViewExt::centerX(&v), 50);
        QCOMPARE(v.y(), 60);
        ViewExt::setWidth(&v, 30);
        QCOMPARE(v.geometry(), QRect(0, 60, 30, 40));
    }

    void highlight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QList<int>>("coloured");
        QTest::newRow("both occurrences") << QStringLiteral("aXbXc") << QStringLiteral("X") << QList<int>{1, 3};
        QTest::newRow("empty part") << QStringLiteral("abc") << QString() << QList<int>{};
        QTest::newRow("spaces only") << QStringLiteral("a  b  ") << QStringLiteral("  ") << QList<int>{1, 2, 4, 5};
        QTest::newRow("no overlap") << QStringLiteral("aaa") << QStringLiteral("aa") << QList<int>{0, 1};
    }

    void highlight()
    {
        QFETCH(QString, text);
        QFETCH(QString, part);
        QFETCH(QList<int>, coloured);
        const AttributedText t = AttributedText::stringWithHighLightSubstring(text, part, Qt::red);
        QCOMPARE(t.text(), text);
        for (int i = 0; i < text.size(); ++i)
            QCOMPARE(t.colorAt(i) == QColor(Qt::red), coloured.contains(i));
    }
};

QTEST_MAIN(TestExtensions)
#include "tst_extensions.moc"
