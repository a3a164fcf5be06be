// Qt's own texts (menus of text fields, dialog buttons) appear in Chinese like the rest of the app.
#include "app/Translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestTranslations final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests. The translators go onto the application object, so widgets
    // created later pick them up, and a failure here keeps the remaining tests from running.
    void initTestCase();
    void uiLocale_data();
    void uiLocale();
    void lineEditMenuIsChinese();
    void dialogButtonsAreChinese();
};

void TestTranslations::initTestCase()
{
    const QStringList loaded = Translations::install(*qApp);
    if (loaded.isEmpty())
        QFAIL("Qt's translations are not installed (scripts/setup installs them)");
}

// Systems set to another language still get zh_CN. A traditional Chinese system keeps its own
// zh_TW.
void TestTranslations::uiLocale_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("shown");
    QTest::newRow("C") << "C"
                       << "zh_CN";
    QTest::newRow("English") << "en_US"
                             << "zh_CN";
    QTest::newRow("simplified Chinese") << "zh_CN"
                                        << "zh_CN";
    QTest::newRow("traditional Chinese") << "zh_TW"
                                         << "zh_TW";
}

void TestTranslations::uiLocale()
{
    QFETCH(QString, system);
    QFETCH(QString, shown);
    QCOMPARE(Translations::uiLocale(QLocale(system)).name(), shown);
}

void TestTranslations::lineEditMenuIsChinese()
{
    QLineEdit edit;
    edit.setText(QStringLiteral("13800138000"));
    edit.selectAll();
    // Qt hands ownership of this menu to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    // Action texts can also hold a mnemonic and a shortcut, so the word is searched for inside the
    // joined texts. On failure the whole menu is printed.
    QVERIFY2(texts.join(QLatin1Char(' ')).contains(QStringLiteral("复制")), qPrintable(texts.join(QLatin1Char(' '))));
    QVERIFY2(texts.join(QLatin1Char(' ')).contains(QStringLiteral("粘贴")), qPrintable(texts.join(QLatin1Char(' '))));
}

void TestTranslations::dialogButtonsAreChinese()
{
    QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    // The mnemonic sign is removed and two characters are compared, so a shortcut letter added
    // after the word does no harm.
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).left(2), QStringLiteral("取消"));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
