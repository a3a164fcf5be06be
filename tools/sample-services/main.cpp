// Serves both services with sample data on 127.0.0.1 for scripts/run.
#include "fakes/FakeService.h"
#include "fakes/SampleState.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Runs the two fake services as a program of its own until its event loop ends. The order matters:
// the services listen first, then the sample routes and the state are installed, and last the
// settings are printed, so a script that has read them can connect at once. Failing to listen ends
// the program with 1, while unreadable routes or an unreadable state file just give a warning.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sample fasting-data and account services on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption dataPort(QStringLiteral("data-port"),
                                      QStringLiteral("Port of the fasting-data service (default: any free port)."),
                                      QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption accountPort(QStringLiteral("account-port"),
                                         QStringLiteral("Port of the account service (default: any free port)."),
                                         QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption stateFile(QStringLiteral("state"),
                                       QStringLiteral("Keep what users save in this JSON file (default: in memory)."),
                                       QStringLiteral("file"));
    parser.addOption(dataPort);
    parser.addOption(accountPort);
    parser.addOption(stateFile);
    parser.process(app);

    FakeServices services;
    // Text that is no number becomes 0 in toInt, which is also the default and asks for any free
    // port.
    if (!services.start(parser.value(dataPort).toInt(), parser.value(accountPort).toInt())) {
        std::fprintf(stderr, "sample services: cannot listen on 127.0.0.1\n");
        return 1;
    }
    if (!services.loadSampleRoutes())
        std::fprintf(stderr, "sample services: some sample routes could not be read\n");
    SampleState state;
    if (parser.isSet(stateFile) && !state.setStateFile(parser.value(stateFile)))
        std::fprintf(stderr, "sample services: %s cannot be read; starting afresh\n",
                     qPrintable(parser.value(stateFile)));
    state.install(services);

    // One NAME=value line per setting, so a script can read them before starting the app.
    for (const auto &[name, value] : services.environment())
        std::printf("%s=%s\n", name.constData(), qPrintable(value));
    // Output to a pipe is buffered and exec does not return while the program serves, so without
    // the flush a waiting script might never see the lines.
    std::fflush(stdout);
    return app.exec();
}
