/*
 * Derives the Me tab's rows, and the action behind a row's text, from the user defaults, which are
 * read afresh on each call. The fixed texts in build() and actionFor() have to match exactly, or a
 * tap gives None.
 */
#include "account/MeRowList.h"

#include "core/UserDefaults.h"

namespace {
QString stored(StoredKey key)
{
    return UserDefaults::standardUserDefaults().value(key);
}
} // namespace

QList<MeRow> MeRowList::build()
{
    QList<MeRow> rows = {
        {QStringLiteral("me_yonghu"), QStringLiteral("用户协议")},
        {QStringLiteral("me_yinsi"), QStringLiteral("隐私政策")},
        {QStringLiteral("me_fankui"), QStringLiteral("用户反馈")},
    };
    // One key decides whether the row appears and a second one supplies its text, which
    // actionFor() later compares with.
    if (!stored(StoredKey::Service).isEmpty())
        rows.append({QStringLiteral("me_listen"), stored(StoredKey::ServiceInfo)});
    if (!stored(StoredKey::OnlineService).isEmpty())
        rows.append({QStringLiteral("me_kefu"), stored(StoredKey::OnlineServiceInfo)});
    if (UserDefaults::standardUserDefaults().isOn(StoredKey::IsLogin)) {
        rows.append({QString(), QStringLiteral("退出登录")});
        rows.append({QString(), QStringLiteral("注销账号")});
    }
    return rows;
}

MeRowList::Action MeRowList::actionFor(const QString &name)
{
    if (name == QStringLiteral("用户反馈"))
        return Action::Feedback;
    if (name == QStringLiteral("注销账号"))
        return Action::Cancellation;
    if (name == QStringLiteral("用户协议"))
        return Action::UserAgreement;
    if (name == QStringLiteral("隐私政策"))
        return Action::PrivacyPolicy;
    if (name == QStringLiteral("退出登录"))
        return Action::Logout;
    // Reached only after the fixed texts, so a stored text equal to one of them gives the fixed
    // row's action.
    if (name == stored(StoredKey::ServiceInfo))
        return Action::PhoneService;
    if (name == stored(StoredKey::OnlineServiceInfo))
        return Action::OnlineService;
    return Action::None;
}
