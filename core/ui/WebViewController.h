#pragma once

#include "core/ui/HUDView.h"
#include "core/ui/JKBaseViewController.h"

#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class WebPageView;

// One web page (agreements, online customer service) under a header with the title and a back
// control. On X the page runs in the web page host process, started with the first such screen and
// ended with the last, so the engine's memory goes back; elsewhere the web engine is loaded into
// this process when the first such screen loads. Each screen's page (with its private profile) is
// released with the screen. After
// each finished load the page gets the user identifier through getUserId; the page may send
// "closeIosPage" (refresh the account, then close) and "terms" (open an agreement page over it,
// only when it has none over it yet and is not itself, nor is over, a page so opened). The
// identifier is given, and messages are accepted, only while the page is on the origin the
// screen was opened with; a message larger than a few words is dropped, and however often the
// page sends "closeIosPage", one account request runs at a time.
class WebViewController : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit WebViewController(QWidget *parent = nullptr);
    ~WebViewController() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }
    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString &titleStr) { m_titleStr = titleStr; }

    // Called with 1 after closeIosPage closed the screen.
    std::function<void(int)> WebViewBlock;
    std::function<void()> webviewVrblock;
    QString retUrlString;

    // The page; null before the screen loads or when the web engine is not available.
    WebPageView *webView() const { return m_webView; }
    QWidget *headerView() const { return m_headerView; }
    QLabel *titeLable() const { return m_titeLable; }
    QLabel *tileLable() const { return m_tileLable; }
    // The address actually loaded; empty when the address was refused.
    QUrl loadedUrl() const;
    // Shown from load until the first full load.
    HUDView *loadingOverlay() const { return m_loadingOverlay; }

    void postUIDStr();
    void getuserInfo();
    void showProtocolWithKey(const QString &key);
    void backButtonClcik();
    void goback();

    // A script message from the page, as the web channel delivers it.
    void userContentController(const QString &name, const QJsonValue &body);
    // The largest message (name, and body as text) taken from a page.
    static constexpr qsizetype kMaxScriptMessageChars = 1024;
    // Loads finished so far (didFinishNavigation), whatever their outcome.
    int finishedLoads() const { return m_finishedLoads; }

signals:
    // The page finished a navigation and was handed the identifier (tests, tools).
    void didFinishNavigation(bool ok);
    // A script message arrived, before it is judged (tests).
    void scriptMessageArrived(const QString &name);
    // The page tried to leave the web (an address other than http or https) and was kept where it is.
    void navigationRefused(const QUrl &url);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isOnOpenedOrigin() const;
    void closeAsOpened();
    void onLoadProgress(int progress);
    void onLoadFinished(bool ok);
    void hideLoadingOverlay();
    // The page's renderer died: the page area says that the page failed.
    void showPageFailed();
    void layoutContent();
    bool isFullScreenPage() const;

    QString m_url;
    QString m_titleStr;
    QString m_origin; // the origin the screen was opened with; empty when nothing was loaded

    QWidget *m_headerView = nullptr;
    QLabel *m_titeLable = nullptr;
    QLabel *m_tileLable = nullptr;
    QWidget *m_webArea = nullptr;
    WebPageView *m_webView = nullptr;
    QWidget *m_closeButton = nullptr;
    QPointer<HUDView> m_loadingOverlay;
    QLabel *m_failedLabel = nullptr;
    bool m_firstLoadDone = false;
    int m_finishedLoads = 0;
    // Opened by another page's "terms": it opens no agreement page itself.
    bool m_openedByPage = false;
    bool m_userInfoPending = false; // an account request for closeIosPage is on its way
};
