#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;
class WebPageView;

// Loads the web engine plugin on first use, so the engine's libraries are mapped only once a web
// page opens. Pages are drawn in software (no GL driver in the process) unless QT_QUICK_BACKEND
// asks for another renderer. The engine cannot be unloaded again within a process, but its helper
// processes end with the last page.
class WebEngineLoader final
{
public:
    WebEngineLoader() = delete;

    // Null when the plugin cannot be loaded (the reason is in errorString()).
    static WebPageView *createWebPageView(QWidget *parent, const QStringList &messageNames,
                                          const QString &handlersScript, const QColor &background);
    static QString errorString();
    // $NOMVARA_WEBENGINE_PLUGIN, else "nomvara_webengine.so" beside the program.
    static QString pluginPath();
    // The engine's command line for this process: as root the sandbox cannot run, and without
    // the sandbox no zygote is kept, so no helper process outlives the pages.
    static QByteArray chromiumFlags(const QByteArray &current, bool runningAsRoot);
};
