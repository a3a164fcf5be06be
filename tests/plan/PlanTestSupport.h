#pragma once

#include "core/AppNavigator.h"
#include "core/HUDView.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"
#include "core/UserDefaults.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeService.h"

#include <QStringList>

// Records root switches instead of switching.
class PlanTestNavigator final : public AppNavigator
{
public:
    PlanTestNavigator() { AppNavigator::setShared(this); }
    ~PlanTestNavigator() override { AppNavigator::setShared(nullptr); }

    void gofirst() override { calls << QStringLiteral("gofirst"); }
    void gohome() override { calls << QStringLiteral("gohome"); }
    void goplaneListViewandType(const QString &type) override { calls << QStringLiteral("planList:") + type; }
    void goleadVc() override { calls << QStringLiteral("goleadVc"); }
    void goIDF() override { calls << QStringLiteral("goIDF"); }
    void goleadResultVC() override { calls << QStringLiteral("goleadResultVC"); }
    void reloadWind() override { calls << QStringLiteral("reloadWind"); }

    QStringList calls;
};

// Records what the request manager would show (no overlays in the way of clicks).
class PlanTestFeedback final : public JXRequestFeedback
{
public:
    PlanTestFeedback() { JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(this); }
    ~PlanTestFeedback() override
    {
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(nullptr);
    }

    Handle showLoading() override { return ++loadingShown; }
    Handle showGif() override { return showLoading(); }
    void hideLoading(Handle) override {}
    void showError(const QString &message) override { errors << message; }

    Handle loadingShown = 0;
    QStringList errors;
};

inline QList<FakeRequest> requestsTo(const FakeService &service, const QByteArray &path)
{
    QList<FakeRequest> result;
    for (const FakeRequest &request : service.requests()) {
        if (request.path == path)
            result << request;
    }
    return result;
}

// Texts of the toasts now on any window.
inline QStringList planToasts()
{
    QStringList texts;
    for (Window *window : Window::windows()) {
        for (HUDView *hud : HUDView::hudsForView(window)) {
            if (!hud->labelText().isEmpty())
                texts << hud->labelText();
        }
    }
    return texts;
}

inline void clearPlanDefaults()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(QStringLiteral("ISSUREQ"));
    defaults.removeObjectForKey(QStringLiteral("ISSHOWTIPIMAGE"));
}
