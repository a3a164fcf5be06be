#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Folders depend downwards only: platform/ and the plain logic of core/ use nothing of this app
// above them; core/ui may use both; a feature uses those three and itself; app/ uses everything.
// A feature never includes another feature: the way across is core/ui/ScreenRegistry with a name
// from core/ui/ScreenNames. Request paths are named once, in core/ServicePaths.h: no other file
// spells one.
namespace {

const QStringList kFeatures = {QStringLiteral("home"), QStringLiteral("plan"), QStringLiteral("record"),
                               QStringLiteral("account")};

// The layer of a path inside the source tree, or "" for anything outside the layered folders.
QString layerOf(const QString &path)
{
    if (path.startsWith(QLatin1String("core/ui/")))
        return QStringLiteral("core/ui");
    const QString top = path.section(QLatin1Char('/'), 0, 0);
    if (top == QLatin1String("platform") || top == QLatin1String("core") || top == QLatin1String("app") ||
        kFeatures.contains(top))
        return top;
    return {};
}

bool mayInclude(const QString &from, const QString &to)
{
    if (from == to || from == QLatin1String("app"))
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
          QStringLiteral("record"), QStringLiteral("account"), QStringLiteral("app")}) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(root.relativeFilePath(it.next()));
    }
    files.sort();
    return files;
}

// The one file that spells request paths, and the folder of the web pages' own addresses (pages on
// the agreement site shown in the web view, not requests of the road).
const QString kPathTable = QStringLiteral("core/ServicePaths.h");
const QString kWebPages = QStringLiteral("core/ui/web/");

// The string literals of C++ source with the line each starts on, comments and character
// literals skipped; escapes are kept as written.
QList<QPair<int, QString>> stringLiterals(const QString &source)
{
    QList<QPair<int, QString>> literals;
    int line = 1;
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        const QChar next = i + 1 < n ? source.at(i + 1) : QChar();
        if (c == QLatin1Char('\n')) {
            ++line;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            while (i + 1 < n && source.at(i + 1) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            for (i += 2; i + 1 < n && !(source.at(i) == QLatin1Char('*') && source.at(i + 1) == QLatin1Char('/')); ++i)
                line += source.at(i) == QLatin1Char('\n');
            ++i;
        } else if (c == QLatin1Char('\'') && i > 0 && source.at(i - 1).isDigit()) {
            // a digit separator, 30'000
        } else if (c == QLatin1Char('"') && i > 0 && source.at(i - 1) == QLatin1Char('R')) {
            const qsizetype open = source.indexOf(QLatin1Char('('), i);
            if (open < 0)
                break;
            const QString end = QLatin1Char(')') + source.mid(i + 1, open - i - 1) + QLatin1Char('"');
            const qsizetype close = source.indexOf(end, open);
            const QString text = source.mid(open + 1, (close < 0 ? n : close) - open - 1);
            literals.append({line, text});
            line += text.count(QLatin1Char('\n'));
            i = close < 0 ? n : close + end.size() - 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int startLine = line;
            QString text;
            for (++i; i < n && source.at(i) != c && source.at(i) != QLatin1Char('\n'); ++i) {
                if (source.at(i) == QLatin1Char('\\') && i + 1 < n)
                    text += source.at(i++);
                text += source.at(i);
            }
            if (c == QLatin1Char('"'))
                literals.append({startLine, text});
        }
    }
    return literals;
}

// The first parts of the paths in the table ("api", "login", …): a literal starting with one of
// them, alone or after an address's host, spells a service path.
QStringList servicePathRoots(const QString &table)
{
    static const QRegularExpression firstPart(QStringLiteral("^/([A-Za-z0-9_]+)/"));
    QStringList roots;
    for (const auto &literal : stringLiterals(table)) {
        const QRegularExpressionMatch m = firstPart.match(literal.second);
        if (m.hasMatch() && !roots.contains(m.captured(1)))
            roots.append(m.captured(1));
    }
    return roots;
}

