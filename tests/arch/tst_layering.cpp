/*
 * Checks that the folders of the source tree, and the build's libraries, depend on each other in
 * the allowed directions, by reading the sources as text rather than compiling them. Paths and
 * target names are first turned into layer names, one function then decides whether a pair of
 * layers is allowed, and a refusal comes back as a message, with an empty string meaning allowed.
 * The table-driven tests try these helpers on fixed samples; the others run them over the real
 * tree and over two listings written by the build, and first look for a known entry so that an
 * empty reading can't pass. Further tests scan string literals and calls, to keep request paths in
 * one header and to keep live code off the old request entry points. Findings are gathered in a
 * list and reported together at the end of a test.
 */
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Folders depend downwards only: platform/ and the plain logic of core/ use nothing of this app
// above them; core/ui may use both; a feature uses those three and itself; app/ uses everything.
// A feature never includes another feature: the way across is core/ui/ScreenRegistry with a name
// from core/ui/ScreenNames. The kept components (kept/core, kept/core/ui) sit beside core and
// core/ui with the same rules downwards, and nothing live uses them.
namespace {

// Both the path rule and the wording of a refusal depend on this list. A new feature folder also
// needs its entry in sourceFiles, targetLayer and ownerOf, and in the folder lists that
// linksAreUsed and requestsStartFromAClient pass themselves.
const QStringList kFeatures = {QStringLiteral("home"), QStringLiteral("plan"), QStringLiteral("record"),
                               QStringLiteral("account")};

// The layer of a path inside the source tree, or "" for anything outside the layered folders.
QString layerOf(const QString &path)
{
    // The nested folders are tested before the top folder is taken: "core/ui/HUDView.h" would
    // otherwise be filed under "core". The closing slash keeps a name that merely begins with the
    // same letters out of the layer.
    if (path.startsWith(QLatin1String("core/ui/")))
        return QStringLiteral("core/ui");
    // Must come before the shorter "kept/core/" below, which also matches these paths.
    if (path.startsWith(QLatin1String("kept/core/ui/")))
        return QStringLiteral("kept/core/ui");
    if (path.startsWith(QLatin1String("kept/core/")))
        return QStringLiteral("kept/core");
    // The text before the first slash, so depth doesn't matter: "plan/food/Card.h" gives "plan". A
    // name without a slash, such as "BuildSettings.h", gives itself, matches no layer and ends as
    // "".
    const QString top = path.section(QLatin1Char('/'), 0, 0);
    if (top == QLatin1String("platform") || top == QLatin1String("core") || top == QLatin1String("app") ||
        kFeatures.contains(top))
        return top;
    return {};
}

// Expects two layer names, not paths. The order of the tests carries the rule: each one relies on
// the cases above it having returned, and any `from` that reaches the end is treated as a feature.
bool mayInclude(const QString &from, const QString &to)
{
    if (from == to)
        return true;
    // The two kept layers are settled before the general ban on kept code below, which would
    // otherwise stop kept/core/ui from using kept/core.
    if (from == QLatin1String("kept/core"))
        return to == QLatin1String("core");
    if (from == QLatin1String("kept/core/ui"))
        return to == QLatin1String("kept/core") || to == QLatin1String("core") || to == QLatin1String("core/ui") ||
               to == QLatin1String("platform");
    // Has to stand before the app case: app/ is allowed everything after this point, so the other
    // order would let it include kept code.
    if (to.startsWith(QLatin1String("kept/")))
        return false; // live code never reaches kept code
    if (from == QLatin1String("app"))
        return true;
    // Both are the bottom of the live tree. Includes within the same layer were accepted at the
    // top, so whatever is left points sideways or upwards.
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
    // An include is judged by its text, read as a path from the source root; no file is opened and
    // neither file has to exist.
    const QString from = layerOf(file);
    const QString to = layerOf(included);
    // A path without a layer passes, which is how generated headers such as "BuildSettings.h" are
    // let through. linkRefusal does the opposite and refuses a target it doesn't know.
    if (from.isEmpty() || to.isEmpty() || mayInclude(from, to))
        return {};
    // Two equal features were accepted by mayInclude, so these are two different ones. For
    // example, "home/HomeViewController.cpp" including "plan/food/Card.h" gets this message.
    if (kFeatures.contains(from) && kFeatures.contains(to))
        return QStringLiteral("%1 includes %2 of another feature (use the screen registry)").arg(file, included);
    return QStringLiteral("%1 includes %2, a folder it must not use").arg(file, included);
}

// Returns paths relative to the source root, the form that layerOf and ownerOf expect. A folder
// that doesn't exist adds nothing and raises no error, so callers check for a result they know
// must be there.
QStringList sourceFiles(const QStringList &folders = {QStringLiteral("platform"), QStringLiteral("core"),
                                                      QStringLiteral("home"), QStringLiteral("plan"),
                                                      QStringLiteral("record"), QStringLiteral("account"),
                                                      QStringLiteral("app"), QStringLiteral("kept")})
{
    QStringList files;
    const QDir root(QStringLiteral(NOMVARA_SOURCE_DIR));
    for (const QString &folder : folders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(root.relativeFilePath(it.next()));
    }
    // The iterator promises no order; sorting keeps the messages in the same order from run to
    // run.
    files.sort();
    return files;
}

// The quoted includes of a source file, as written.
QStringList includesOf(const QString &path)
{
    // Matches from the start of the line, so an include behind // is not taken, and neither is one
    // in angle brackets. The capture is the text between the quotes, such as "core/Clock.h".
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QStringList found;
    QFile file(QStringLiteral(NOMVARA_SOURCE_DIR) + QLatin1Char('/') + path);
    // An unreadable file looks like one without includes. linksAreUsed guards against a wholly
    // failed reading by looking for one dependency it knows.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return found;
    while (!file.atEnd()) {
        const QRegularExpressionMatch m = include.match(QString::fromUtf8(file.readLine()));
        if (m.hasMatch())
            found.append(m.captured(1));
    }
    return found;
}

// The build's libraries and programs by their layer: the product's as their folders, and besides
// them the fakes of the services (fakes/), the tests' helpers, the developer tools and the web page
// host. "" for a target the rule does not know.
QString targetLayer(const QString &target)
{
    // Each library or program named here is one the link rule can judge; a new target has to be
    // added or linksFollowTheRule reports it as having no place. Several targets may share a layer
    // and can then link each other freely.
    static const QHash<QString, QString> layers = {
        {QStringLiteral("nomvara_platform_ui"), QStringLiteral("platform")},
        {QStringLiteral("nomvara_platform_services"), QStringLiteral("platform")},
        {QStringLiteral("nomvara_core"), QStringLiteral("core")},
        {QStringLiteral("nomvara_core_ui"), QStringLiteral("core/ui")},
        {QStringLiteral("nomvara_core_ui_web_shared"), QStringLiteral("core/ui")},
        {QStringLiteral("nomvara_webengine"), QStringLiteral("core/ui")},
        {QStringLiteral("nomvara_home"), QStringLiteral("home")},
        {QStringLiteral("nomvara_plan"), QStringLiteral("plan")},
        {QStringLiteral("nomvara_record"), QStringLiteral("record")},
        {QStringLiteral("nomvara_account"), QStringLiteral("account")},
        {QStringLiteral("nomvara_app"), QStringLiteral("app")},
        {QStringLiteral("nomvara"), QStringLiteral("app")},
        {QStringLiteral("nomvara_kept_core"), QStringLiteral("kept/core")},
        {QStringLiteral("nomvara_kept_core_ui"), QStringLiteral("kept/core/ui")},
        {QStringLiteral("nomvara_fakes"), QStringLiteral("fakes")},
        {QStringLiteral("nomvara_testsupport"), QStringLiteral("tests")},
        {QStringLiteral("nomvara_testsupport_ui"), QStringLiteral("tests")},
        {QStringLiteral("nomvara-sample-services"), QStringLiteral("tools")},
        {QStringLiteral("nomvara-screens"), QStringLiteral("tools")},
        {QStringLiteral("nomvara-bench"), QStringLiteral("tools")},
        {QStringLiteral("nomvara-bare-window"), QStringLiteral("tools")},
        {QStringLiteral("nomvara-webhost"), QStringLiteral("webhost")},
    };
    // The resource targets carry a number at the end, so they are matched by pattern:
    // "nomvara_platform_ui_resources_1" belongs to platform.
    static const QRegularExpression resources(QStringLiteral("^nomvara_platform_ui_resources_\\d+$"));
    if (resources.match(target).hasMatch())
        return QStringLiteral("platform");
    return layers.value(target);
}

// Settles the layers that exist only among targets (tests, fakes, tools, webhost) and leaves pairs
// of product layers to mayInclude. As there, the order matters: tests may link everything, so that
// case precedes the refusals that follow.
bool mayLink(const QString &from, const QString &to)
{
    if (from == to || from == QLatin1String("tests"))
        return true;
    // Tests linking tests has already returned true, so this keeps the helpers out of every other
    // layer, the tools included.
    if (to == QLatin1String("tests"))
        return false;
    if (from == QLatin1String("fakes"))
        return to == QLatin1String("core");
    // Reached by all layers but tests and fakes themselves. Of these the tools alone may link the
    // fakes, which keeps them out of the app: nomvara_app linking nomvara_fakes is refused here.
    if (to == QLatin1String("fakes"))
        return from == QLatin1String("tools");
    if (from == QLatin1String("tools"))
        return !to.startsWith(QLatin1String("kept/"));
    // The layer alone would also admit nomvara_core_ui itself. linksAreUsed narrows this, since a
    // linked library must be one whose files the web host includes.
    if (from == QLatin1String("webhost"))
        return to == QLatin1String("core/ui"); // the part it shares with the app, see linksAreUsed
    return mayInclude(from, to);
}

// Why `target` may not link `linked`, or "" when it may.
QString linkRefusal(const QString &target, const QString &linked)
{
    const QString from = targetLayer(target);
    const QString to = targetLayer(linked);
    // Tested before `linked` is looked at: linksFollowTheRule passes an empty second name to get
    // just this message for an unknown target.
    if (from.isEmpty())
        return QStringLiteral("%1 has no place in the layering").arg(target);
    if (to.isEmpty())
        return QStringLiteral("%1 links %2, which has no place in the layering").arg(target, linked);
    if (mayLink(from, to))
        return {};
    return QStringLiteral("%1 (%2) links %3 (%4), a layer it must not use").arg(target, from, linked, to);
}

// The library or program a source file is compiled into; "" for files of no such target.
QString ownerOf(const QString &path)
{
    // These files lie in core/ui/web/ but are built as a library of their own, so they are picked
    // out before the prefix "core/ui/" can claim them. "core/ui/web/WebPageView.h" therefore
    // belongs to nomvara_core_ui_web_shared.
    static const QRegularExpression webShared(
        QStringLiteral("^core/ui/web/(WebEngineLoader|WebHostWire|WebPageView)\\.(h|cpp)$"));
    if (webShared.match(path).hasMatch())
        return QStringLiteral("nomvara_core_ui_web_shared");
    // The first matching prefix wins, so a longer prefix must stand before a shorter one that
    // contains it: "core/ui/web/engine/" before "core/ui/" before "core/", "app/main.cpp" before
    // "app/", and "bench/bare/" before "bench/". Swapping such a pair would credit files to the
    // wrong target.
    const QList<QPair<QLatin1String, QLatin1String>> prefixes = {
        {QLatin1String("core/ui/web/engine/"), QLatin1String("nomvara_webengine")},
        {QLatin1String("kept/core/ui/"), QLatin1String("nomvara_kept_core_ui")},
        {QLatin1String("kept/core/"), QLatin1String("nomvara_kept_core")},
        {QLatin1String("core/ui/"), QLatin1String("nomvara_core_ui")},
        {QLatin1String("core/"), QLatin1String("nomvara_core")},
        {QLatin1String("platform/ui/"), QLatin1String("nomvara_platform_ui")},
        {QLatin1String("platform/services/"), QLatin1String("nomvara_platform_services")},
        {QLatin1String("home/"), QLatin1String("nomvara_home")},
        {QLatin1String("plan/"), QLatin1String("nomvara_plan")},
        {QLatin1String("record/"), QLatin1String("nomvara_record")},
        {QLatin1String("account/"), QLatin1String("nomvara_account")},
        {QLatin1String("app/main.cpp"), QLatin1String("nomvara")},
        {QLatin1String("app/"), QLatin1String("nomvara_app")},
        {QLatin1String("fakes/"), QLatin1String("nomvara_fakes")},
        {QLatin1String("tools/sample-services/"), QLatin1String("nomvara-sample-services")},
        {QLatin1String("tools/screens/"), QLatin1String("nomvara-screens")},
        {QLatin1String("bench/bare/"), QLatin1String("nomvara-bare-window")},
        {QLatin1String("bench/"), QLatin1String("nomvara-bench")},
        {QLatin1String("webhost/"), QLatin1String("nomvara-webhost")},
    };
    for (const auto &[prefix, owner] : prefixes) {
        if (path.startsWith(prefix))
            return owner;
    }
    return {};
}

// target -> the libraries of this build it links (or the files it compiles), read from the file
// the build writes.
QMap<QString, QStringList> linkLines(QString *error, const char *fileName = NOMVARA_LINK_LINES,
                                     const QString &itemPrefix = QStringLiteral("nomvara"),
                                     const QString &relativeTo = QString())
{
    // Each line has the form "target: item item". The defaults read the link lines;
    // eachFileIsCompiledOnce reads the source listing with its own prefix and root. `error` must
    // not be null and is written on failure only, so a caller passes an empty string and tests it
    // before using the map.
    QMap<QString, QStringList> lines;
    QFile file(QString::fromUtf8(fileName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(file.fileName());
        return lines;
    }
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Skips blank lines and lines without a colon (-1) as well as those with nothing before it
        // (0).
        if (colon <= 0)
            continue;
        QStringList linked;
        // Taken by value because the item may be changed below. Items are split at spaces, and
        // repeated spaces give no empty items.
        for (QString item : line.mid(colon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // With a root given, "core/Clock.cpp" becomes root + "core/Clock.cpp", while an
            // absolute path stays as it is. One file thus has one spelling, whichever way a target
            // names it.
            if (!relativeTo.isEmpty() && !item.startsWith(QLatin1Char('/')))
                item.prepend(relativeTo); // a source named relative to the source tree
            // Drops what isn't of interest: libraries whose names don't begin with "nomvara" in
            // the link lines, and files outside the source root in the source listing.
            if (item.startsWith(itemPrefix))
                linked.append(item);
        }
        // A target listed on two lines keeps the items of the later one. A target with no items
        // left still gets an entry, so its name can be checked.
        lines.insert(line.left(colon), linked);
    }
    return lines;
}

// The one file that spells request paths, and the folder of the web pages' own addresses (pages on
// the agreement site shown in the web view, not requests of the road).
const QString kPathTable = QStringLiteral("core/ServicePaths.h");
// Compared as a prefix, so its subfolders, such as core/ui/web/engine/, are exempt as well.
const QString kWebPages = QStringLiteral("core/ui/web/");

// The string literals of C++ source with the line each starts on, comments and character
// literals skipped; escapes are kept as written.
QList<QPair<int, QString>> stringLiterals(const QString &source)
{
    // One pass over the text, where each branch consumes a whole comment or literal and leaves `i`
    // on its last character for the loop to step past. Skipping them whole is what keeps a //
    // inside a string from reading as a comment, and a quote inside a comment from opening a
    // string.
    QList<QPair<int, QString>> literals;
    int line = 1;
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        const QChar next = i + 1 < n ? source.at(i + 1) : QChar();
        if (c == QLatin1Char('\n')) {
            ++line;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            // Stops in front of the line break, so that the next turn of the loop sees it and
            // counts the line.
            while (i + 1 < n && source.at(i + 1) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            for (i += 2; i + 1 < n && !(source.at(i) == QLatin1Char('*') && source.at(i + 1) == QLatin1Char('/')); ++i)
                line += source.at(i) == QLatin1Char('\n');
            ++i;
        } else if (c == QLatin1Char('\'') && i > 0 && source.at(i - 1).isDigit()) {
            // a digit separator, 30'000
        } else if (c == QLatin1Char('"') && i > 0 && source.at(i - 1) == QLatin1Char('R')) {
            // The characters between the quote and the parenthesis are the raw string's delimiter.
            // For R"x(/login/phone)x" it is x, so the end sought is )x" and the text is
            // /login/phone; quotes and backslashes inside have no meaning.
            const qsizetype open = source.indexOf(QLatin1Char('('), i);
            if (open < 0)
                break;
            const QString end = QLatin1Char(')') + source.mid(i + 1, open - i - 1) + QLatin1Char('"');
            // If the end is missing, the rest of the source counts as the text and the scan
            // finishes.
            const qsizetype close = source.indexOf(end, open);
            const QString text = source.mid(open + 1, (close < 0 ? n : close) - open - 1);
            // Stored before the line breaks within the text are added, so the literal is reported
            // where it starts.
            literals.append({line, text});
            line += text.count(QLatin1Char('\n'));
            // Lands on the closing quote: with the end )x" three characters long, that is two past
            // its parenthesis.
            i = close < 0 ? n : close + end.size() - 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Character literals take the same path so that '"' isn't mistaken for the start of a
            // string; their text is thrown away below.
            const int startLine = line;
            QString text;
            for (++i; i < n && source.at(i) != c && source.at(i) != QLatin1Char('\n'); ++i) {
                // Takes the backslash and the character after it together, so an escaped quote
                // doesn't end the literal. Both stay in the text.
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
    // Needs a leading slash, a name and a second slash: "/api/home/findPlanEntity" gives "api",
    // while a literal such as "/api" gives nothing. The roots follow the table, so a path with a
    // new first part is covered as soon as it is added there.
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

// Reads the whole file, since comments and raw strings can span lines. An unreadable file gives an
// empty text; for the path table this shows up as missing roots in onlyTheTableSpellsPaths.
QString readSource(const QString &path)
{
    QFile file(QStringLiteral(NOMVARA_SOURCE_DIR) + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data is called before
// its namesake to supply the rows. Renaming one of such a pair means renaming both.
class TestLayering final : public QObject
{
    Q_OBJECT

private slots:
    void ruleReadsPaths_data();
    void ruleReadsPaths();
    void treeFollowsTheRule();
    void linkRuleReadsTargets_data();
    void linkRuleReadsTargets();
    void linksFollowTheRule();
    void linksAreUsed();
    void eachFileIsCompiledOnce();
    void spellingsAreFound_data();
    void spellingsAreFound();
    void onlyTheTableSpellsPaths();
    void requestsStartFromAClient();
};

// The columns must agree in name and type with the QFETCH lines of ruleReadsPaths, and each row
// streams its values in the order the columns were added. The paths are samples for the rule and
// needn't exist in the tree.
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
    // The top folder decides at any depth: these are home and record, so it is refused, while the
    // "own folder" row stays within plan and is allowed.
    row("sibling in a subfolder", "home/stats/X.cpp", "record/sheets/Y.h", false);
    row("feature uses core", "account/X.cpp", "core/UserIdentity.h", true);
    row("feature uses core/ui", "home/X.cpp", "core/ui/ScreenRegistry.h", true);
    row("feature uses platform", "plan/X.cpp", "platform/ui/Button.h", true);
    row("app uses features", "app/AppDelegate.cpp", "home/HomeModule.h", true);
    row("own folder", "plan/list/X.cpp", "plan/detail/Y.h", true);
    // Allowed because the included name has no layer, not because the rule knows this header.
    row("generated header", "core/AppSettings.cpp", "BuildSettings.h", true);
    row("app uses kept code", "app/StartViewController.cpp", "kept/core/ui/JXGeneralUtils.h", false);
    row("feature uses kept code", "home/X.cpp", "kept/core/NSDateCategory.h", false);
    row("core/ui uses kept code", "core/ui/X.cpp", "kept/core/ui/JXDispatcher.h", false);
    row("core uses kept code", "core/X.cpp", "kept/core/ConfigModel.h", false);
    row("core uses the kept request roads", "core/JXNetworkingRequestManager.cpp", "kept/core/JXHeaderlessRoads.h",
        false);
    row("feature uses the kept request roads", "plan/X.cpp", "kept/core/JXHeaderlessRoads.h", false);
    row("kept core uses core", "kept/core/ConfigModel.cpp", "core/AppBaseModel.h", true);
    row("kept request roads use the live road", "kept/core/JXHeaderlessRoads.cpp", "core/JXNetworkingRequestManager.h",
        true);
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
    // An empty refusal means allowed, so the row's flag is compared with emptiness and the wording
    // of the message stays untested.
    QCOMPARE(refusal(file, included).isEmpty(), allowed);
}

void TestLayering::treeFollowsTheRule()
{
    // The same pattern as in includesOf, but the lines are read here because that function doesn't
    // return the line numbers the message needs.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    const QStringList files = sourceFiles();
    // With a wrong source root the list would be empty, and the loop below would pass without
    // having checked a single file.
    QVERIFY2(files.contains(QStringLiteral("core/ui/ScreenRegistry.h")), "source tree not found");
    QStringList refusals;
    for (const QString &path : files) {
        QFile file(QStringLiteral(NOMVARA_SOURCE_DIR) + QLatin1Char('/') + path);
        // Unlike includesOf, an unreadable file ends the test here, as it would otherwise count as
        // following the rule.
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

// Rows for linkRefusal, given as target names, so they test the table in targetLayer together with
// mayLink.
void TestLayering::linkRuleReadsTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("linked");
    QTest::addColumn<bool>("allowed");
    const auto row = [](const char *name, const char *target, const char *linked, bool allowed) {
        QTest::newRow(name) << QString::fromLatin1(target) << QString::fromLatin1(linked) << allowed;
    };
    row("feature links core/ui", "nomvara_home", "nomvara_core_ui", true);
    row("feature links a sibling", "nomvara_home", "nomvara_plan", false);
    row("core links core/ui", "nomvara_core", "nomvara_core_ui", false);
    row("platform links core", "nomvara_platform_services", "nomvara_core", false);
    row("app links a feature", "nomvara_app", "nomvara_record", true);
    row("app links kept code", "nomvara_app", "nomvara_kept_core_ui", false);
    row("core/ui links kept code", "nomvara_core_ui", "nomvara_kept_core", false);
    row("kept core/ui links core/ui", "nomvara_kept_core_ui", "nomvara_core_ui", true);
    row("kept core links core/ui", "nomvara_kept_core", "nomvara_core_ui", false);
    row("tool links the fakes", "nomvara-screens", "nomvara_fakes", true);
    row("tool links the app", "nomvara-bench", "nomvara_app", true);
    row("tool links test helpers", "nomvara-screens", "nomvara_testsupport", false);
    row("tool links kept code", "nomvara-screens", "nomvara_kept_core", false);
    row("app links the fakes", "nomvara_app", "nomvara_fakes", false);
    row("fakes link core", "nomvara_fakes", "nomvara_core", true);
    row("fakes link core/ui", "nomvara_fakes", "nomvara_core_ui", false);
    row("fakes link test helpers", "nomvara_fakes", "nomvara_testsupport", false);
    row("test helpers link the fakes", "nomvara_testsupport", "nomvara_fakes", true);
    row("web host links the shared part", "nomvara-webhost", "nomvara_core_ui_web_shared", true);
    row("web host links a feature", "nomvara-webhost", "nomvara_home", false);
    // Refused although a core library is linked: a target without a layer fails whatever it links,
    // unlike a header without one.
    row("unknown target", "nomvara_new", "nomvara_core", false);
}

void TestLayering::linkRuleReadsTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, linked);
    QFETCH(bool, allowed);
    QCOMPARE(linkRefusal(target, linked).isEmpty(), allowed);
}

void TestLayering::linksFollowTheRule()
{
    QString error;
    const QMap<QString, QStringList> lines = linkLines(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Guards against a listing that could be read but holds no usable lines.
    QVERIFY2(lines.contains(QStringLiteral("nomvara_app")), "link lines not found");
    QStringList refusals;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        // A target that links nothing of this build never enters the inner loop, so an unknown one
        // is reported here. The empty second name is not used in that message.
        if (targetLayer(it.key()).isEmpty())
            refusals.append(linkRefusal(it.key(), QString()));
        for (const QString &linked : it.value()) {
            const QString why = linkRefusal(it.key(), linked);
            if (!why.isEmpty())
                refusals.append(why);
        }
    }
    // An unknown target gives the same message once above and once for each library it links; with
    // three links, four equal lines shrink to one.
    refusals.removeDuplicates();
    QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join(QLatin1Char('\n'))));
}

// A library linked but not included from is a dependency hidden from the reader: every library of
// this build that a target links is one whose files the target's own files include.
void TestLayering::linksAreUsed()
{
    QString error;
    const QMap<QString, QStringList> lines = linkLines(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QHash<QString, QSet<QString>> used; // target -> the targets its files include from
    // Wider than the default list, because the fakes, tools, benches and web host have link lines
    // of their own to compare with their includes.
    const QStringList files = sourceFiles(
        {QStringLiteral("platform"), QStringLiteral("core"), QStringLiteral("home"), QStringLiteral("plan"),
         QStringLiteral("record"), QStringLiteral("account"), QStringLiteral("app"), QStringLiteral("kept"),
         QStringLiteral("fakes"), QStringLiteral("tools"), QStringLiteral("bench"), QStringLiteral("webhost")});
    for (const QString &path : files) {
        const QString owner = ownerOf(path);
        for (const QString &included : includesOf(path)) {
            const QString target = ownerOf(included);
            // Includes within one target and names without an owner, such as generated or system
            // headers, say nothing about a link and are left out.
            if (!owner.isEmpty() && !target.isEmpty() && target != owner)
                used[owner].insert(target);
        }
    }
    // If no includes were read, every link below would be reported as unused; this names the real
    // cause instead.
    QVERIFY2(used.value(QStringLiteral("nomvara_app")).contains(QStringLiteral("nomvara_home")), "includes not read");
    QStringList stale;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        if (targetLayer(it.key()) == QLatin1String("tests"))
            continue; // each test links what its own includes name
        for (const QString &linked : it.value()) {
            // The compiled-in images are an object library of platform/ui, not included from.
            if (linked.startsWith(QLatin1String("nomvara_platform_ui_resources")))
                continue;
            // Direct includes count, one being enough: nomvara_home may link nomvara_core_ui as
            // soon as a file under home/ includes one that ownerOf gives to that library. A
            // library reached solely through another's headers doesn't qualify.
            if (!used.value(it.key()).contains(linked))
                stale.append(QStringLiteral("%1 links %2 but includes nothing of it").arg(it.key(), linked));
        }
    }
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QLatin1Char('\n'))));
}

// A file compiled into two targets is a dependency the link lines do not show: the second target
// links the library that owns it instead.
void TestLayering::eachFileIsCompiledOnce()
{
    QString error;
    const QString root = QStringLiteral(NOMVARA_SOURCE_DIR) + QLatin1Char('/');
    // The root serves twice, put in front of relative names and then as the filter for what to
    // keep. Its closing slash stops a neighbouring folder whose name begins like the root's from
    // passing the filter.
    const QMap<QString, QStringList> sources = linkLines(&error, NOMVARA_TARGET_SOURCES, root, root);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(sources.value(QStringLiteral("nomvara_core")).contains(root + QStringLiteral("core/Clock.cpp")),
             "target sources not found");
    QHash<QString, QStringList> compiledBy;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        for (const QString &file : it.value()) {
            // Headers are ignored, since being listed by several targets doesn't compile them
            // twice. A source repeated within one target is entered once, so the count below is of
            // different targets.
            if (file.endsWith(QLatin1String(".cpp")) && !compiledBy[file].contains(it.key()))
                compiledBy[file].append(it.key());
        }
    }
    QStringList twice;
    for (auto it = compiledBy.cbegin(); it != compiledBy.cend(); ++it) {
        if (it.value().size() > 1)
            twice.append(QStringLiteral("%1 is compiled by %2").arg(it.key().mid(root.size()), it.value().join(", ")));
    }
    // The entries come out of a hash, whose order can change between runs.
    twice.sort();
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1Char('\n'))));
}

