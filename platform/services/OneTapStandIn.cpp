/*
 * Plays one-tap login results from a JSON script that is read once, at construction. A token
 * request stores its completion, optionally builds a page over the presenting window, and starts a
 * timer per scripted result. Timers and page buttons all report through that stored completion, so
 * one request can produce several results.
 */
#include "platform/services/OneTapStandIn.h"

#include "platform/ui/Images.h"
#include "platform/ui/Theme.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
// An unset path, an unopened file or invalid JSON gives an empty object, which getLoginToken
// answers as unavailable.
QJsonObject scriptFromEnvironment()
{
    const QString path = qEnvironmentVariable("NOMVARA_ONETAP_SCRIPT");
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.read(1 << 20)).object();
}
} // namespace

OneTapStandIn::OneTapStandIn() : m_script(scriptFromEnvironment()) {}

OneTapStandIn::OneTapStandIn(const QJsonObject &script) : m_script(script) {}

// The secret is kept but not checked; success is reported on a later turn of the event loop.
void OneTapStandIn::setAuthSDKInfo(const QString &secret, Result completion)
{
    m_secret = secret;
    if (completion)
        QTimer::singleShot(0, this, [completion] { completion({{QStringLiteral("resultCode"), "600000"}}); });
}

void OneTapStandIn::getLoginToken(double, QWidget *presenting, const QVariantMap &model,
                                  std::function<void(QWidget *)> customViews,
                                  std::function<void(const OneTapPageLayout &)> layout, Result completion)
{
    ++m_tokenRequests;
    m_model = model;
    m_completion = std::move(completion);
    if (m_script.isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            if (m_completion)
                m_completion({{QStringLiteral("resultCode"), QString::fromLatin1(kUnavailable)},
                              {QStringLiteral("msg"), QStringLiteral("本机号码认证不可用")}});
        });
        return;
    }
    // The page is built before the timers start, so a result with afterMs 0 still arrives after it
    // exists.
    if (m_script.value(QStringLiteral("page")).toBool())
        showPage(presenting, std::move(customViews), std::move(layout));
    const QJsonArray results = m_script.value(QStringLiteral("results")).toArray();
    for (const QJsonValue &value : results) {
        const QVariantMap result = value.toObject().toVariantMap();
        // Delays count from the request, not from the previous result: entries with 0 and 800 fire
        // 800 ms apart. A missing or negative delay becomes 0.
        QTimer::singleShot(qMax(0, value.toObject().value(QStringLiteral("afterMs")).toInt()), this, [this, result] {
            QVariantMap r = result;
            // The delay is script data, so it is removed before the caller sees the result.
            r.remove(QStringLiteral("afterMs"));
            if (m_completion)
                m_completion(r);
        });
    }
}

// Without a presenting widget no page appears, though scripted results still play. The geometry is
// computed once from the window's size at this moment.
void OneTapStandIn::showPage(QWidget *presenting, std::function<void(QWidget *)> customViews,
                             std::function<void(const OneTapPageLayout &)> layout)
{
    QWidget *window = presenting ? presenting->window() : nullptr;
    if (!window)
        return;
    auto *page = new QWidget(window);
    page->setAccessibleName(QStringLiteral("本机号码一键登录"));
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, Qt::white);
    page->setPalette(pal);
    page->setGeometry(window->rect());
    const int w = page->width();

    auto *close = new QPushButton(QStringLiteral("×"), page);
    close->setAccessibleName(QStringLiteral("关闭"));
    close->setFlat(true);
    close->setGeometry(8, 24, 40, 40);
    auto *number = new QLabel(QStringLiteral("138****8888"), page);
    number->setAlignment(Qt::AlignCenter);
    number->setStyleSheet(
        QStringLiteral("color:%1; font-size:24px; font-weight:bold;").arg(Theme::hex(Theme::Colour::TextPrimary)));
    number->setGeometry(0, 220, w, 36);
    auto *login =
        new QPushButton(m_model.value(QStringLiteral("loginText"), QStringLiteral("手机一键登录")).toString(), page);
    login->setStyleSheet(QStringLiteral("QPushButton{color:white; background:%1; border:none; border-radius:30px;"
                                        " font-size:20px;}")
                             .arg(Theme::hex(Theme::Colour::Brand)));
    // Centres the button: in a window 375 wide, x is (375 - 275) / 2 = 50.
    const QRect loginFrame((w - 275) / 2, 320, 275, 60);
    login->setGeometry(loginFrame);
    // Set before the callbacks below run, so loginPage() already returns the page inside them. The
    // guarded pointer turns null when the page is destroyed.
    m_page = page;

    const QString token = m_script.value(QStringLiteral("token")).toString(QStringLiteral("stand-in-token"));
    // Reporting a token leaves the page open; cancelLoginVC is what takes it down from the
    // caller's side.
    connect(login, &QPushButton::clicked, this, [this, token] {
        if (m_completion)
            m_completion({{QStringLiteral("resultCode"), "600000"}, {QStringLiteral("token"), token}});
    });
    connect(close, &QPushButton::clicked, this, [this] {
        // The close button is a child of the page and is still emitting its signal, so deletion
        // has to wait for the event loop.
        if (m_page)
            m_page->deleteLater();
        if (m_completion)
            m_completion({{QStringLiteral("resultCode"), "700000"}});
    });
    // The app's mark, as the carrier page draws the logo its caller names.
    QRect logoFrame = m_model.value(QStringLiteral("logoFrame")).toRect();
    // A missing frame reads as an invalid rectangle and is replaced by an 80 by 80 one; at width
    // 375 its x is 147. The frame is reported to the layout callback even when no logo is named.
    if (!logoFrame.isValid())
        logoFrame = QRect((w - 80) / 2, 60, 80, 80);
    const QString logoName = m_model.value(QStringLiteral("logoImage")).toString();
    if (!logoName.isEmpty()) {
        auto *logo = new QLabel(page);
        logo->setObjectName(QStringLiteral("oneTapLogo"));
        logo->setPixmap(Images::pixmap(logoName, logoFrame.size(), page->devicePixelRatioF() > 1 ? 3 : 2));
        logo->setAlignment(Qt::AlignCenter);
        logo->setGeometry(logoFrame);
    }
    // The caller's views are added before the layout callback, so they exist when it positions
    // them, and before show(), so they appear together with the page.
    if (customViews)
        customViews(page);
    if (layout)
        layout({page->size(), logoFrame, loginFrame});
    page->show();
    page->raise();
}

// The completion is posted even when no page is open, and the token request's own completion gets
// no result from here.
void OneTapStandIn::cancelLoginVC(bool, std::function<void()> completion)
{
    if (m_page)
        m_page->deleteLater();
    if (completion)
        QTimer::singleShot(0, this, std::move(completion));
}
