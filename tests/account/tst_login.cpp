// The login pages: phone checks, the SMS countdown, what a login stores, the WeChat notification
// path and the one-tap results.
#include "account/PhoneLoginForm.h"
#include "account/SmsCountdown.h"
#include "account/loginAkeyViewController.h"
#include "account/loginPhoneViewController.h"
#include "account/loginWXViewController.h"
#include "account/meLoginMuatLoginView.h"
#include "core/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "tests/account/AccountTestEnv.h"
#include "tests/support/MockClock.h"

#include <QtTest>

using namespace AccountTest;

class TestLogin final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void phoneChecks_data();
    void phoneChecks();
    void countdownSteps();
    void codeRequestStartsTheCountdownOnlyOn200();
    void phoneLoginStoresTheAccount();
    void loginReplyWithoutUidStoresNothing_data();
    void loginReplyWithoutUidStoresNothing();
    void phoneLoginFailureShowsTheMessage();
    void wechatOnlyPageLogsInFromTheNotification();
    void wechatButtonChecks();
    void oneTapResults();
    void oneTapTokenLogsIn();
    void oneTapFallsBackToThePhonePage();
    void chooserPhoneEntryTakesOverWechat();

private:
    ViewController *m_root = nullptr;
    NavigationController *open(ViewController *page);

    FakeServices m_services;
    RecordingFeedback m_feedback;
    FakeWeChat m_wechat;
    FakeOneTap m_oneTap;
    std::unique_ptr<RecordingNavigator> m_navigator;
    std::unique_ptr<Window> m_window;
};

void TestLogin::initTestCase()
{
    QVERIFY(m_services.start());
    m_services.installEnvironment();
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(&m_feedback);
    WeChatClient::setShared(&m_wechat);
    OneTapLoginClient::setShared(&m_oneTap);
}

void TestLogin::cleanupTestCase()
{
    WeChatClient::setShared(nullptr);
    OneTapLoginClient::setShared(nullptr);
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->setFeedback(nullptr);
}

void TestLogin::init()
{
    defaults().replaceAll({{"UID", "anon-1"}});
    m_feedback.reset();
    m_wechat = FakeWeChat();
    m_oneTap.tokenRequests = 0;
    m_oneTap.cancels = 0;
    m_oneTap.result = {};
    m_services.account().clearRoutes();
    m_services.account().clearRequests();
    m_services.account().setReply("POST", "/login/phone",
                                  FakeReply::envelope(200, "ok", QJsonObject{{"uid", "u-phone"}}));
    m_services.account().setReply("POST", "/login/wechat",
                                  FakeReply::envelope(200, "ok", QJsonObject{{"uid", "u-wx"}}));
    m_services.account().setReply("POST", "/login/one", FakeReply::envelope(200, "ok", QJsonObject{{"uid", "u-one"}}));
    m_services.account().setReply("GET", "/login/captcha", FakeReply::envelope(200, "ok"));
    m_navigator = std::make_unique<RecordingNavigator>();
}

void TestLogin::cleanup()
{
    m_window.reset();
    m_oneTap.page.reset();
    QVERIFY(m_navigator->calls.isEmpty());
    m_navigator.reset();
}

NavigationController *TestLogin::open(ViewController *page)
{
    m_window = std::make_unique<Window>();
    m_root = new ViewController;
    NavigationController *nav = showInWindow(*m_window, m_root);
    nav->pushViewController(page, false);
    page->loadViewIfNeeded();
    return nav;
}

void TestLogin::phoneChecks_data()
{
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("codeError");
    QTest::addColumn<QString>("loginError");
    QTest::newRow("all fine") << true << "13800138000"
                              << "1234"
                              << ""
                              << "";
    QTest::newRow("not agreed") << false << "13800138000"
                                << "1234"
                                << ""
                                << "请阅读并同意协议";
    QTest::newRow("10 characters") << true << "1380013800"
                                   << "1234"
                                   << "请输入手机号"
                                   << "请输入手机号";
    QTest::newRow("empty phone") << true << ""
                                 << ""
                                 << "请输入手机号"
                                 << "请输入手机号";
    QTest::newRow("11 non-digits pass") << true << "abcdefghijk"
                                        << "1"
                                        << ""
                                        << "";
    QTest::newRow("no code") << true << "13800138000"
                             << ""
                             << ""
                             << "请输入验证码";
    QTest::newRow("not agreed wins") << false << ""
                                     << ""
                                     << "请输入手机号"
                                     << "请阅读并同意协议";
}