// The lines of `source` with a literal spelling a path under one of `roots`.
QList<int> pathSpellings(const QString &source, const QStringList &roots)
{
    const QRegularExpression path(QStringLiteral("^(?:[A-Za-z]+://[^/]*)?/?(?:%1)/").arg(roots.join(QLatin1Char('|'))));
    QList<int> lines;
    for (const auto &literal : stringLiterals(source)) {
        if (path.match(literal.second).hasMatch())
            lines.append(literal.first);
    }
    return lines;
}

QString readSource(const QString &path)
{
    QFile file(QStringLiteral(NOMVARA_SOURCE_DIR) + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestLayering final : public QObject
{
    Q_OBJECT

private slots:
    void ruleReadsPaths_data();
    void ruleReadsPaths();
    void treeFollowsTheRule();
    void spellingsAreFound_data();
    void spellingsAreFound();
    void onlyTheTableSpellsPaths();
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

void TestLayering::spellingsAreFound_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("spells");
    const auto row = [](const char *name, const char *source, bool spells) {
        QTest::newRow(name) << QString::fromUtf8(source) << spells;
    };
    row("data path", "DataClient::get(QStringLiteral(\"/api/home/findPlanEntity\"))", true);
    row("account path", "signOut(QStringLiteral(\"/login/out\"), this, done);", true);
    row("plain literal", "const char *p = \"/user/delete\";", true);
    row("without the slash", "url + \"total/advert\"", true);
    row("whole address", "QUrl(QStringLiteral(\"https://a.example:8080/launch/on_activate\"))", true);
    row("after a character literal", "s.startsWith('\"') ? \"/api/water/getWaterInfo\" : x", true);
    row("second line", "int a;\nx(\"/api/sw/service\");", true);
    row("after a digit separator", "f(30'000, \"/api/home/planDetail\");", true);
    row("raw string", "QStringLiteral(R\"x(/login/phone)x\")", true);
    row("after a raw string", "R\"(\"a\" b)\" + QStringLiteral(\"/login/captcha\")", true);
    row("named path", "DataClient::get(DataPaths::findPlanEntity)", false);
    row("line comment", "// GET /user/info with \"/user/info\"", false);
    row("block comment", "/* \"/api/home/x\" */ f();", false);
    row("comment after an address", "QStringLiteral(\"https://x.example/\"); // \"/api/x\"", false);
    row("web page", "QStringLiteral(\"/web/#/p/88d7dee5c882d0b79e04fee757ffcdb0\")", false);
    row("file", "QFile(QStringLiteral(\"/proc/self/status\"))", false);
    row("root word inside", "QStringLiteral(\"the api/ is\")", false);
    row("after a raw string holding //", "R\"(//)\" + QStringLiteral(\"/api/x/y\")", true);
}

void TestLayering::spellingsAreFound()
{
    QFETCH(QString, source);
    QFETCH(bool, spells);
    const QStringList roots = {QStringLiteral("api"), QStringLiteral("login"), QStringLiteral("user"),
                               QStringLiteral("total"), QStringLiteral("launch")};
    QCOMPARE(!pathSpellings(source, roots).isEmpty(), spells);
}

void TestLayering::onlyTheTableSpellsPaths()
{
    const QStringList roots = servicePathRoots(readSource(kPathTable));
    for (const char *root : {"api", "login", "user", "total", "launch"})
        QVERIFY2(roots.contains(QLatin1String(root)), root);
    QStringList spellings;
    for (const QString &path : sourceFiles()) {
        if (path == kPathTable || path.startsWith(kWebPages))
            continue;
        for (int line : pathSpellings(readSource(path), roots))
            spellings.append(QStringLiteral("%1 (line %2) spells a request path: name it in %3")
                                 .arg(path)
                                 .arg(line)
                                 .arg(kPathTable));
    }
    QVERIFY2(spellings.isEmpty(), qPrintable(spellings.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
