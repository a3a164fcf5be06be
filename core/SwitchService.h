#pragma once

#include <QObject>

// The service switches and the version state (the review switch), fetched by the start screen and
// again after the activation. Answers with code 200 are stored in the user defaults; failures
// leave the stored values as they were.
class SwitchService final : public QObject
{
    Q_OBJECT
public:
    static SwitchService &shared();

    // GET /api/sw/service: PAYSW, ApplePAYSW, service, online_service, service_info,
    // online_service_info and is_show_video.
    void getSw();
    // GET /api/sw/GetVersionStat: AUDITSTATE, the data's state as received.
    void getVersionState();

signals:
    void switchesStored();
    void versionStateStored();

private:
    SwitchService() = default;
};
