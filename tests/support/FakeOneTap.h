/*
 * Plays a login page without a carrier: a token request builds a plain widget, lets the caller add
 * views and receive a layout, and keeps the completion. No result is reported until play passes
 * one on, and the completion stays stored, so one request can be answered several times.
 */
#pragma once

#include "platform/services/OneTapLoginClient.h"

#include <QRect>
#include <QSize>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

// The carrier client: keeps the page's callbacks so a test plays the results.
class FakeOneTap final : public OneTapLoginClient
{
public:
    void setAuthSDKInfo(const QString &, Result) override {}
    void getLoginToken(double timeoutSeconds, QWidget *presenting, const QVariantMap &model,
                       std::function<void(QWidget *)> customViews, std::function<void(const OneTapPageLayout &)> layout,
                       Result completion) override
    {
        ++tokenRequests;
        timeout = timeoutSeconds;
        lastModel = model;
        // A new request destroys the previous page, while cancelling leaves it and the stored
        // completion in place.
        page = std::make_unique<QWidget>();
        page->resize(375, 667);
        if (customViews)
            customViews(page.get());
        // The last rectangle is centred in the page: 50 + 275 + 50 = 375.
        if (layout)
            layout({QSize(375, 667), QRect(147, 60, 80, 80), QRect(50, 320, 275, 60)});
        (void)presenting;
        result = std::move(completion);
    }
    void cancelLoginVC(bool, std::function<void()> completion) override
    {
        ++cancels;
        if (completion)
            completion();
    }
    QWidget *loginPage() const override { return page.get(); }

    void play(const QVariantMap &r) const
    {
        if (result)
            result(r);
    }

    int tokenRequests = 0;
    int cancels = 0;
    double timeout = 0;
    QVariantMap lastModel;
    std::unique_ptr<QWidget> page;
    Result result;
};
