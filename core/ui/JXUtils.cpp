/*
 * Asks the platform for tracking permission and keeps the advertising identifier in the user
 * defaults when it is granted, and measures wrapped text by handing it on to TextSize.
 */
#include "core/ui/JXUtils.h"

#include "core/UserDefaults.h"
#include "core/ui/TextSize.h"
#include "platform/services/TrackingAuthorization.h"
#include "platform/ui/Fonts.h"

#include <QCoreApplication>

void JXUtils::getIDFA()
{
    TrackingAuthorization &tracking = TrackingAuthorization::shared();
    // The callback captures nothing and fetches the tracking object again through shared(), so it
    // holds no reference that could go stale before the answer comes.
    tracking.requestTrackingAuthorization(QCoreApplication::instance(), [](int status) {
        if (status != TrackingAuthorization::Authorized)
            return;
        UserDefaults::standardUserDefaults().setValue(StoredKey::Idfa,
                                                      TrackingAuthorization::shared().advertisingIdentifier());
    });
}

qreal JXUtils::heightWithLabel(const QString &text, qreal fontSize, qreal width)
{
    // Line spacing and maximum height stay at their defaults of 0: no gap between lines and no
    // line left out.
    return TextSize::layoutSize(text, Fonts::regular(fontSize), width).height();
}
