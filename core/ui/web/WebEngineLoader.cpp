#include "core/ui/web/WebEngineLoader.h"

#include "core/ui/web/WebPageView.h"

#include <QCoreApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QPluginLoader>

Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

#include <unistd.h>

namespace {

QString g_error;

bool softwareRendering()
{
    const QByteArray backend = qgetenv("QT_QUICK_BACKEND");
    return backend.isEmpty() || backend == "software";
}

// The page is drawn by Qt Quick's software renderer, so no GL driver is loaded: with Mesa that
// alone is libLLVM and swrast, about 50 MB resident, and putting a GL-drawn widget into the window
// makes Qt recreate the window, which shows black until the page paints. On X the engine still asks
// the display's GL integration what it can do, which loads the driver; that integration is set up
// on first use, so turning it off here (nothing of ours draws with GL) is in time.
void chooseRenderer()
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (softwareRendering() && qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (qt_gl_global_share_context())
        return;
    // The engine refuses to start (and crashes later) without a process-wide share context. Drawing
    // in software, it only checks that one is set, so it is never made: making it maps the driver.
    auto *context = new QOpenGLContext; // lives as long as the process, as Qt's own would
    if (!softwareRendering()) {
        // Asked for GL: the window's and the page's contexts must share with this one. The
        // attribute is read when those are made, so setting it now is in time.
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &log, const QString &text) {
            // Qt warns that the attribute comes late; here that is the point.
            if (!text.contains(QLatin1String("must be set before QCoreApplication is created")) && previous)
                previous(type, log, text);
        });
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        qInstallMessageHandler(previous);
        context->create();
    }
    qt_gl_set_global_share_context(context);
}

WebEngineFactory *factory()
{
    static WebEngineFactory *loaded = nullptr;
    if (loaded)
        return loaded;
    chooseRenderer();
    // Before the engine starts: it reads its flags once.
    QByteArray flags = WebEngineLoader::chromiumFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), geteuid() == 0);
    // Drawn in software, the engine must not reach for the (never made) GL context either.
    if (softwareRendering() && !flags.split(' ').contains("--disable-gpu"))
        flags = (flags + " --disable-gpu").trimmed();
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
