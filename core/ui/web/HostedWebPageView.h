#pragma once

#include "core/ui/web/WebPageView.h"

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

class QLabel;
class QWindow;
class WebHostProcess;

// A page shown by the web page host process (WebHostProcess): the host's window is embedded here
// and the page's events arrive as messages. The app process never maps the web engine this way.
// When the host or the page's renderer is lost the page shows that it failed and reports a failed
// load.
class HostedWebPageView final : public QWidget, public WebPageView
{
    Q_OBJECT
public:
    HostedWebPageView(QWidget *parent, const QStringList &messageNames, const QString &handlersScript,
                      const QColor &background);
    ~HostedWebPageView() override;

    // Pages are hosted where the host's window can be embedded (xcb) and the host program is
    // there; $NOMVARA_WEB_HOST=1 or 0 decides instead (tests host pages offscreen, unembedded).
    static bool wanted();

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    QUrl url() const override { return m_url; }
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> callback) override;

    // From WebHostProcess.
    void handleHostMessage(const QJsonObject &message);
    void hostLost();
    bool hasFailed() const { return m_failed; }
    // The host's window while it is embedded here, else 0 (tests, tools).
    quint64 hostWindow() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool openInHost();
    void embed(quint64 window);
    // Puts the host's window exactly over this view, in the top-level window's coordinates.
    void placeWindow();
    void releaseWindow();
    // The page is lost (its host or its renderer died): the failed state, for good.
    void fail();
    bool isCovered() const;
    void updateCovered();
    void takePageUrl(const QJsonObject &message);

    QPointer<WebHostProcess> m_host;
    qint64 m_page = -1;
    QJsonObject m_open; // what the host is told when the page opens there
    QUrl m_url;
    QWidget *m_container = nullptr;
    QPointer<QWindow> m_foreign;
    QLabel *m_failedLabel = nullptr;
    QLabel *m_snapshot = nullptr; // the page as it was when something came over it
    bool m_coverCheckQueued = false;
    QHash<qint64, std::function<void(const QVariant &)>> m_pendingScripts;
    qint64 m_nextScript = 1;
    bool m_failed = false;
};
