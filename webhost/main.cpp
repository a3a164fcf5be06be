// The web page host: runs the web engine for the app's web pages in a process of its own, so the
// memory the engine takes goes back when the last page closes. Started by the app
// (core/ui/web/WebHostProcess) with the message channel on its standard input and output.
#include "webhost/WebHostServer.h"

#include <QApplication>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // The channel to the app is a private copy of the standard output; what the engine or Qt
    // print to standard output goes to the error output instead, so it cannot break a message.
    // Neither end of the channel is passed on to the engine's own helper processes.
    const int output = ::dup(STDOUT_FILENO);
    if (output < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    ::fcntl(output, F_SETFD, FD_CLOEXEC);
    const int input = ::dup(STDIN_FILENO);
    if (input < 0)
        return 1;
    ::fcntl(input, F_SETFD, FD_CLOEXEC);
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) {
        ::dup2(devNull, STDIN_FILENO);
        ::close(devNull);
    }

    // The app's names: the page is part of it for a screen reader, and the engine keeps its
    // (in-memory) profile under the app's folders, as it does when it runs in the app.
    QCoreApplication::setOrganizationName(QStringLiteral("Nomvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Nomvara"));
    QApplication app(argc, argv);
    // The last page closing must not end the host: the app decides when it leaves.
    app.setQuitOnLastWindowClosed(false);
    WebHostServer server(input, output);
    return app.exec();
}
