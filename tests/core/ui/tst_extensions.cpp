// Hex colours and frame accessors.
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
        // Text that cannot be used gives transparent black, so only the alpha of 0 tells it from a
        // real black.
        const QColor clear(0, 0, 0, 0);
        QTest::newRow("#27CE99") << QStringLiteral("#27CE99") << green;
        QTest::newRow("lower case") << QStringLiteral("27ce99") << green;
        QTest::newRow("0x prefix") << QStringLiteral("0x27ce99") << green;
        // The two prefixes may be combined, with 0X ahead of the #.
        QTest::newRow("0X# prefix") << QStringLiteral("0X#27CE99") << green;
        QTest::newRow("line break") << QStringLiteral("#27CE99\n") << green;
        QTest::newRow("spaces") << QStringLiteral("  #27ce99 ") << green;
        // Exactly six digits must remain after the prefix: there is no three-digit shorthand and
        // no form with alpha.
        QTest::newRow("short") << QStringLiteral("#FFF") << clear;
        QTest::newRow("eight digits") << QStringLiteral("#27CE99FF") << clear;
        QTest::newRow("empty") << QString(QLatin1String("")) << clear;
        QTest::newRow("null") << QString() << clear;
        // Each pair is read by itself: ZZ gives 0, 00 gives 0 and FF gives 255.
        QTest::newRow("non-hex pair reads 0") << QStringLiteral("#ZZ00FF") << QColor(0, 0, 255);
        // 1G keeps the digit before the G and reads as 1, not as 16.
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
        // The colour stores alpha as an integer, so 0.5 does not come back exactly.
        QVERIFY(qAbs(c.alphaF() - 0.5) < 0.01);
        QVERIFY(c.alpha() > 0);
    }

    void frameAccessors()
    {
        QWidget parent;
        QWidget v(&parent);
        v.setGeometry(10, 20, 100, 40);
        // This is 20 + 40 = 60, the edge just past the view, where QRect::bottom() would give 59.
        QCOMPARE(ViewExt::bottom(&v), 60);
        QCOMPARE(ViewExt::right(&v), 110);
        // Moves the view without resizing it: 300 - 100 puts x at 200. setBottom() likewise gives
        // y = 100 - 40 = 60.
        ViewExt::setRight(&v, 300);
        QCOMPARE(v.x(), 200);
        QCOMPARE(v.width(), 100);
        ViewExt::setBottom(&v, 100);
        QCOMPARE(v.y(), 60);
        // Half of the width 100 is 50, so x becomes 0.
        ViewExt::setCenterX(&v, 50);
        QCOMPARE(ViewExt::centerX(&v), 50);
        QCOMPARE(v.y(), 60);
        // The left edge stays and the centre moves: x remains 0 with a width of 30.
        ViewExt::setWidth(&v, 30);
        QCOMPARE(v.geometry(), QRect(0, 60, 30, 40));
    }
};

QTEST_MAIN(TestExtensions)
#include "tst_extensions.moc"
