#include "core/ui/WebViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/AccountService.h"
#include "core/JXDictionaryAccessors.h"
#include "core/UserIdentity.h"
#include "core/ui/HUDToast.h"
#include "core/ui/HUDView.h"
#include "core/ui/web/WebAddress.h"
#include "core/ui/web/WebPageFactory.h"
#include "core/ui/web/WebPageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>

namespace {

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

WebViewController::WebViewController(QWidget *parent) : JKBaseViewController(parent) {}

WebViewController::~WebViewController() = default;

QUrl WebViewController::loadedUrl() const
{
    return m_origin.isEmpty() ? QUrl() : WebAddress::loadableUrl(m_url);
}

bool WebViewController::isFullScreenPage() const
{
    return m_titleStr == QStringLiteral("VR列表");
}

void WebViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Qt::white);

    // Header: back control and title.
    m_headerView = new QWidget(this);
    m_headerView->setObjectName(QStringLiteral("headerView"));
    ViewExt::setBackgroundColor(m_headerView, Qt::white);
    auto *back = new Button(m_headerView);
    back->setObjectName(QStringLiteral("backButton"));
    back->setImage(QStringLiteral("web_back"));
    back->setAccessibleName(QStringLiteral("返回"));
    back->setGeometry(4, ScreenMetrics::statusBarHeight(), 44, 44);
    connect(back, &QAbstractButton::clicked, this, &WebViewController::backButtonClcik);
    m_titeLable = PlainLabel::make(m_headerView, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary),
                                   m_titleStr, Qt::AlignCenter);
    m_titeLable->setObjectName(QStringLiteral("titeLable"));
    // The title over a page without the header (white on the page's own top).
    m_tileLable = PlainLabel::make(m_headerView, Fonts::medium(18), Qt::white, {}, Qt::AlignCenter);
    m_tileLable->hide();

    // The page, inside an area that also carries the loading overlay.
    m_webArea = new QWidget(this);
    m_webArea->setObjectName(QStringLiteral("webArea"));
    // White, as the phone's web view is until the page paints (its own "#141414" stays covered
    // there): a dark area would flash black while the engine starts.
    ViewExt::setBackgroundColor(m_webArea, Qt::white);

    m_webView = WebPageFactory::create(m_webArea, {QStringLiteral("closeIosPage"), QStringLiteral("terms")},
                                       readResource(QStringLiteral(":/web/message_handlers.js")), Qt::white);
    if (m_webView) {
        m_webView->widget()->setAccessibleName(m_titleStr);
        QPointer<WebViewController> self(this);
        m_webView->onLoadProgress = [self](int progress) {
            if (self)
                self->onLoadProgress(progress);
        };
        m_webView->onLoadFinished = [self](bool ok) {
            if (self)
                self->onLoadFinished(ok);
        };
        m_webView->onScriptMessage = [self](const QString &name, const QJsonValue &body) {
            if (self)
                self->userContentController(name, body);
        };
        m_webView->onNavigationRefused = [self](const QUrl &url) {
            if (self)
                emit self->navigationRefused(url);
        };
        m_webView->onRendererGone = [self] {
            if (self)
                self->showPageFailed();
        };
        // The focused page keeps the back keys from the window; they go back as everywhere else.
        m_webView->onBackKey = [self] {
            if (Window *window = self ? Window::of(self) : nullptr)
                window->goBack();
        };
    }

    if (isFullScreenPage()) {
        m_headerView->hide();
        auto *close = new Button(this);
        close->setImage(QStringLiteral("member_close"));
        close->setAccessibleName(QStringLiteral("关闭"));
        connect(close, &QAbstractButton::clicked, this, &WebViewController::backButtonClcik);
        m_closeButton = close;
        m_tileLable->setParent(this);
        m_tileLable->show();
    }
    layoutContent();

    m_loadingOverlay = HUDToast::showLoading(m_webArea);

    const QUrl url = WebAddress::loadableUrl(m_url);
    if (url.isEmpty() || !m_webView)
        return; // not a web address: nothing loads and the overlay stays until the user leaves
    m_origin = WebAddress::origin(url);
    m_webView->load(url);
}

void WebViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    layoutContent();
}

void WebViewController::layoutContent()
{
    if (!m_webArea)
        return;
    const int top = ScreenMetrics::statusBarHeight() + ScreenMetrics::navigationBarHeight();
    if (isFullScreenPage()) {
        m_webArea->setGeometry(rect());
        if (m_closeButton) {
            m_closeButton->setGeometry(10, ScreenMetrics::statusBarHeight(), 44, 44);
            m_closeButton->raise();
        }
        m_tileLable->setGeometry(64, ScreenMetrics::statusBarHeight(), std::max(0, width() - 128), 44);
        m_tileLable->raise();
    } else {
        m_headerView->setGeometry(0, 0, width(), top);
        m_titeLable->setGeometry(56, ScreenMetrics::statusBarHeight(), std::max(0, width() - 112), 44);
        m_webArea->setGeometry(0, top, width(), std::max(0, height() - top));
    }
    if (m_webView)
        m_webView->widget()->setGeometry(m_webArea->rect());
    if (m_failedLabel)
        m_failedLabel->setGeometry(m_webArea->rect());
}

