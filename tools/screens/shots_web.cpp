// The web page screen with the sample agreement pages.
#include "ShotServices.h"
#include "Shots.h"

#include "core/UserIdentity.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/WebViewController.h"
#include "core/ui/web/WebAddress.h"
#include "fakes/FakeService.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

#include <memory>
#include <unistd.h>

namespace {

// The agreement pages come from the sample account service; the shots' other addresses are put
// back afterwards.
class ScopedAgreementPages final
{
public:
    ScopedAgreementPages()
    {
        static std::unique_ptr<FakeServices> services;
        FakeServices &pages = startOnce(services);
        qputenv("NOMVARA_AGREEMENT_URL", pages.account().baseUrl().toUtf8());
        qputenv("NOMVARA_AGREEMENT2_URL", pages.account().baseUrl().toUtf8());
        // The engine starts with the first page; as root it can only run without its sandbox.
        if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    }

private:
    SavedEnvironment m_saved{"NOMVARA_AGREEMENT_URL", "NOMVARA_AGREEMENT2_URL"};
};

void showPage(ShotContext &ctx, const QString &url, const QString &title)
{
    UserIdentity::setUid(QStringLiteral("80012345"));
    auto *page = new WebViewController;
    page->setUrl(url);
    page->setTitleStr(title);
    bool loaded = false;
    QObject::connect(page, &WebViewController::didFinishNavigation, page, [&loaded](bool) { loaded = true; });
    ctx.window().setRootViewController(new JKBaseNavgationController(page));
    ctx.waitUntil([&loaded] { return loaded; }, 15000);
    // Let the page paint its text and the identifier.
    ctx.settle(800);
}

ShotRegistrar userAgreement("web_user_agreement", [](ShotContext &ctx) {
    ScopedAgreementPages pages;
    showPage(ctx, WebAddress::userAgreementUrl(), QStringLiteral("用户协议"));
});

ShotRegistrar serviceAgreement("web_service_agreement", [](ShotContext &ctx) {
    ScopedAgreementPages pages;
    showPage(ctx, WebAddress::termsServiceUrl(), QStringLiteral("服务协议"));
});

ShotRegistrar notLoadable("web_not_loadable", [](ShotContext &ctx) {
    ScopedAgreementPages pages;
    auto *page = new WebViewController;
    page->setUrl(QStringLiteral("file:///etc/hostname"));
    page->setTitleStr(QStringLiteral("在线客服"));
    ctx.window().setRootViewController(new JKBaseNavgationController(page));
    ctx.settle(300);
});

} // namespace
