#include "core/web/WebEngineLoader.h"

#include "core/web/WebPageView.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QOpenGLContext>

Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

#include <unistd.h>

namespace {

QString g_error;

// The engine needs the process-wide GL share context before its library loads. Qt makes it at
// start when Qt::AA_ShareOpenGLContexts is set before the application object, which maps the GL
// driver (with Mesa, libLLVM and swrast: about 50 MB) in every run; made here, only runs that open
// a web page pay for it. The attribute is read when the window's and the page's contexts are made,
// so setting it now is in time.
void ensureShareContext()
{
    if (qt_gl_global_share_context())
        return;
    {
        // Qt warns that the attribute comes late; here that is the point.
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (!text.contains(QLatin1String("must be set before QCoreApplication is created")) && previous)
                previous(type, context, text);
        });
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        qInstallMessageHandler(previous);
    }
    auto *context = new QOpenGLContext; // lives as long as the process, as Qt's own would
    context->create();
    qt_gl_set_global_share_context(context);
}

WebEngineFactory *factory()
{
    static WebEngineFactory *loaded = nullptr;
    if (loaded)
        return loaded;
    ensureShareContext();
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
