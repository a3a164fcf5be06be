#pragma once

#include "core/JXBaseNetworking.h"
#include "fakes/FakeService.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

// Ways a request fails without a usable service answer, put on one route of the fake data service
// for as long as the scope lives: an HTTP error status, a body that is not JSON, a refused
// connection (the data service address points at a closed port) and a silent server (a stalled
// reply with that road's time limit shortened).
enum class TransportFault { HttpError, NotJson, Refused, TimedOut };

Q_DECLARE_METATYPE(TransportFault)

class TransportFaultScope final
{
public:
    TransportFaultScope(FakeService &service, const QByteArray &method, const QByteArray &path, TransportFault fault)
        : m_service(service), m_fault(fault), m_dataUrl(qgetenv("NOMVARA_DATA_URL"))
    {
        switch (fault) {
        case TransportFault::HttpError:
            service.setReply(method, path, FakeReply::raw("<html>bad gateway</html>", "text/html", 502));
            break;
        case TransportFault::NotJson:
            service.setReply(method, path, FakeReply::raw("<html>maintenance</html>", "text/html"));
            break;
        case TransportFault::Refused: {
            // A port that was free a moment ago: nothing listens there now.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            const quint16 port = probe.serverPort();
            probe.close();
            qputenv("NOMVARA_DATA_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(port));
            break;
        }
        case TransportFault::TimedOut: {
            FakeReply stalled = FakeReply::envelope(200);
            stalled.stall = true;
            service.setReply(method, path, stalled);
            // Only the road of that route gets the short limit: other requests of the test
            // must not time out on a busy machine.
            if (path.endsWith("/upload"))
                JXBaseNetworking::setUploadTimeout(kShortMs);
            else if (method == "GET")
                JXBaseNetworking::setTimeouts(kShortMs, JXBaseNetworking::postTimeoutMs());
            else
                JXBaseNetworking::setTimeouts(JXBaseNetworking::getTimeoutMs(), kShortMs);
            break;
        }
        }
    }
    ~TransportFaultScope()
    {
        qputenv("NOMVARA_DATA_URL", m_dataUrl);
        if (m_fault == TransportFault::TimedOut) {
            JXBaseNetworking::setTimeouts(30'000, 5'000);
            JXBaseNetworking::setUploadTimeout(60'000);
            m_service.releaseStalled();
        }
    }
    TransportFaultScope(const TransportFaultScope &) = delete;
    TransportFaultScope &operator=(const TransportFaultScope &) = delete;

    // One row per fault, for a test's _data function with a column "fault".
    static void addRows()
    {
        QTest::addColumn<TransportFault>("fault");
        QTest::newRow("http error") << TransportFault::HttpError;
        QTest::newRow("not json") << TransportFault::NotJson;
        QTest::newRow("connection refused") << TransportFault::Refused;
        QTest::newRow("timed out") << TransportFault::TimedOut;
    }

private:
    static constexpr int kShortMs = 400;
    FakeService &m_service;
    TransportFault m_fault;
    QByteArray m_dataUrl;
};
