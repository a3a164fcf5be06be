#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>

// Every key the app keeps in the user defaults. Code names a key by this enum, never by its text:
// the table below is the one place that knows how a key is spelt in the file, what it holds, what
// it reads as when absent and whether it survives a sign-out.
enum class StoredKey {
    Uid,
    IsLogin,
    IsFirst,
    Idfa,
    PaySwitch,
    ApplePaySwitch,
    AuditState,
    Service,
    ServiceInfo,
    OnlineService,
    OnlineServiceInfo,
    IsShowVideo,
    HomeTipShown,
    PlanTipShown,
    QuestionsAnswered,
    LeadUserInfo,
    StartTime,
};

namespace StoredKeys {

enum class Type {
    Text, // any text
    Flag, // "1" means yes; any other value, or none, means no
    Json, // a JSON document as text
};

enum class AtSignOut {
    Wiped, // gone after a logout or an account cancellation
    Kept,  // written back with the value it had (absent stays absent)
};

struct Entry
{
    StoredKey key;
    const char *name; // as stored in the file; never change one, earlier files use it
    Type type;
    const char *defaultValue; // what an absent key reads as
    AtSignOut atSignOut;
};

// In the order of the enum (checked below).
inline constexpr Entry kTable[] = {
    {StoredKey::Uid, "UID", Type::Text, "", AtSignOut::Wiped}, // the sign-out stores the reply's own
    {StoredKey::IsLogin, "ISLOGIN", Type::Flag, "", AtSignOut::Wiped},
    {StoredKey::IsFirst, "ISFIRST", Type::Flag, "", AtSignOut::Wiped}, // the sign-out sets it
    {StoredKey::Idfa, "IDFA", Type::Text, "", AtSignOut::Kept},
    {StoredKey::PaySwitch, "PAYSW", Type::Flag, "", AtSignOut::Kept},
    {StoredKey::ApplePaySwitch, "ApplePAYSW", Type::Text, "", AtSignOut::Wiped},
    {StoredKey::AuditState, "AUDITSTATE", Type::Text, "", AtSignOut::Kept},
    {StoredKey::Service, "service", Type::Text, "", AtSignOut::Kept},
    {StoredKey::ServiceInfo, "service_info", Type::Text, "", AtSignOut::Kept},
    {StoredKey::OnlineService, "online_service", Type::Text, "", AtSignOut::Kept},
    {StoredKey::OnlineServiceInfo, "online_service_info", Type::Text, "", AtSignOut::Kept},
    {StoredKey::IsShowVideo, "is_show_video", Type::Text, "", AtSignOut::Wiped},
    {StoredKey::HomeTipShown, "isShowTip", Type::Flag, "", AtSignOut::Wiped},
    {StoredKey::PlanTipShown, "ISSHOWTIPIMAGE", Type::Flag, "", AtSignOut::Wiped},
    {StoredKey::QuestionsAnswered, "ISSUREQ", Type::Flag, "", AtSignOut::Wiped},
    {StoredKey::LeadUserInfo, "USERINFO", Type::Json, "", AtSignOut::Wiped},
    {StoredKey::StartTime, "StartTime", Type::Text, "", AtSignOut::Wiped},
};

constexpr bool tableFollowsTheEnum()
{
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        if (static_cast<std::size_t>(kTable[i].key) != i)
            return false;
    }
    return std::size(kTable) == static_cast<std::size_t>(StoredKey::StartTime) + 1;
}
static_assert(tableFollowsTheEnum(), "one row per stored key, in the order of StoredKey");

constexpr const Entry &entry(StoredKey key)
{
    return kTable[static_cast<std::size_t>(key)];
}

// The name in the file.
inline QString name(StoredKey key)
{
    return QString::fromLatin1(entry(key).name);
}

// Names of the keys a sign-out writes back, in table order.
inline QStringList keptAtSignOut()
{
    QStringList names;
    for (const Entry &e : kTable) {
        if (e.atSignOut == AtSignOut::Kept)
            names.append(QString::fromLatin1(e.name));
    }
    return names;
}

} // namespace StoredKeys
