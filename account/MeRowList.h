#pragma once

#include <QList>
#include <QString>

// One row of the Me tab: an image name ("" for none) and the text shown, which is also what a tap
// is matched by.
struct MeRow
{
    QString icon;
    QString name;
    bool operator==(const MeRow &) const = default;
};

// The Me tab's rows and what a tap on one does, both from the stored switches at the moment asked.
class MeRowList final
{
public:
    MeRowList() = delete;

    enum class Action {
        None,
        Feedback,
        Cancellation,
        UserAgreement,
        PrivacyPolicy,
        Logout,
        PhoneService,
        OnlineService
    };

    static QList<MeRow> build();
    // First match wins, in the order fixed rows, then the phone service, then the online service.
    static Action actionFor(const QString &name);
};