void TestLogin::phoneChecks()
{
    QFETCH(bool, agreed);
    QFETCH(QString, phone);
    QFETCH(QString, code);
    QFETCH(QString, codeError);
    QFETCH(QString, loginError);
    QCOMPARE(PhoneLoginForm::codeRequestError(phone), codeError);
    QCOMPARE(PhoneLoginForm::loginError(agreed, phone, code), loginError);

    // The page sends nothing when a check fails, and shows the check's text.
    auto *page = new loginPhoneViewController;
    open(page);
    page->phoneText->setText(phone);
    page->codeText->setText(code);
    if (!agreed)
        QTest::mouseClick(page->isSelectButton, Qt::LeftButton);
    QCOMPARE(page->isSelectButton->isSelected(), agreed);
    QTest::mouseClick(page->loginButton, Qt::LeftButton);
    if (!loginError.isEmpty()) {
        QVERIFY(toasts(m_window.get()).contains(loginError));
        QTest::qWait(0);
        QCOMPARE(countPath(m_services.account(), "/login/phone"), 0);
    } else {
        QVERIFY(m_services.account().waitForRequests(1, 3000));
    }
}

void TestLogin::countdownSteps()
{
    MockClock clock;
    ScopedClock scoped(clock);
    SmsCountdown countdown;
    QSignalSpy changed(&countdown, &SmsCountdown::changed);
    QCOMPARE(countdown.title(), QStringLiteral("获取验证码"));
    countdown.start();
    QCOMPARE(changed.last(), (QVariantList{"60s", false}));
    const QList<QPair<int, QString>> steps = {{1, "59s"}, {50, "10s"}, {51, "09s"}, {59, "01s"}};
    for (const auto &[second, title] : steps) {
        clock.advanceMs(second * 1000 - (clock.monotonicMs() - 1'000'000));
        countdown.tick();
        QCOMPARE(countdown.title(), title);
        QVERIFY(!countdown.isEnabled());
    }
    clock.advanceSeconds(1);
    countdown.tick();
    QCOMPARE(changed.last(), (QVariantList{"获取验证码", true}));
    QVERIFY(!countdown.isRunning());
    // A late timer never stretches the wait: a jump past the end ends it at once.
    countdown.start();
    clock.advanceSeconds(300);
    countdown.tick();
    QVERIFY(countdown.isEnabled());
}

void TestLogin::codeRequestStartsTheCountdownOnlyOn200()
{
    MockClock clock;
    ScopedClock scoped(clock);
    auto *page = new loginPhoneViewController;
    open(page);
    page->phoneText->setText("13800138000");
    m_services.account().setReply("GET", "/login/captcha", FakeReply::envelope(429, "发送太频繁"));
    QTest::mouseClick(page->codeButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_feedback.errors.contains("发送太频繁"), 3000);
    QVERIFY(page->codeButton->isEnabled());
    QCOMPARE(page->codeButton->title(), QStringLiteral("获取验证码"));

    m_services.account().setReply("GET", "/login/captcha", FakeReply::envelope(200, "ok"));
    QTest::mouseClick(page->codeButton, Qt::LeftButton);
    // Still enabled while the request is out; the first step disables it.
    QVERIFY(page->codeButton->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!page->codeButton->isEnabled(), 3000);
    QCOMPARE(page->codeButton->title(), QStringLiteral("60s"));
    const FakeRequest request = lastTo(m_services.account(), "/login/captcha");
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.query().value("tel"), QStringLiteral("13800138000"));
    clock.advanceSeconds(60);
    page->countdown.tick();
    QVERIFY(page->codeButton->isEnabled());
    QCOMPARE(page->codeButton->title(), QStringLiteral("获取验证码"));

    // A short number sends nothing.
    page->phoneText->setText("138");
    QTest::mouseClick(page->codeButton, Qt::LeftButton);
    QVERIFY(toasts(m_window.get()).contains("请输入手机号"));
    QCOMPARE(countPath(m_services.account(), "/login/captcha"), 2);
}

void TestLogin::phoneLoginStoresTheAccount()
{
    auto *page = new loginPhoneViewController;
    NavigationController *nav = open(page);
    page->phoneText->setText("13800138000");
    page->codeText->setText("a&b=c");
    QTest::mouseClick(page->loginButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(defaults().stringForKey("UID"), QStringLiteral("u-phone"), 3000);
    QCOMPARE(defaults().stringForKey("ISLOGIN"), QStringLiteral("1"));
    const FakeRequest request = lastTo(m_services.account(), "/login/phone");
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.form().value("tel"), QStringLiteral("13800138000"));
    QCOMPARE(request.form().value("code"), QStringLiteral("a&b=c"));
    // Without a back callback the stack returns to its root.
    QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 3000);
}