void WebViewController::onLoadProgress(int progress)
{
    if (progress >= 100)
        hideLoadingOverlay();
}

void WebViewController::onLoadFinished(bool ok)
{
    hideLoadingOverlay();
    if (ok)
        postUIDStr();
    ++m_finishedLoads;
    emit didFinishNavigation(ok);
}

void WebViewController::showPageFailed()
{
    // Said as when the page host is lost; the header stays, so the way back does too.
    if (m_failedLabel || !m_webView)
        return;
    m_webView->widget()->hide();
    m_failedLabel = PlainLabel::make(m_webArea, Fonts::regular(15), Theme::color(Theme::Colour::TextSecondary),
                                     QStringLiteral("页面加载失败"), Qt::AlignCenter);
    m_failedLabel->setObjectName(QStringLiteral("failedLabel"));
    m_failedLabel->setGeometry(m_webArea->rect());
    m_failedLabel->show();
    onLoadFinished(false);
}

void WebViewController::hideLoadingOverlay()
{
    if (m_firstLoadDone)
        return;
    m_firstLoadDone = true;
    HUDToast::hide(m_loadingOverlay);
}

bool WebViewController::isOnOpenedOrigin() const
{
    return m_webView && !m_origin.isEmpty() && WebAddress::origin(m_webView->url()) == m_origin;
}

void WebViewController::postUIDStr()
{
    if (!isOnOpenedOrigin())
        return;
    const QString uid = UserIdentity::uid();
    m_webView->runJavaScript(WebAddress::userIdScript(uid));
}

namespace {
// Whether a message body stays within `left` bytes of text, counted without writing it out.
bool fitsWithin(const QJsonValue &value, qsizetype &left)
{
    switch (value.type()) {
    case QJsonValue::String:
        left -= value.toString().size();
        break;
    case QJsonValue::Array:
        for (const QJsonValue &item : value.toArray()) {
            if (!fitsWithin(item, left))
                return false;
        }
        break;
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            left -= it.key().size();
            if (left < 0 || !fitsWithin(it.value(), left))
                return false;
        }
        break;
    }
    default:
        left -= 8;
        break;
    }
    return left >= 0;
}
} // namespace

void WebViewController::userContentController(const QString &name, const QJsonValue &body)
{
    emit scriptMessageArrived(name);
    if (!isOnOpenedOrigin())
        return;
    // The page's messages are a word or two: a larger one is not the page's to send.
    qsizetype left = kMaxScriptMessageChars;
    if (name.size() > kMaxScriptMessageChars || !fitsWithin(body, left))
        return;
    if (name == QLatin1String("closeIosPage"))
        getuserInfo();
    else if (name == QLatin1String("terms"))
        showProtocolWithKey(body.isString() ? body.toString() : QString());
}

void WebViewController::getuserInfo()
{
    // One request at a time, however often the page asks.
    if (m_userInfoPending)
        return;
    m_userInfoPending = true;
    // A failure leaves the screen as it is (the overlay is hidden).
    AccountService::userInfo(
        this,
        [this](const JXResponseModel &model) {
            if (model.code != 200)
                return;
            // A reply without an identifier keeps the one stored: losing it would orphan the user.
            const QString uid = stringForKey(model.data, QStringLiteral("uid"));
            if (!uid.isEmpty())
                UserIdentity::setUid(uid);
            const std::function<void(int)> block = WebViewBlock;
            closeAsOpened();
            if (block)
                block(1);
        },
        [this] { m_userInfoPending = false; });
}

void WebViewController::closeAsOpened()
{
    // A presented screen goes by dismissal also when the screen that presented it has gone.
    if (isPresented()) {
        // This screen itself, with anything it presented on top.
        if (Window *window = Window::of(this))
            window->dismissViewController(this, true, {});
        return;
    }
    NavigationController *navigation = navigationController();
    if (navigation && navigation->topViewController() == this)
        navigation->popViewControllerAnimated(true);
}

void WebViewController::showProtocolWithKey(const QString &key)
{
    QString title;
    QString address;
    if (key == QLatin1String("privacy")) {
        title = QStringLiteral("隐私政策");
        address = WebAddress::termsPrivacyUrl();
    } else if (key == QLatin1String("service")) {
        title = QStringLiteral("服务协议");
        address = WebAddress::termsServiceUrl();
    } else {
        return;
    }
    // One agreement over this page at a time, however often the page asks; and an agreement that
    // a page opened opens none itself (nor does anything it opened): agreement pages that ask for
    // one on load would otherwise open page after page, each with a renderer of its own.
    if (presentedViewController())
        return;
    for (ViewController *vc = this; vc; vc = vc->presentingViewController()) {
        auto *web = qobject_cast<WebViewController *>(vc);
        if (web && web->m_openedByPage)
            return;
    }
    auto *page = new WebViewController;
    page->m_openedByPage = true;
    page->setTitleStr(title);
    page->setUrl(address);
    present(page, true);
}

void WebViewController::backButtonClcik()
{
    // Whichever way the screen was opened applies.
    closeAsOpened();
}

void WebViewController::goback()
{
    closeAsOpened();
}
