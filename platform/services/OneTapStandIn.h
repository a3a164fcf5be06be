#pragma once

#include "platform/services/OneTapLoginClient.h"

#include <QJsonObject>
#include <QPointer>

// Without NOMVARA_ONETAP_SCRIPT every token request answers "600011" (no carrier service here),
// so the login falls back to the phone page. A script (JSON file) plays results instead:
//   {"page": true, "results": [{"afterMs": 0, "resultCode": "600001"},
//                              {"afterMs": 800, "resultCode": "600000", "token": "abc"}]}
// With "page" true a plain carrier page is shown over the presenting screen's window; its login
// button answers "600000" with the script's "token" and its close button "700000".
class OneTapStandIn final : public QObject, public OneTapLoginClient
{
    Q_OBJECT
public:
    OneTapStandIn();
    explicit OneTapStandIn(const QJsonObject &script);

    static constexpr const char *kUnavailable = "600011";

    void setAuthSDKInfo(const QString &secret, Result completion) override;
    void getLoginToken(double timeoutSeconds, QWidget *presenting, const QVariantMap &model,
                       std::function<void(QWidget *contentView)> customViews,
                       std::function<void(const OneTapPageLayout &layout)> layout, Result completion) override;
    void cancelLoginVC(bool animated, std::function<void()> completion) override;
    QWidget *loginPage() const override { return m_page; }

    QString secret() const { return m_secret; }
    int tokenRequests() const { return m_tokenRequests; }
    QVariantMap lastModel() const { return m_model; }

private:
    void showPage(QWidget *presenting, std::function<void(QWidget *)> customViews,
                  std::function<void(const OneTapPageLayout &)> layout);

    QJsonObject m_script;
    QString m_secret;
    QVariantMap m_model;
    int m_tokenRequests = 0;
    Result m_completion;
    QPointer<QWidget> m_page;
};
