/*
 * Loads Qt's own texts in Chinese, each catalogue by itself, so one that is missing does not hold
 * back the other.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QLocale Translations::uiLocale(const QLocale &system)
{
    // A Taiwan system keeps its own locale; a German one gets simplified Chinese.
    if (system.language() == QLocale::Chinese)
        return system;
    return QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
}

QStringList Translations::install(QCoreApplication &app)
{
    const QLocale locale = uiLocale();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QStringList loaded;
    // "qt" is the bundle that pulls in the base module's catalogue; the web engine has its own.
    for (const char *catalogue : {"qt", "qtwebengine"}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(locale, QString::fromLatin1(catalogue), QStringLiteral("_"), folder)) {
            // Installing does not pass ownership; the application, as parent, keeps the translator
            // alive.
            QCoreApplication::installTranslator(translator);
            loaded << translator->filePath();
        } else {
            delete translator;
        }
    }
    return loaded;
}