void TestLogin::loginReplyWithoutUidStoresNothing_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QJsonValue>("data");
    QTest::newRow("phone, no uid") << QByteArray("/login/phone") << QJsonValue(QJsonObject{});
    QTest::newRow("phone, empty uid") << QByteArray("/login/phone") << QJsonValue(QJsonObject{{"uid", ""}});
    QTest::newRow("phone, data not an object") << QByteArray("/login/phone") << QJsonValue("u-1");
    QTest::newRow("wechat, null uid") << QByteArray("/login/wechat") << QJsonValue(QJsonObject{{"uid", QJsonValue()}});
}

void TestLogin::loginReplyWithoutUidStoresNothing()
{
    QFETCH(QByteArray, path);
    QFETCH(QJsonValue, data);
    m_services.account().setReply("POST", path, FakeReply::envelope(200, "ok", data));
    auto *page = new loginPhoneViewController;
    int backs = 0;
    page->backBlock = [&backs](int) { ++backs; };
    NavigationController *nav = open(page);
    if (path == "/login/phone") {
        page->phoneText->setText("13800138000");
        page->codeText->setText("1234");
        QTest::mouseClick(page->loginButton, Qt::LeftButton);
    } else {
        NotificationCenter::defaultCenter().postNotificationName(KNotificationWXLOGIN_AUTHORIZED,
                                                                 QVariantMap{{"code", "c-1"}});
    }
    QVERIFY(m_services.account().waitForRequests(1, 3000));
    QTRY_VERIFY_WITH_TIMEOUT(toasts(m_window.get()).contains("登录失败，请稍后重试"), 3000);
    QCOMPARE(defaults().dictionaryRepresentation(), (StringMap{{"UID", "anon-1"}}));
    QCOMPARE(backs, 0);
    QCOMPARE(nav->count(), 2);
}

void TestLogin::phoneLoginFailureShowsTheMessage()
{
    m_services.account().setReply("POST", "/login/phone", FakeReply::envelope(400, "验证码错误"));
    auto *page = new loginPhoneViewController;
    open(page);
    page->phoneText->setText("13800138000");
    page->codeText->setText("0000");
    QTest::mouseClick(page->loginButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(toasts(m_window.get()).contains("验证码错误"), 3000);
    QVERIFY(!defaults().hasObjectForKey("ISLOGIN"));
    // What the user typed stays.
    QCOMPARE(page->phoneText->text(), QStringLiteral("13800138000"));
    QCOMPARE(page->codeText->text(), QStringLiteral("0000"));
}

void TestLogin::wechatOnlyPageLogsInFromTheNotification()
{
    auto *page = new loginWXViewController;
    NavigationController *nav = open(page);
    QVERIFY(page->selectButton->isSelected());
    NotificationCenter::defaultCenter().postNotificationName(KNotificationWXLOGIN_AUTHORIZED,
                                                             QVariantMap{{"code", "wx-code-1"}, {"state", "123"}});
    QVERIFY(m_services.account().waitForRequests(1, 3000));
    const FakeRequest request = m_services.account().lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/login/wechat"));
    QCOMPARE(request.form().value("code"), QStringLiteral("wx-code-1"));
    QTRY_VERIFY_WITH_TIMEOUT(page->popTimer.isActive(), 3000);
    QCOMPARE(defaults().stringForKey("UID"), QStringLiteral("u-wx"));
    QCOMPARE(defaults().stringForKey("ISLOGIN"), QStringLiteral("1"));
    QCOMPARE(nav->count(), 2);
    QCOMPARE(page->popTimer.interval(), 1000);
    page->backAction(); // what the timer runs
    QCOMPARE(nav->count(), 1);

    // A failed authorisation (another notification) starts nothing.
    NotificationCenter::defaultCenter().postNotificationName(KNotificationWXLOGIN_USERCANCELLED);
    QCOMPARE(m_services.account().requestCount(), 1);
}

void TestLogin::wechatButtonChecks()
{
    auto *page = new loginWXViewController;
    open(page);
    QTest::mouseClick(page->wxButton, Qt::LeftButton);
    QCOMPARE(m_wechat.requests, QStringList{"snsapi_userinfo/123"});

    m_wechat.installed = false;
    QTest::mouseClick(page->wxButton, Qt::LeftButton);
    QVERIFY(toasts(m_window.get()).contains("没有安装微信，请安装后再试"));

    QTest::mouseClick(page->selectButton, Qt::LeftButton);
    QVERIFY(!page->selectButton->isSelected());
    QTest::mouseClick(page->wxButton, Qt::LeftButton);
    QVERIFY(toasts(m_window.get()).contains("请阅读并同意协议"));
    QCOMPARE(m_wechat.requests.size(), 1);
}

void TestLogin::oneTapResults()
{
    auto *page = new loginAkeyViewController;
    NavigationController *nav = open(page);
    QCOMPARE(m_oneTap.tokenRequests, 1);
    QCOMPARE(m_oneTap.timeout, 3.0);
    QCOMPARE(m_oneTap.lastModel.value("loginBtnText").toString(), QStringLiteral("手机一键登录"));
    QVERIFY(page->progressOverlay());
    QVERIFY(page->vhb_prefersNavigationBarHidden());

    for (const char *code : {"700001", "700002", "700003", "700004"})
        m_oneTap.play({{"resultCode", code}});
    QVERIFY(page->progressOverlay());
    QCOMPARE(nav->count(), 2);

    m_oneTap.play({{"resultCode", "600001"}});
    QVERIFY(!page->progressOverlay());
    QCOMPARE(nav->count(), 2);

    m_oneTap.play({{"resultCode", "700000"}});
    QCOMPARE(nav->count(), 1);
    QCOMPARE(m_services.account().requestCount(), 0);
}

void TestLogin::oneTapTokenLogsIn()
{
    auto *page = new loginAkeyViewController;
    NavigationController *nav = open(page);
    m_oneTap.play({{"resultCode", "600001"}});
    m_oneTap.play({{"resultCode", "600000"}, {"token", "tok+/="}});
    QCOMPARE(m_oneTap.cancels, 1);
    QVERIFY(m_services.account().waitForRequests(1, 3000));
    QCOMPARE(m_services.account().lastRequest().path, QByteArray("/login/one"));
    QCOMPARE(m_services.account().lastRequest().form().value("token"), QStringLiteral("tok+/="));
    QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 3000);
    QCOMPARE(defaults().stringForKey("UID"), QStringLiteral("u-one"));
    QCOMPARE(defaults().stringForKey("ISLOGIN"), QStringLiteral("1"));
}

