#pragma once

#include <QObject>
#include <QRect>
#include <QVariantMap>
#include <QWidget>
#include <functional>

// Frames the carrier page reports when it lays itself out, for the app's own views on it.
struct OneTapPageLayout
{
    QSize contentSize;
    QRect logoFrame;
    QRect loginButtonFrame;
};

// The carriers' one-tap number authentication. Results are dictionaries with "resultCode" (text)
// and, when a token was obtained, "token"; they arrive on the main thread, possibly several per
// request. "600000" token obtained, "600001" page shown, "700000" user closed the page,
// "700001".."700004" taps on the page; any other code means the service is unavailable.
class OneTapLoginClient
{
public:
    using Result = std::function<void(const QVariantMap &result)>;

    virtual ~OneTapLoginClient() = default;

    virtual void setAuthSDKInfo(const QString &secret, Result completion) = 0;
    // model: appearance settings of the carrier page (texts, colours, image names, frames).
    // customViews: called once with the page's content view to add the app's own views.
    // layout: called whenever the page lays itself out.
    virtual void getLoginToken(double timeoutSeconds, QWidget *presenting, const QVariantMap &model,
                               std::function<void(QWidget *contentView)> customViews,
                               std::function<void(const OneTapPageLayout &layout)> layout, Result completion) = 0;
    virtual void cancelLoginVC(bool animated, std::function<void()> completion) = 0;
    // The carrier page while it is shown, else null.
    virtual QWidget *loginPage() const = 0;

    static OneTapLoginClient &shared();
    static void setShared(OneTapLoginClient *client);
};
