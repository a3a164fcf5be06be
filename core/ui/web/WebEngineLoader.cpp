#include "core/ui/web/WebEngineLoader.h"

#include "core/ui/web/WebPageView.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include <unistd.h>

namespace {

QString g_error;

WebEngineFactory *factory()
{
    static WebEngineFactory *loaded = nullptr;
    if (loaded)
        return loaded;
    // The engine crashes on start without the shared GL context, which only exists when the
    // program asked for it before making its application object.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        g_error = QStringLiteral("Qt::AA_ShareOpenGLContexts was not set before the application was made");
        return nullptr;
    }
    // Before the engine starts: it reads its flags once.
    const QByteArray flags = WebEngineLoader::chromiumFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), geteuid() == 0);
    if (!flags.isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    // The loader stays alive for the process: the engine cannot be unloaded.
    static QPluginLoader loader;
    loader.setFileName(WebEngineLoader::pluginPath());
    QObject *instance = loader.instance();
    loaded = qobject_cast<WebEngineFactory *>(instance);
    g_error = loaded ? QString() : loader.errorString();
    return loaded;
}

} // namespace

QString WebEngineLoader::pluginPath()
{
    const QString path = qEnvironmentVariable("NOMVARA_WEBENGINE_PLUGIN");
    if (!path.isEmpty())
        return path;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nomvara_webengine.so"));
}

QByteArray WebEngineLoader::chromiumFlags(const QByteArray &current, bool runningAsRoot)
{
    QList<QByteArray> flags = current.simplified().split(' ');
    flags.removeAll(QByteArray());
    const bool disableSandbox = qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") == 1;
    if (runningAsRoot && !flags.contains("--no-sandbox")) {
        flags << "--no-sandbox";
        if (!flags.contains("--disable-gpu"))
            flags << "--disable-gpu";
    }
    if ((flags.contains("--no-sandbox") || disableSandbox) && !flags.contains("--no-zygote"))
        flags << "--no-zygote";
    return flags.join(' ');
}

WebPageView *WebEngineLoader::createWebPageView(QWidget *parent, const QStringList &messageNames,
                                                const QString &handlersScript, const QColor &background)
{
    WebEngineFactory *engine = factory();
    if (!engine) {
        qWarning("web page: the web engine plugin is not available: %s", qPrintable(g_error));
        return nullptr;
    }
    return engine->createWebPageView(parent, messageNames, handlersScript, background);
}

QString WebEngineLoader::errorString()
{
    return g_error;
}
