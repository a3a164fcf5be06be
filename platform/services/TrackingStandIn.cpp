/*
 * Derives both status and identifier from one environment variable, read again on each call, so
 * they agree while it stays unchanged.
 */
#include "platform/services/TrackingStandIn.h"

#include <QTimer>
#include <QUuid>

namespace {
const QString kZeroUuid = QStringLiteral("00000000-0000-0000-0000-000000000000");

// The configured identifier, or a null UUID when tracking is not authorised.
QUuid configuredIdentifier()
{
    const QString value = qEnvironmentVariable("NOMVARA_TRACKING").trimmed();
    const QString prefix = QStringLiteral("authorized:");
    if (!value.startsWith(prefix, Qt::CaseInsensitive))
        return {};
    // Malformed text parses to a null UUID, which callers treat the same as a missing prefix:
    // denied.
    return QUuid::fromString(QStringView(value).mid(prefix.size()).trimmed());
}
} // namespace

void TrackingStandIn::requestTrackingAuthorization(QObject *context, std::function<void(int)> answer)
{
    // Counted even when there is no callback to answer.
    ++m_requests;
    if (!answer)
        return;
    // The status is fixed here, before the timer fires, so a change made meanwhile does not reach
    // this answer.
    const int status = trackingAuthorizationStatus();
    if (context)
        QTimer::singleShot(0, context, [answer = std::move(answer), status] { answer(status); });
    else
        QTimer::singleShot(0, [answer = std::move(answer), status] { answer(status); });
}

int TrackingStandIn::trackingAuthorizationStatus() const
{
    return configuredIdentifier().isNull() ? Denied : Authorized;
}

QString TrackingStandIn::advertisingIdentifier() const
{
    const QUuid id = configuredIdentifier();
    return id.isNull() ? kZeroUuid : id.toString(QUuid::WithoutBraces).toUpper();
}
