/*
 * Checks that a label made by PlainLabel keeps text with tags in it letter for letter, and that
 * Theme gives the expected colour values.
 */
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QTest>

class TestPlainLabel : public QObject
{
    Q_OBJECT

private slots:
    void serviceTextIsNeverMarkup()
    {
        QWidget parent;
        QLabel *label = PlainLabel::make(&parent, QFont(), Theme::color(Theme::Colour::Brand),
                                         QStringLiteral("<img src=file:///etc/passwd>断食"));
        QCOMPARE(label->parent(), &parent);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QStringLiteral("<img src=file:///etc/passwd>断食"));
        // The style sheet has the colour with its alpha in front and in lower case: #27CE99, fully
        // opaque, becomes #ff27ce99.
        QVERIFY(label->styleSheet().contains(QStringLiteral("#ff27ce99")));
    }

    void themeNamesTheBrandColours()
    {
        QCOMPARE(Theme::hex(Theme::Colour::Brand), QStringLiteral("#27CE99"));
        QCOMPARE(Theme::color(Theme::Colour::OptionIdle), QColor(QStringLiteral("#AFB3CC")));
    }
};

QTEST_MAIN(TestPlainLabel)
#include "tst_plain_label.moc"