void TestLogin::oneTapFallsBackToThePhonePage()
{
    auto *page = new loginAkeyViewController;
    NavigationController *nav = open(page);
    m_oneTap.play({{"resultCode", "600011"}});
    QVERIFY(!page->progressOverlay());
    auto *phone = qobject_cast<loginPhoneViewController *>(m_window->topViewController());
    QVERIFY(phone);
    QVERIFY(phone->vhb_prefersNavigationBarHidden());

    // A WeChat authorisation now reaches both pages; each asks with the same code.
    NotificationCenter::defaultCenter().postNotificationName(KNotificationWXLOGIN_AUTHORIZED,
                                                             QVariantMap{{"code", "same"}});
    QVERIFY(m_services.account().waitForRequests(2, 3000));
    for (const FakeRequest &r : m_services.account().requests()) {
        QCOMPARE(r.path, QByteArray("/login/wechat"));
        QCOMPARE(r.form().value("code"), QStringLiteral("same"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 3000);
    QCOMPARE(defaults().stringForKey("UID"), QStringLiteral("u-wx"));
}

void TestLogin::chooserPhoneEntryTakesOverWechat()
{
    auto *page = new loginAkeyViewController;
    NavigationController *nav = open(page);
    auto *chooser = m_oneTap.page->findChild<meLoginMuatLoginView *>();
    QVERIFY(chooser);
    QCOMPARE(chooser->geometry(), QRect(0, 380 + 65, 375, 100));

    QTest::mouseClick(chooser->wechatButton, Qt::LeftButton);
    QCOMPARE(m_wechat.requests, QStringList{"snsapi_userinfo/123"});

    QTest::mouseClick(chooser->phoneButton, Qt::LeftButton);
    QPointer<loginPhoneViewController> overlay = page->phoneOverlay();
    QVERIFY(overlay);
    QCOMPARE(overlay->parentWidget(), m_window.get());
    QVERIFY(!page->isObservingWechat());

    // Only the overlay answers WeChat now; its login removes it and leaves the one-tap page.
    NotificationCenter::defaultCenter().postNotificationName(KNotificationWXLOGIN_AUTHORIZED,
                                                             QVariantMap{{"code", "only-one"}});
    QVERIFY(m_services.account().waitForRequests(1, 3000));
    QTRY_VERIFY_WITH_TIMEOUT(!overlay, 3000);
    QCOMPARE(m_services.account().requestCount(), 1);
    QCOMPARE(nav->count(), 2);

    // A phone login through a new overlay closes the carrier page and pops the one-tap page.
    QTest::mouseClick(chooser->phoneButton, Qt::LeftButton);
    overlay = page->phoneOverlay();
    QVERIFY(overlay);
    overlay->phoneText->setText("13800138000");
    overlay->codeText->setText("1234");
    QTest::mouseClick(overlay->loginButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!overlay, 3000);
    QCOMPARE(defaults().stringForKey("UID"), QStringLiteral("u-phone"));
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