// Each row is a piece of source and whether it spells a service path. Most rows stand for a case
// of the scanner in stringLiterals, so a change there should come with a row here.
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
    // The quotes inside the raw string would upset the pairing of every quote after it if it were
    // read as an ordinary literal, and the path behind it would be missed.
    row("after a raw string", "R\"(\"a\" b)\" + QStringLiteral(\"/login/captcha\")", true);
    row("named path", "DataClient::get(DataPaths::findPlanEntity)", false);
    row("line comment", "// GET /user/info with \"/user/info\"", false);
    row("block comment", "/* \"/api/home/x\" */ f();", false);
    // Covers both directions: the // within the address must not start a comment, and the one
    // behind it must, hiding the path that follows.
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
    // Fixed roots keep these rows independent of the real table, whose contents may change.
    const QStringList roots = {QStringLiteral("api"), QStringLiteral("login"), QStringLiteral("user"),
                               QStringLiteral("total"), QStringLiteral("launch")};
    QCOMPARE(!pathSpellings(source, roots).isEmpty(), spells);
}

void TestLayering::onlyTheTableSpellsPaths()
{
    const QStringList roots = servicePathRoots(readSource(kPathTable));
    // Makes sure the table was found and its literals read before the tree is judged by them.
    // Moving one of these paths out of the table means changing this list too.
    for (const char *root : {"api", "login", "user", "total", "launch"})
        QVERIFY2(roots.contains(QLatin1String(root)), root);
    QStringList spellings;
    for (const QString &path : sourceFiles()) {
        // The table has to spell the paths, and the web pages' addresses aren't service requests,
        // so neither is searched.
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

// A live request starts from the client of its service, which chooses its headers: the old entry
// points and the requests built from an address text (whose headers would be guessed from the
// address) are called by nothing live, and screens reach the request layer only through their
// area's API class.
void TestLayering::requestsStartFromAClient()
{
    // The two raw strings join into one pattern. The word boundary keeps longer names that merely
    // end in one of these from matching, and the opening parenthesis is required, so a bare
    // mention passes. The text is searched as it stands, so a call written out in a comment counts
    // as well.
    const QRegularExpression addressRoad(
        QStringLiteral(R"(\b(JKGet|JKPOST|JKUpload|headersFor|isAccountServiceUrl|clientFor)\s*\(|)"
                       R"(\bJXRequest::(get|post|upload)\s*\(|\bsharedJXNetworkingRequestManager\s*\()"));
    // The files allowed to contain these names followed by a parenthesis. Paths are compared
    // whole, so a renamed or split file must be updated here.
    const QStringList owners = {QStringLiteral("core/JXNetworkingRequestManager.h"),
                                QStringLiteral("core/JXNetworkingRequestManager.cpp"),
                                QStringLiteral("core/JXRequest.h"), QStringLiteral("core/JXRequest.cpp"),
                                QStringLiteral("core/ServiceClients.cpp")};
    QStringList calls;
    // Leaves out kept/, as the rule concerns live code and the kept components may still use the
    // old roads.
    for (const QString &path :
         sourceFiles({QStringLiteral("core"), QStringLiteral("home"), QStringLiteral("plan"), QStringLiteral("record"),
                      QStringLiteral("account"), QStringLiteral("app")})) {
        if (owners.contains(path))
            continue;
        const QString source = readSource(path);
        for (auto it = addressRoad.globalMatch(source); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            calls.append(QStringLiteral("%1 (line %2) calls %3: start from DataClient or AccountClient")
                             .arg(path)
                             .arg(source.left(match.capturedStart()).count(QLatin1Char('\n')) + 1)
                             .arg(match.captured(0)));
        }
    }
    QVERIFY2(calls.isEmpty(), qPrintable(calls.join(QLatin1Char('\n'))));
}

// Starts a core application without a GUI, which is enough for tests that just read files and
// compare text. The include below brings in the meta-object code that a Q_OBJECT class defined in
// a .cpp needs.
QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
