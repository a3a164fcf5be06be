#pragma once

#include <QObject>
#include <QString>
#include <functional>

// The phone's tracking-authorisation prompt and advertising identifier. The answer never arrives
// inside the request call: it comes on a later turn of the event loop, like the phone's.
class TrackingAuthorization
{
public:
    enum Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    virtual ~TrackingAuthorization() = default;

    // Calls answer(status) later on the main thread, unless context is gone by then.
    virtual void requestTrackingAuthorization(QObject *context, std::function<void(int status)> answer) = 0;
    virtual int trackingAuthorizationStatus() const = 0;
    // Canonical UUID text; all zeros unless tracking is authorised.
    virtual QString advertisingIdentifier() const = 0;

    // The stand-in unless a test installed another (caller keeps ownership; null restores).
    static TrackingAuthorization &shared();
    static void setShared(TrackingAuthorization *tracking);
};
