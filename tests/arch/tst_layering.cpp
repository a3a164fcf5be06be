#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Folders depend downwards only: platform/ and the plain logic of core/ use nothing of this app
// above them; core/ui may use both; a feature uses those three and itself; app/ uses everything.
// A feature never includes another feature: the way across is core/ui/ScreenRegistry with a name
// from core/ui/ScreenNames. The kept components (kept/core, kept/core/ui) sit beside core and
// core/ui with the same rules downwards, and nothing live uses them.
namespace {

const QStringList kFeatures = {QStringLiteral("home"), QStringLiteral("plan"), QStringLiteral("record"),
                               QStringLiteral("account")};

// The layer of a path inside the source tree, or "" for anything outside the layered folders.
QString layerOf(const QString &path)
{
    if (path.startsWith(QLatin1String("core/ui/")))
        return QStringLiteral("core/ui");
    if (path.startsWith(QLatin1String("kept/core/ui/")))
        return QStringLiteral("kept/core/ui");
    if (path.startsWith(QLatin1String("kept/core/")))
        return QStringLiteral("kept/core");
    const QString top = path.section(QLatin1Char('/'), 0, 0);
    if (top == QLatin1String("platform") || top == QLatin1String("core") || top == QLatin1String("app") ||
        kFeatures.contains(top))
        return top;
    return {};
}

bool mayInclude(const QString &from, const QString &to)
{
    if (from == to)
        return true;
    if (from == QLatin1String("kept/core"))
        return to == QLatin1String("core");
    if (from == QLatin1String("kept/core/ui"))
        return to == QLatin1String("kept/core") || to == QLatin1String("core") || to == QLatin1String("core/ui") ||
               to == QLatin1String("platform");
    if (to.startsWith(QLatin1String("kept/")))
        return false; // live code never reaches kept code
    if (from == QLatin1String("app"))
        return true;
    if (from == QLatin1String("platform") || from == QLatin1String("core"))
        return false;
    if (from == QLatin1String("core/ui"))
        return to == QLatin1String("core") || to == QLatin1String("platform");
    // a feature
    return to == QLatin1String("core") || to == QLatin1String("core/ui") || to == QLatin1String("platform");
}

// Why `file` may not include `included`, or "" when it may.
QString refusal(const QString &file, const QString &included)
{
    const QString from = layerOf(file);
    const QString to = layerOf(included);
    if (from.isEmpty() || to.isEmpty() || mayInclude(from, to))
        return {};
    if (kFeatures.contains(from) && kFeatures.contains(to))
        return QStringLiteral("%1 includes %2 of another feature (use the screen registry)").arg(file, included);
    return QStringLiteral("%1 includes %2, a folder it must not use").arg(file, included);
}

QStringList sourceFiles()
{
    QStringList files;
    const QDir root(QStringLiteral(NOMVARA_SOURCE_DIR));
    for (const QString &folder :
         {QStringLiteral("platform"), QStringLiteral("core"), QStringLiteral("home"), QStringLiteral("plan"),
          QStringLiteral("record"), QStringLiteral("account"), QStringLiteral("app"), QStringLiteral("kept")}) {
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
    const auto row = [](const char *name, const char *file, const char *included, bool allowed) {
        QTest::newRow(name) << QString::fromLatin1(file) << QString::fromLatin1(included) << allowed;
    };
    row("platform uses core", "platform/ui/Window.cpp", "core/Clock.h", false);
    row("platform uses core/ui", "platform/ui/X.cpp", "core/ui/HUDView.h", false);
    row("platform uses a feature", "platform/services/X.cpp", "home/Y.h", false);
    row("core uses platform", "core/X.cpp", "platform/ui/Window.h", false);
    row("core uses core/ui", "core/X.cpp", "core/ui/HUDToast.h", false);
    row("core uses a feature", "core/X.cpp", "plan/Y.h", false);
    row("core uses app", "core/X.cpp", "app/AppDelegate.h", false);
    row("core/ui uses platform", "core/ui/X.cpp", "platform/ui/Window.h", true);
    row("core/ui uses core", "core/ui/X.cpp", "core/Clock.h", true);
    row("core/ui uses a feature", "core/ui/X.cpp", "home/Y.h", false);
    row("feature uses app", "record/X.cpp", "app/AppDelegate.h", false);
    row("feature uses a sibling", "home/HomeViewController.cpp", "plan/food/Card.h", false);
    row("sibling in a subfolder", "home/stats/X.cpp", "record/sheets/Y.h", false);
    row("feature uses core", "account/X.cpp", "core/UserIdentity.h", true);
    row("feature uses core/ui", "home/X.cpp", "core/ui/ScreenRegistry.h", true);
    row("feature uses platform", "plan/X.cpp", "platform/ui/Button.h", true);
    row("app uses features", "app/AppDelegate.cpp", "home/HomeModule.h", true);
    row("own folder", "plan/list/X.cpp", "plan/detail/Y.h", true);
    row("generated header", "core/AppSettings.cpp", "BuildSettings.h", true);
    row("app uses kept code", "app/StartViewController.cpp", "kept/core/ui/JXGeneralUtils.h", false);
    row("feature uses kept code", "home/X.cpp", "kept/core/NSDateCategory.h", false);
    row("core/ui uses kept code", "core/ui/X.cpp", "kept/core/ui/JXDispatcher.h", false);
    row("core uses kept code", "core/X.cpp", "kept/core/ConfigModel.h", false);
    row("kept core uses core", "kept/core/ConfigModel.cpp", "core/AppBaseModel.h", true);
    row("kept core uses core/ui", "kept/core/X.cpp", "core/ui/TextSize.h", false);
    row("kept core uses platform", "kept/core/X.cpp", "platform/ui/Window.h", false);
    row("kept core/ui uses kept core", "kept/core/ui/APPCenter.cpp", "kept/core/ConfigModel.h", true);
    row("kept core/ui uses core/ui", "kept/core/ui/X.cpp", "core/ui/TextSize.h", true);
    row("kept core/ui uses platform", "kept/core/ui/X.cpp", "platform/ui/Theme.h", true);
    row("kept core/ui uses a feature", "kept/core/ui/X.cpp", "home/Y.h", false);
    row("kept core/ui uses app", "kept/core/ui/X.cpp", "app/AppDelegate.h", false);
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
    QVERIFY2(files.contains(QStringLiteral("core/ui/ScreenRegistry.h")), "source tree not found");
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
