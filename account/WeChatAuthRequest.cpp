/*
 * Pairs an authorisation request with its answer through a random state kept in m_state between
 * send and take.
 */
#include "account/WeChatAuthRequest.h"

#include "core/ui/HUDToast.h"
#include "platform/services/WeChatClient.h"

#include <QRandomGenerator>
#include <QVariantMap>

bool WeChatAuthRequest::send()
{
    WeChatClient &client = WeChatClient::shared();
    if (!client.isWXAppInstalled()) {
        HUDToast::showError(QStringLiteral("没有安装微信，请安装后再试"));
        return false;
    }
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    // Four 32-bit words give 32 hex characters.
    m_state = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
    client.sendAuthReq(QStringLiteral("snsapi_userinfo"), m_state, {});
    return true;
}

QString WeChatAuthRequest::take(const QVariant &response)
{
    const QVariantMap answer = response.toMap();
    // Without the empty test, an answer lacking a state would match when no request is pending.
    if (m_state.isEmpty() || answer.value(QStringLiteral("state")).toString() != m_state)
        return {};
    const QString code = answer.value(QStringLiteral("code")).toString();
    // An answer without a code leaves the request open.
    if (!code.isEmpty())
        m_state.clear(); // an answer is used once
    return code;
}
