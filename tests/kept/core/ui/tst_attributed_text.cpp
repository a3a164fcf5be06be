// Substring highlighting.
#include "kept/core/ui/AttributedText.h"

#include <QColor>
#include <QTest>

class TestAttributedText final : public QObject
{
    Q_OBJECT

private slots:
    void highlight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QList<int>>("coloured");
        QTest::newRow("both occurrences") << QStringLiteral("aXbXc") << QStringLiteral("X") << QList<int>{1, 3};
        // An empty part must colour nothing, although an empty string can be found at every
        // position.
        QTest::newRow("empty part") << QStringLiteral("abc") << QString() << QList<int>{};
        QTest::newRow("spaces only") << QStringLiteral("a  b  ") << QStringLiteral("  ") << QList<int>{1, 2, 4, 5};
        // The search resumes after the end of a match: "aa" is found at 0, only one character is
        // left from 2, and so index 2 stays plain.
        QTest::newRow("no overlap") << QStringLiteral("aaa") << QStringLiteral("aa") << QList<int>{0, 1};
    }

    void highlight()
    {
        QFETCH(QString, text);
        QFETCH(QString, part);
        QFETCH(QList<int>, coloured);
        const AttributedText t = AttributedText::stringWithHighLightSubstring(text, part, Qt::red);
        QCOMPARE(t.text(), text);
        // Checks each character both ways, so colour spilling past a match fails as well.
        for (int i = 0; i < text.size(); ++i)
            QCOMPARE(t.colorAt(i) == QColor(Qt::red), coloured.contains(i));
    }
};

QTEST_MAIN(TestAttributedText)
#include "tst_attributed_text.moc"
