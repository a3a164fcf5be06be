#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Folders depend downwards only: platform/ < core/ < the feature folders < app/. A feature never
// includes another feature; the way across is core/ScreenRegistry with a name from core/ScreenNames.
namespace {

const QStringList kFeatures = {QStringLiteral("home"), QStringLiteral("plan"), QStringLiteral("record"),
                               QStringLiteral("account")};

// The layer of a path inside the source tree, or "" for anything outside the layered folders.
QString layerOf(const QString &path)
{
    const QString top = path.section(QLatin1Char('/'), 0, 0);
    if (top == QLatin1String("platform") || top == QLatin1String("core") || top == QLatin1String("app") ||
        kFeatures.contains(top))
        return top;
    return {};
}

int rankOf(const QString &layer)
{
    if (layer == QLatin1String("platform"))
        return 0;
    if (layer == QLatin1String("core"))
        return 1;
    if (kFeatures.contains(layer))
        return 2;
    return 3; // app
}

// Why `file` may not include `included`, or "" when it may.
QString refusal(const QString &file, const QString &included)
{
    const QString from = layerOf(file);
    const QString to = layerOf(included);
    if (from.isEmpty() || to.isEmpty() || from == to)
        return {};
    if (rankOf(to) > rankOf(from))
        return QStringLiteral("%1 includes %2, a folder above it").arg(file, included);
    if (kFeatures.contains(from) && kFeatures.contains(to))
        return QStringLiteral("%1 includes %2 of another feature (use core/ScreenRegistry)").arg(file, included);
    return {};
}

QStringList sourceFiles()
{
    QStringList files;
    const QDir root(QStringLiteral(NOMVARA_SOURCE_DIR));
    for (const QString &folder :
         {QStringLiteral("platform"), QStringLiteral("core"), QStringLiteral("home"), QStringLiteral("plan"),
          QStringLiteral("record"), QStringLiteral("account"), QStringLiteral("app")}) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(root.relativeFilePath(it.next()));
    }
    files.sort();
    return files;
}

} // namespace

class TestLayering final : public QObject
{
    Q_OBJECT

private slots:
    void ruleReadsPaths_data();
    void ruleReadsPaths();
    void treeFollowsTheRule();
};

void TestLayering::ruleReadsPaths_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("included");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("platform uses core") << "platform/ui/Window.cpp"
                                        << "core/HUDToast.h" << false;
    QTest::newRow("platform uses a feature") << "platform/services/X.cpp"
                                             << "home/Y.h" << false;
    QTest::newRow("core uses a feature") << "core/X.cpp"
                                         << "plan/Y.h" << false;
    QTest::newRow("core uses app") << "core/X.cpp"
                                   << "app/AppDelegate.h" << false;
    QTest::newRow("feature uses app") << "record/X.cpp"
                                      << "app/AppDelegate.h" << false;
    QTest::newRow("feature uses a sibling") << "home/HomeViewController.cpp"
                                            << "plan/food/Card.h" << false;
    QTest::newRow("sibling in a subfolder") << "home/stats/X.cpp"
                                            << "record/sheets/Y.h" << false;
    QTest::newRow("feature uses core") << "account/X.cpp"
                                       << "core/ScreenRegistry.h" << true;
    QTest::newRow("feature uses platform") << "plan/X.cpp"
                                           << "platform/ui/Button.h" << true;
    QTest::newRow("core uses platform") << "core/X.cpp"
                                        << "platform/ui/Window.h" << true;
    QTest::newRow("app uses features") << "app/AppDelegate.cpp"
                                       << "home/HomeModule.h" << true;
    QTest::newRow("own folder") << "plan/list/X.cpp"
                                << "plan/detail/Y.h" << true;
    QTest::newRow("generated header") << "core/AppSettings.cpp"
                                      << "BuildSettings.h" << true;
}

void TestLayering::ruleReadsPaths()
{
    QFETCH(QString, file);
    QFETCH(QString, included);
    QFETCH(bool, allowed);
    QCOMPARE(refusal(file, included).isEmpty(), allowed);
}

void TestLayering::treeFollowsTheRule()
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    const QStringList files = sourceFiles();
    QVERIFY2(files.contains(QStringLiteral("core/ScreenRegistry.h")), "source tree not found");
    QStringList refusals;
    for (const QString &path : files) {
        QFile file(QStringLiteral(NOMVARA_SOURCE_DIR) + QLatin1Char('/') + path);
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
        int lineNumber = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++lineNumber;
            const QRegularExpressionMatch m = include.match(line);
            if (!m.hasMatch())
                continue;
            const QString why = refusal(path, m.captured(1));
            if (!why.isEmpty())
                refusals.append(QStringLiteral("%1 (line %2)").arg(why).arg(lineNumber));
        }
    }
    QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
