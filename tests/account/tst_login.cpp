// The login pages: phone checks, the SMS countdown, what a login stores, the WeChat notification
// path and the one-tap results.
#include "account/AccountApi.h"
#include "account/PhoneLoginForm.h"
#include "account/SmsCountdown.h"
#include "account/loginAkeyViewController.h"
#include "account/loginPhoneViewController.h"
#include "account/loginWXViewController.h"
#include "account/meLoginMuatLoginView.h"
#include "core/NotificationCenter.h"
#include "platform/services/OneTapStandIn.h"
#include "platform/ui/NavigationController.h"
#include "tests/account/AccountTestEnv.h"
#include "tests/support/NetworkIdle.h"
#include "tests/support/Taps.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace AccountTest;

// Lets a FakeReply travel in a QVariant, which the test tables need for their reply columns.
Q_DECLARE_METATYPE(FakeReply)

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
    void phoneLoginFailureShowsTheMessage_data();
    void phoneLoginFailureShowsTheMessage();
    void wechatOnlyPageLogsInFromTheNotification();
    void wechatButtonChecks();
    void oneTapResults();
    void oneTapTokenLogsIn();
    void oneTapFallsBackToThePhonePage();
    void oneTapRefusalSaysWhyAndGoesBack_data();
    void oneTapRefusalSaysWhyAndGoesBack();
    void oneTapPageShowsTheAppsNameAndMark();
    void phoneFieldTakesNumbersAsPeopleTypeThem();
    void phoneLoginSendsTheTypedNumberAsDigits();
    void chooserPhoneEntryTakesOverWechat();
    void chooserPhoneOverlayWechatLoginEndsOnTheStart();
    void wechatAnswerMustCarryTheRequestState_data();
    void wechatAnswerMustCarryTheRequestState();
    void answerForAClosedPageIsKeptButNotCalledBack_data();
    void answerForAClosedPageIsKeptButNotCalledBack();

private:
    // The state of the last authorisation request the messenger was asked for.
    QString lastState() const
    {
        // The fake keeps each request as scope, slash, state, so "snsapi_userinfo/abc" gives
        // "abc". With no request yet the state is empty.
        return m_wechat.requests.isEmpty() ? QString() : m_wechat.requests.last().section('/', 1);
    }
    static void authorize(const QString &code, const QString &state)
    {
        // Posts the notification the login pages listen for, so a test can answer with any code
        // and state without a real WeChat client.
        NotificationCenter::defaultCenter().postNotificationName(KNotificationWXLOGIN_AUTHORIZED,
                                                                 QVariantMap{{"code", code}, {"state", state}});
    }

    // The plain page under the login page, set by open(). Tests compare the top of the stack with
    // it to see that the user is back where the login started.
    ViewController *m_root = nullptr;
    NavigationController *open(ViewController *page);

    ScreenTestEnv env;
    FakeWeChat m_wechat;
    FakeOneTap m_oneTap;
};

void TestLogin::initTestCase()
{
    QVERIFY(env.start());
    // Both shared clients point at members of this object for the whole run, so cleanupTestCase()
    // has to unset them before the members go.
    WeChatClient::setShared(&m_wechat);
    OneTapLoginClient::setShared(&m_oneTap);
}

void TestLogin::cleanupTestCase()
{
    WeChatClient::setShared(nullptr);
    OneTapLoginClient::setShared(nullptr);
    env.stop();
}

void TestLogin::init()
{
    // The store holds this one key before each test, so a changed UID or a new ISLOGIN can only
    // come from the login under test.
    defaults().replaceAll({{"UID", "anon-1"}});
    env.feedback.reset();
    // Assigning a new fake forgets old requests and undoes installed = false from
    // wechatButtonChecks(). The object stays the same one, so the shared pointer set in
    // initTestCase() still holds.
    m_wechat = FakeWeChat();
    m_oneTap.tokenRequests = 0;
    m_oneTap.cancels = 0;
    m_oneTap.result = {};
    // Tests replace replies with their own, so the routes are set up afresh each time. Every login
    // path answers with a different uid, and the stored UID then tells which path was used.
    env.account().clearRoutes();
    env.account().clearRequests();
    env.account().setReply("POST", "/login/phone", FakeReply::envelope(200, "ok", QJsonObject{{"uid", "u-phone"}}));
    env.account().setReply("POST", "/login/wechat", FakeReply::envelope(200, "ok", QJsonObject{{"uid", "u-wx"}}));
    env.account().setReply("POST", "/login/one", FakeReply::envelope(200, "ok", QJsonObject{{"uid", "u-one"}}));
    env.account().setReply("GET", "/login/captcha", FakeReply::envelope(200, "ok"));
    env.recordNavigation();
}

void TestLogin::cleanup()
{
    env.window.reset();
    m_oneTap.page.reset();
    // Runs after every test: no login route may ask the app's navigator to go anywhere. The pages
    // leave by the stack, the overlay or the window alone.
    QVERIFY(env.navigator->calls.isEmpty());
    env.navigator.reset();
}

// The root is at index 0 and the page at index 1, so a count of 2 means the login page is still
// open and 1 means it was popped.
NavigationController *TestLogin::open(ViewController *page)
{
    m_root = new ViewController;
    NavigationController *nav = showInWindow(env.freshWindow(), m_root);
    nav->pushViewController(page, false);
    // Tests touch the page's fields and buttons straight after this call, so the view is loaded
    // here.
    page->loadViewIfNeeded();
    return nav;
}

void TestLogin::phoneChecks_data()
{
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("code");
    // The text expected from the code button and, in the next column, from the login button. An
    // empty text means the check passes.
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
    // A number is digits only: anything else is refused before it is sent.
    const QString digitsOnly = QStringLiteral("手机号只能填写数字");
    // Eleven letters, as many characters as a full number has, so a check of length alone would
    // let them through.
    QTest::newRow("letters") << true << "abcdefghijk"
                             << "1" << digitsOnly << digitsOnly;
    // Ten digits and a NUL make eleven characters. The NUL is added as a QChar to a QString, so it
    // stays part of the text and does not end it.
    QTest::newRow("NUL") << true << QString(QStringLiteral("1380013800") + QChar(0)) << "1" << digitsOnly << digitsOnly;
    // The emoji follows a complete number and takes two UTF-16 units. The extra characters must be
    // refused, not cut off.
    QTest::newRow("emoji") << true << QStringLiteral("13800138000\U0001F600") << "1" << digitsOnly << digitsOnly;
    // The mark before the number is invisible on screen, yet it is still a character that is not a
    // digit.
    QTest::newRow("direction mark") << true << QStringLiteral("\u200E13800138000") << "1" << digitsOnly << digitsOnly;
    // Unicode counts these as decimal digits and QChar::isDigit() accepts them, so the check has
    // to look for 0 to 9 itself.
    QTest::newRow("full-width digits") << true << QStringLiteral("１３８００１３８０００") << "1" << digitsOnly
                                       << digitsOnly;
    // People group a number with spaces and dashes: those are dropped before the checks.
    QTest::newRow("spaces") << true << "138 0013 8000"
                            << "1"
                            << ""
                            << "";
    QTest::newRow("dashes") << true << "138-0013-8000"
                            << "1"
                            << ""
                            << "";
    // Twelve characters are typed but only 3 + 4 + 3 = 10 digits remain once the spaces are
    // dropped, so the length has to be checked after the dropping.
    QTest::newRow("grouped, one digit short") << true << "138 0013 800"
                                              << "1"
                                              << "请输入手机号"
                                              << "请输入手机号";
    // Without the spaces this is "138abcd8000", eleven characters, so the length is right and only
    // the digit check refuses it.
    QTest::newRow("letters between groups") << true << "138 abcd 8000"
                                            << "1" << digitsOnly << digitsOnly;
    // Asking for a code needs only the phone number, so the missing code is an error for the login
    // alone.
    QTest::newRow("no code") << true << "13800138000"
                             << ""
                             << ""
                             << "请输入验证码";
    // Everything is wrong here, and the login names the agreement first. The code request takes no
    // agreement at all, so it complains about the phone.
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
    // The two checks are tried on their own first, then the same inputs go through the page, which
    // must show the same texts.
    QCOMPARE(PhoneLoginForm::codeRequestError(phone), codeError);
    QCOMPARE(PhoneLoginForm::loginError(agreed, phone, code), loginError);

    // A login that passes the checks is refused, so the page stays for the checks below.
    env.account().setReply("POST", "/login/phone", FakeReply::envelope(400, "验证码错误"));
    // The page sends nothing when a check fails, and shows the check's text.
    auto *page = new loginPhoneViewController;
    open(page);
    page->phoneText->setText(phone);
    page->codeText->setText(code);
    // The agreement is selected when the page opens, so one tap turns it off. The next check fails
    // if that starting state changes.
    if (!agreed)
        QTest::mouseClick(page->isSelectButton, Qt::LeftButton);
    QCOMPARE(page->isSelectButton->isSelected(), agreed);
    QTest::mouseClick(page->loginButton, Qt::LeftButton);
    if (!loginError.isEmpty()) {
        QVERIFY(toastTexts(env.window.get()).contains(loginError));
        // Waits for requests to settle first, so a count of 0 means that nothing was sent and not
        // that it is still on its way.
        QVERIFY(waitForRequestsSettled());
        QCOMPARE(env.account().count("/login/phone"), 0);
    } else {
        QVERIFY(env.account().waitForRequests(1, 3000));
    }
    if (!codeError.isEmpty()) {
        // Only rows with an expected error press the code button. After a refused check the
        // captcha route must not have been called.
        QTest::mouseClick(page->codeButton, Qt::LeftButton);
        QVERIFY(toastTexts(env.window.get()).contains(codeError));
        QVERIFY(waitForRequestsSettled());
        QCOMPARE(env.account().count("/login/captcha"), 0);
    }
    // What the user typed stays as it was.
    QCOMPARE(page->phoneText->text(), phone);
}

void TestLogin::countdownSteps()
{
    MockClock &clock = env.clock;
    const qint64 start = clock.monotonicMs();
    SmsCountdown countdown;
    QSignalSpy changed(&countdown, &SmsCountdown::changed);
    QCOMPARE(countdown.title(), QStringLiteral("获取验证码"));
    countdown.start();
    // The signal carries the button's title and whether the button is enabled, so the first step
    // shows 60s and disables it at once.
    QCOMPARE(changed.last(), (QVariantList{"60s", false}));
    // Seconds since the start and the title due then: 60 - 50 gives 10s, and below ten the number
    // keeps two places, as in 09s.
    const QList<QPair<int, QString>> steps = {{1, "59s"}, {50, "10s"}, {51, "09s"}, {59, "01s"}};
    for (const auto &[second, title] : steps) {
        // Moves the clock to a second counted from the start, not from the last step. For the
        // second row 1,000 ms have passed, so it adds 50,000 - 1,000 = 49,000 ms.
        clock.advanceMs(second * 1000 - (clock.monotonicMs() - start));
        // The test ticks by hand. Four ticks take the title from 60s to 01s, so it has to come
        // from the time that has passed and not from the number of ticks.
        countdown.tick();
        QCOMPARE(countdown.title(), title);
        QVERIFY(!countdown.isEnabled());
    }
    // The last step was second 59, so this is second 60: the first title returns, the button is
    // enabled and the countdown stops.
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
    MockClock &clock = env.clock;
    auto *page = new loginPhoneViewController;
    open(page);
    page->phoneText->setText("13800138000");
    // Here 429 is the code inside the reply's envelope. Its message must reach the user, and the
    // button must stay ready for another try.
    env.account().setReply("GET", "/login/captcha", FakeReply::envelope(429, "发送太频繁"));
    QTest::mouseClick(page->codeButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(env.feedback.errors.contains("发送太频繁"), 3000);
    QVERIFY(page->codeButton->isEnabled());
    QCOMPARE(page->codeButton->title(), QStringLiteral("获取验证码"));

    env.account().setReply("GET", "/login/captcha", FakeReply::envelope(200, "ok"));
    QTest::mouseClick(page->codeButton, Qt::LeftButton);
    // Still enabled while the request is out; the first step disables it.
    QVERIFY(page->codeButton->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!page->codeButton->isEnabled(), 3000);
    QCOMPARE(page->codeButton->title(), QStringLiteral("60s"));
    // The number goes in the query of a GET, under the name tel.
    const FakeRequest request = env.account().lastTo("/login/captcha");
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.query().value("tel"), QStringLiteral("13800138000"));
    // The full 60 seconds pass on the mock clock and one tick by hand ends the wait, so the test
    // does not have to wait a minute.
    clock.advanceSeconds(60);
    page->countdown.tick();
    QVERIFY(page->codeButton->isEnabled());
    QCOMPARE(page->codeButton->title(), QStringLiteral("获取验证码"));

    // A short number sends nothing.
    page->phoneText->setText("138");
    QTest::mouseClick(page->codeButton, Qt::LeftButton);
    QVERIFY(toastTexts(env.window.get()).contains("请输入手机号"));
    // The two requests are the refused one and the accepted one. The short number added none.
    QCOMPARE(env.account().count("/login/captcha"), 2);
}

void TestLogin::phoneLoginStoresTheAccount()
{
    auto *page = new loginPhoneViewController;
    NavigationController *nav = open(page);
    page->phoneText->setText("13800138000");
    // The & and = would split a form body that is not encoded into code=a and b=c. The check on
    // the received form shows that the code arrives whole.
    page->codeText->setText("a&b=c");
    QTest::mouseClick(page->loginButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(defaults().stringForKey("UID"), QStringLiteral("u-phone"), 3000);
    QCOMPARE(defaults().stringForKey("ISLOGIN"), QStringLiteral("1"));
    const FakeRequest request = env.account().lastTo("/login/phone");
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.form().value("tel"), QStringLiteral("13800138000"));
    QCOMPARE(request.form().value("code"), QStringLiteral("a&b=c"));
    // Without a back callback the stack returns to its root.
    QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 3000);
}

void TestLogin::loginReplyWithoutUidStoresNothing_data()
{
    // Each row answers with code 200 but without a usable uid. The page must treat that as a
    // failed login, whichever path it came by.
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
    env.account().setReply("POST", path, FakeReply::envelope(200, "ok", data));
    auto *page = new loginPhoneViewController;
    int backs = 0;
    // A successful login would run this callback, so the count has to stay at 0.
    page->backBlock = [&backs](int) { ++backs; };
    NavigationController *nav = open(page);
    if (path == "/login/phone") {
        page->phoneText->setText("13800138000");
        page->codeText->setText("1234");
        QTest::mouseClick(page->loginButton, Qt::LeftButton);
    } else {
        QTest::mouseClick(page->weixinButton, Qt::LeftButton);
        // The state can be read only after the tap, because the tap is what makes the request.
        authorize("c-1", lastState());
    }
    QVERIFY(env.account().waitForRequests(1, 3000));
    QTRY_VERIFY_WITH_TIMEOUT(toastTexts(env.window.get()).contains("登录失败，请稍后重试"), 3000);
    // Compares the whole store and not just the UID, so a stray ISLOGIN or any other new key would
    // fail the test too.
    QCOMPARE(defaults().dictionaryRepresentation(), (StringMap{{"UID", "anon-1"}}));
    QCOMPARE(backs, 0);
    QCOMPARE(nav->count(), 2);
}

void TestLogin::phoneLoginFailureShowsTheMessage_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("why");
    // A refusal shows the service's own message, while the 502 page in the next row is no valid
    // reply and gives the app's network text.
    QTest::newRow("refused") << FakeReply::envelope(400, "验证码错误") << "验证码错误";
    QTest::newRow("transport failure") << FakeReply::raw("<html>bad gateway</html>", "text/html", 502)
                                       << "网络连接失败，请检查网络后重试";
}

void TestLogin::phoneLoginFailureShowsTheMessage()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, why);
    env.account().setReply("POST", "/login/phone", reply);
    auto *page = new loginPhoneViewController;
    open(page);
    page->phoneText->setText("13800138000");
    page->codeText->setText("0000");
    QTest::mouseClick(page->loginButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(toastTexts(env.window.get()).contains(why), 3000);
    // The key must be absent, not merely empty or 0, after a failed login.
    QVERIFY(!defaults().hasObjectForKey("ISLOGIN"));
    // What the user typed stays.
    QCOMPARE(page->phoneText->text(), QStringLiteral("13800138000"));
    QCOMPARE(page->codeText->text(), QStringLiteral("0000"));
}

void TestLogin::wechatOnlyPageLogsInFromTheNotification()
{
    auto *page = new loginWXViewController;
    NavigationController *nav = open(page);
    // The agreement is already selected, so the WeChat button works without another tap.
    QVERIFY(page->selectButton->isSelected());
    QTest::mouseClick(page->wxButton, Qt::LeftButton);
    authorize("wx-code-1", lastState());
    QVERIFY(env.account().waitForRequests(1, 3000));
    const FakeRequest request = env.account().lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/login/wechat"));
    QCOMPARE(request.form().value("code"), QStringLiteral("wx-code-1"));
    // A stored login starts a one-second timer, and the page stays until it fires. That is why the
    // count is still 2 after the account has been saved.
    QTRY_VERIFY_WITH_TIMEOUT(page->popTimer.isActive(), 3000);
    QCOMPARE(defaults().stringForKey("UID"), QStringLiteral("u-wx"));
    QCOMPARE(defaults().stringForKey("ISLOGIN"), QStringLiteral("1"));
    QCOMPARE(nav->count(), 2);
    QCOMPARE(page->popTimer.interval(), 1000);
    // Calling the timer's action directly pops the page without waiting out the second.
    page->backAction(); // what the timer runs
    QCOMPARE(nav->count(), 1);

    // A failed authorisation (another notification) starts nothing.
    NotificationCenter::defaultCenter().postNotificationName(KNotificationWXLOGIN_USERCANCELLED);
    // The one request is the login above; the cancelled notification added none.
    QCOMPARE(env.account().requestCount(), 1);
}

void TestLogin::wechatButtonChecks()
{
    auto *page = new loginWXViewController;
    open(page);
    QTest::mouseClick(page->wxButton, Qt::LeftButton);
    QCOMPARE(m_wechat.requests.size(), 1);
    // Each recorded request starts with the scope and a slash, the form lastState() relies on to
    // cut out the state.
    QVERIFY(m_wechat.requests[0].startsWith("snsapi_userinfo/"));

    // From here the fake reports WeChat as missing, so a tap shows the install hint and makes no
    // request.
    m_wechat.installed = false;
    QTest::mouseClick(page->wxButton, Qt::LeftButton);
    QVERIFY(toastTexts(env.window.get()).contains("没有安装微信，请安装后再试"));

    QTest::mouseClick(page->selectButton, Qt::LeftButton);
    QVERIFY(!page->selectButton->isSelected());
    QTest::mouseClick(page->wxButton, Qt::LeftButton);
    // WeChat is still missing at this point, yet the agreement text appears, so the agreement has
    // to be checked before the app looks for WeChat.
    QVERIFY(toastTexts(env.window.get()).contains("请阅读并同意协议"));
    QCOMPARE(m_wechat.requests.size(), 1);
}

void TestLogin::oneTapResults()
{
    auto *page = new loginAkeyViewController;
    NavigationController *nav = open(page);
    // Opening the page asks for a token at once, without a tap, and the progress overlay covers
    // the wait.
    QCOMPARE(m_oneTap.tokenRequests, 1);
    QCOMPARE(m_oneTap.timeout, 3.0);
    QCOMPARE(m_oneTap.lastModel.value("loginBtnText").toString(), QStringLiteral("手机一键登录"));
    QVERIFY(page->progressOverlay());
    QVERIFY(page->vhb_prefersNavigationBarHidden());

    // These four results must change nothing: the overlay stays up and the page stays on the
    // stack.
    for (const char *code : {"700001", "700002", "700003", "700004"})
        m_oneTap.play({{"resultCode", code}});
    QVERIFY(page->progressOverlay());
    QCOMPARE(nav->count(), 2);

    // This result takes the progress overlay down but leaves the page open.
    m_oneTap.play({{"resultCode", "600001"}});
    QVERIFY(!page->progressOverlay());
    QCOMPARE(nav->count(), 2);

    // This one closes the one-tap page without asking the account service for anything.
    m_oneTap.play({{"resultCode", "700000"}});
    QCOMPARE(nav->count(), 1);
    QCOMPARE(env.account().requestCount(), 0);
}

void TestLogin::oneTapTokenLogsIn()
{
    auto *page = new loginAkeyViewController;
    NavigationController *nav = open(page);
    m_oneTap.play({{"resultCode", "600001"}});
    // The token holds +, / and =, which have a meaning in form data. An unencoded + would arrive
    // as a space, so the exact comparison below also checks the encoding.
    m_oneTap.play({{"resultCode", "600000"}, {"token", "tok+/="}});
    // The carrier page is closed as soon as the token arrives, before the service has answered the
    // login.
    QCOMPARE(m_oneTap.cancels, 1);
    QVERIFY(env.account().waitForRequests(1, 3000));
    QCOMPARE(env.account().lastRequest().path, QByteArray("/login/one"));
    QCOMPARE(env.account().lastRequest().form().value("token"), QStringLiteral("tok+/="));
    QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 3000);
    QCOMPARE(defaults().stringForKey("UID"), QStringLiteral("u-one"));
    QCOMPARE(defaults().stringForKey("ISLOGIN"), QStringLiteral("1"));
}

void TestLogin::oneTapFallsBackToThePhonePage()
{
    auto *page = new loginAkeyViewController;
    NavigationController *nav = open(page);
    // This result brings up the phone page in place of the one-tap login, and the progress overlay
    // must be gone by then.
    m_oneTap.play({{"resultCode", "600011"}});
    QVERIFY(!page->progressOverlay());
    auto *phone = qobject_cast<loginPhoneViewController *>(env.window->topViewController());
    QVERIFY(phone);
    QVERIFY(phone->vhb_prefersNavigationBarHidden());

    // A WeChat login from the phone page: only the page that asked logs in, and the user is back
    // where the login started, with neither login page left on top.
    QTest::mouseClick(phone->weixinButton, Qt::LeftButton);
    authorize("same", lastState());
    QVERIFY(env.account().waitForRequests(1, 3000));
    QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 3000);
    // Two things have to happen, in either order: the one-tap page leaves the stack and the phone
    // page is no longer on top.
    QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<loginPhoneViewController *>(env.window->topViewController()), 3000);
    QCOMPARE(nav->topViewController(), m_root);
    // Both login pages exist when the answer comes. A second request would mean that the one-tap
    // page had taken it as well.
    QCOMPARE(env.account().requestCount(), 1);
    QCOMPARE(env.account().lastRequest().form().value("code"), QStringLiteral("same"));
    QCOMPARE(defaults().stringForKey("UID"), QStringLiteral("u-wx"));
}

void TestLogin::oneTapRefusalSaysWhyAndGoesBack_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("why");
    // True when the failure leads to the phone page, false when it leads straight back to the page
    // the login started from.
    QTest::addColumn<bool>("phonePage");
    QTest::newRow("refused with a message")
        << "tok" << FakeReply::envelope(400, "token已失效") << "token已失效" << false;
    QTest::newRow("refused without a message")
        << "tok" << FakeReply::envelope(500, "") << "登录失败，请稍后重试" << false;
    QTest::newRow("transport failure") << "tok" << FakeReply::raw("<html>bad gateway</html>", "text/html", 502)
                                       << "网络连接失败，请检查网络后重试" << false;
    QTest::newRow("accepted without uid")
        << "tok" << FakeReply::envelope(200, "ok", QJsonObject{}) << "登录失败，请稍后重试" << false;
    // The service would accept this login, so the check for zero requests shows that an empty
    // token is caught before anything is sent.
    QTest::newRow("no token") << "" << FakeReply::envelope(200, "ok", QJsonObject{{"uid", "u-one"}})
                              << "一键登录失败，请使用其他方式登录" << true;
}

void TestLogin::oneTapRefusalSaysWhyAndGoesBack()
{
    QFETCH(QString, token);
    QFETCH(FakeReply, reply);
    QFETCH(QString, why);
    QFETCH(bool, phonePage);
    env.account().setReply("POST", "/login/one", reply);
    // A QPointer turns null when the page is destroyed, which the end of the test waits for.
    QPointer<loginAkeyViewController> page = new loginAkeyViewController;
    NavigationController *nav = open(page);
    m_oneTap.play({{"resultCode", "600000"}, {"token", token}});
    QCOMPARE(m_oneTap.cancels, 1);
    // The carrier page has closed: the user is told why and is not left on the blank one-tap page.
    QTRY_VERIFY_WITH_TIMEOUT(toastTexts(env.window.get()).contains(why), 3000);
    // The text must be there exactly once. A count of 2 would mean that two places report the same
    // failure.
    QCOMPARE(toastTexts(env.window.get()).count(why), 1);
    if (phonePage) {
        QTRY_VERIFY(qobject_cast<loginPhoneViewController *>(env.window->topViewController()));
        QVERIFY(!page->progressOverlay());
        QCOMPARE(env.account().requestCount(), 0);
        // Back from the phone page leads to where the login started.
        auto *phone = qobject_cast<loginPhoneViewController *>(env.window->topViewController());
        tapThroughWindow(phone->backButton);
        // One tap on back must also take away the blank one-tap page beneath, which brings the
        // count from 2 to 1.
        QTRY_COMPARE(nav->count(), 1);
        QTRY_VERIFY(!qobject_cast<loginPhoneViewController *>(env.window->topViewController()));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 3000);
        QCOMPARE(env.account().requestCount(), 1);
    }
    // Ends a running pop animation at once, so the checks below see the final stack and the popped
    // page can be destroyed.
    nav->finishTransition();
    QCOMPARE(nav->topViewController(), m_root);
    // The window gives the stack itself as its top, so no login page is left above it.
    QCOMPARE(env.window->topViewController(), nav);
    QTRY_VERIFY(page.isNull());
    QVERIFY(!defaults().hasObjectForKey("ISLOGIN"));
}

void TestLogin::chooserPhoneEntryTakesOverWechat()
{
    auto *page = new loginAkeyViewController;
    NavigationController *nav = open(page);
    // The one-tap page puts its chooser into the carrier page, so it is looked up there and not in
    // the app's window.
    auto *chooser = m_oneTap.page->findChild<meLoginMuatLoginView *>();
    QVERIFY(chooser);
    // The chooser starts at y = 380 + 65 = 445 and is 375 wide and 100 high.
    QCOMPARE(chooser->geometry(), QRect(0, 380 + 65, 375, 100));

    QTest::mouseClick(chooser->wechatButton, Qt::LeftButton);
    QCOMPARE(m_wechat.requests.size(), 1);
    // Kept before the overlay opens, so that the answer posted later carries a state that was
    // valid when it was asked for.
    const QString chooserState = lastState();

    QTest::mouseClick(chooser->phoneButton, Qt::LeftButton);
    QPointer<loginPhoneViewController> overlay = page->phoneOverlay();
    QVERIFY(overlay);
    // The overlay is a child of the window and not a page on the stack, so the stack count does
    // not include it.
    QCOMPARE(overlay->parentWidget(), env.window.get());
    // With the overlay open the one-tap page stops listening, so that one WeChat answer cannot log
    // in twice.
    QVERIFY(!page->isObservingWechat());

    // The one-tap page no longer takes the answer to its own earlier request.
    authorize("late", chooserState);
    // Waits for the network to go idle, so that zero requests means the late answer was really
    // dropped.
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(env.account().requestCount(), 0);

    // A phone login through the overlay closes the carrier page and pops the one-tap page.
    overlay->phoneText->setText("13800138000");
    overlay->codeText->setText("1234");
    QTest::mouseClick(overlay->loginButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 3000);
    // The overlay has to be destroyed, not only hidden: the QPointer turns null only then.
    QTRY_VERIFY_WITH_TIMEOUT(!overlay, 3000);
    QCOMPARE(defaults().stringForKey("UID"), QStringLiteral("u-phone"));
}

void TestLogin::chooserPhoneOverlayWechatLoginEndsOnTheStart()
{
    auto *page = new loginAkeyViewController;
    NavigationController *nav = open(page);
    auto *chooser = m_oneTap.page->findChild<meLoginMuatLoginView *>();
    QVERIFY(chooser);
    QTest::mouseClick(chooser->phoneButton, Qt::LeftButton);
    QPointer<loginPhoneViewController> overlay = page->phoneOverlay();
    QVERIFY(overlay);

    // The request now comes from the overlay, so lastState() gives the state the overlay will
    // accept.
    QTest::mouseClick(overlay->weixinButton, Qt::LeftButton);
    authorize("wx-overlay", lastState());
    QVERIFY(env.account().waitForRequests(1, 3000));
    // Overlay gone, carrier page closed, one-tap page popped: the page the login started from.
    QTRY_VERIFY_WITH_TIMEOUT(!overlay, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 3000);
    // The carrier page is closed once, although the overlay and the one-tap page both end with
    // this login.
    QCOMPARE(m_oneTap.cancels, 1);
    QCOMPARE(defaults().stringForKey("ISLOGIN"), QStringLiteral("1"));
}

void TestLogin::wechatAnswerMustCarryTheRequestState_data()
{
    // Picks the page whose WeChat button is tapped. The rule about the state is the same for all
    // three routes.
    QTest::addColumn<int>("route");
    QTest::newRow("WeChat-only page") << 0;
    QTest::newRow("one-tap chooser") << 1;
    QTest::newRow("phone page") << 2;
}

void TestLogin::wechatAnswerMustCarryTheRequestState()
{
    QFETCH(int, route);
    // Taps the route's WeChat button; the one-tap page's carrier page holds the chooser.
    std::function<void()> tapWechat;
    if (route == 0) {
        auto *page = new loginWXViewController;
        open(page);
        // Captures the pointer by value, since the local variable ends with this block and the
        // function runs after it.
        tapWechat = [page] { QTest::mouseClick(page->wxButton, Qt::LeftButton); };
    } else if (route == 1) {
        open(new loginAkeyViewController);
        auto *chooser = m_oneTap.page->findChild<meLoginMuatLoginView *>();
        QVERIFY(chooser);
        tapWechat = [chooser] { QTest::mouseClick(chooser->wechatButton, Qt::LeftButton); };
    } else {
        auto *page = new loginPhoneViewController;
        open(page);
        tapWechat = [page] { QTest::mouseClick(page->weixinButton, Qt::LeftButton); };
    }

    // An answer nobody asked for is dropped.
    authorize("unasked", QString());
    // Both an empty and an invented state are tried. Before the first tap a page has no state of
    // its own, and an empty answer must not match that.
    authorize("unasked", "123");
    tapWechat();
    const QString first = lastState();
    tapWechat();
    const QString second = lastState();
    // The second tap must make a new request with a new state and not reuse the first one.
    QCOMPARE(m_wechat.requests.size(), 2);
    // At least 16 characters, so that a state is not met by chance.
    QVERIFY(first.size() >= 16);
    QVERIFY(first != second);

    // Only the newest request's state is taken, and only once.
    authorize("stale", first);
    // The right state with one character added must fail, so a comparison of the beginning alone
    // is not enough.
    authorize("forged", second + "x");
    authorize("good", second);
    // The accepted answer uses up its state, so the same state sent again is dropped.
    authorize("replayed", second);
    QVERIFY(env.account().waitForRequests(1, 3000));
    QVERIFY(waitForNetworkIdle());
    // Six answers were posted and only "good" may reach the service.
    QCOMPARE(env.account().requestCount(), 1);
    QCOMPARE(env.account().lastRequest().form().value("code"), QStringLiteral("good"));
}

void TestLogin::oneTapPageShowsTheAppsNameAndMark()
{
    // The carrier page of the stand-in client, as the app shows it.
    OneTapStandIn carrier(QJsonObject{{"page", true}});
    OneTapLoginClient::setShared(&carrier);
    // Puts the fake back even when a failed check leaves the function early. It is declared after
    // the carrier and so runs before the carrier is destroyed, and the shared pointer never
    // outlives its object.
    const auto restore = qScopeGuard([this] { OneTapLoginClient::setShared(&m_oneTap); });
    auto *page = new loginAkeyViewController;
    NavigationController *nav = open(page);
    QWidget *carrierPage = carrier.loginPage();
    QVERIFY(carrierPage);
    QStringList texts;
    QLabel *brand = nullptr;
    QLabel *logo = nullptr;
    // Finds the labels by what they hold: the brand by its exact text, the logo by having a
    // picture. The texts are collected for the failure message and for the check that another name
    // is absent.
    for (QLabel *label : carrierPage->findChildren<QLabel *>()) {
        texts << label->text();
        if (label->text() == QStringLiteral("Nomvara轻断食"))
            brand = label;
        if (!label->pixmap().isNull())
            logo = label;
    }
    QVERIFY2(brand, qPrintable(texts.join(", ")));
    QVERIFY(!texts.join(QString()).contains(QStringLiteral("Quorvi")));
    // The mark fills the logo space above the name.
    QVERIFY(logo);
    const int w = carrierPage->width();
    // The logo is 80 by 80, starts at y = 60 and is centred. A page 375 wide gives x = 295 / 2 =
    // 147 in whole numbers.
    QCOMPARE(logo->geometry(), QRect((w - 80) / 2, 60, 80, 80));
    // QRect::bottom() is the last row inside, here 60 + 80 - 1 = 139. Adding 1 gives the real edge
    // at 140, and a gap of 14 puts the name at 154.
    QCOMPARE(brand->y(), logo->geometry().bottom() + 1 + 14);
    // Closes the carrier page and pops the one-tap page while the local carrier still exists.
    carrier.cancelLoginVC(false, {});
    nav->popToRootViewControllerAnimated(false);
}

void TestLogin::phoneFieldTakesNumbersAsPeopleTypeThem()
{
    auto *page = new loginPhoneViewController;
    open(page);
    page->phoneText->setFocus();
    // The keys are sent only once the field really has focus, as it would for someone typing.
    QTRY_VERIFY(page->phoneText->hasFocus());
    // Letters never get in; spaces and dashes do.
    QTest::keyClicks(page->phoneText, QStringLiteral("138 0013-80a0x0"));
    QCOMPARE(page->phoneText->text(), QStringLiteral("138 0013-8000"));
    QTest::mouseClick(page->codeButton, Qt::LeftButton);
    QVERIFY(env.account().waitForRequests(1, 3000));
    // The field keeps the groups, but the request carries the eleven digits alone.
    QCOMPARE(env.account().lastTo("/login/captcha").query().value("tel"), QStringLiteral("13800138000"));
    QVERIFY(!toastTexts(env.window.get()).contains(QStringLiteral("手机号只能填写数字")));
    // Sending must not rewrite the field: the user still sees the number as typed.
    QCOMPARE(page->phoneText->text(), QStringLiteral("138 0013-8000"));
}

// The number typed in groups logs in as its digits, as the code was asked for.
void TestLogin::phoneLoginSendsTheTypedNumberAsDigits()
{
    auto *page = new loginPhoneViewController;
    open(page);
    page->phoneText->setFocus();
    QTRY_VERIFY(page->phoneText->hasFocus());
    // Typed key by key and not set with setText(), so the field's own filter takes part.
    QTest::keyClicks(page->phoneText, QStringLiteral("138 0013-8000"));
    QCOMPARE(page->phoneText->text(), QStringLiteral("138 0013-8000"));
    page->codeText->setFocus();
    QTRY_VERIFY(page->codeText->hasFocus());
    QTest::keyClicks(page->codeText, QStringLiteral("2468"));
    // Taps only when the agreement is off, because a tap on a selected one would turn it off and
    // block the login.
    if (!page->isSelectButton->isSelected())
        QTest::mouseClick(page->isSelectButton, Qt::LeftButton);
    QVERIFY(page->isSelectButton->isSelected());
    QCOMPARE(page->loginButton->title(), QStringLiteral("登录"));
    QTest::mouseClick(page->loginButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(env.account().count("/login/phone"), 1, 3000);
    const FakeRequest request = env.account().lastTo("/login/phone");
    // The login must send the same digits as the code request, or the service could not match the
    // code to the number.
    QCOMPARE(request.form().value("tel"), QStringLiteral("13800138000"));
    QCOMPARE(request.form().value("code"), QStringLiteral("2468"));
    QTRY_COMPARE_WITH_TIMEOUT(defaults().stringForKey("UID"), QStringLiteral("u-phone"), 3000);
    QVERIFY(!toastTexts(env.window.get()).contains(QStringLiteral("手机号只能填写数字")));
}

void TestLogin::answerForAClosedPageIsKeptButNotCalledBack_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<FakeReply>("reply");
    // The UID the store must hold at the end. The refused row expects anon-1, the value init() put
    // there.
    QTest::addColumn<QString>("uid");
    const FakeReply refused = FakeReply::envelope(500, "no");
    QTest::newRow("phone") << QByteArray("/login/phone")
                           << FakeReply::envelope(200, "ok", QJsonObject{{"uid", "u-phone"}}) << "u-phone";
    QTest::newRow("wechat") << QByteArray("/login/wechat")
                            << FakeReply::envelope(200, "ok", QJsonObject{{"uid", "u-wx"}}) << "u-wx";
    QTest::newRow("one tap") << QByteArray("/login/one")
                             << FakeReply::envelope(200, "ok", QJsonObject{{"uid", "u-one"}}) << "u-one";
    QTest::newRow("one tap refused") << QByteArray("/login/one") << refused << "anon-1";
}

void TestLogin::answerForAClosedPageIsKeptButNotCalledBack()
{
    QFETCH(QByteArray, path);
    QFETCH(FakeReply, reply);
    QFETCH(QString, uid);
    // A stalled reply is held until releaseStalled(), which leaves time to destroy the page
    // between the request and its answer.
    reply.stall = true;
    env.account().setReply("POST", path, reply);
    // A plain QObject is enough here, since the calls below need the page only as the owner of
    // their callbacks.
    auto *page = new QObject;
    bool calledBack = false;
    const auto loggedIn = [&calledBack] { calledBack = true; };
    // The one-tap call also takes a failure callback, and both callbacks set the same flag, so the
    // refused row notices either of them.
    if (path == "/login/phone")
        AccountApi::phoneLogin(QStringLiteral("13800138000"), QStringLiteral("1234"), page, loggedIn);
    else if (path == "/login/wechat")
        AccountApi::wechatLogin(QStringLiteral("code"), page, loggedIn);
    else
        AccountApi::oneTapLogin(QStringLiteral("token"), page, loggedIn,
                                [&calledBack](const QString &) { calledBack = true; });
    // The request must have arrived before the page is deleted; otherwise the test would not cover
    // an answer that comes too late.
    QTRY_COMPARE_WITH_TIMEOUT(env.account().count(path), 1, 3000);
    // The page goes before the service answers: a login is stored all the same, and the page's
    // callbacks, which capture it plainly, are not run.
    delete page;
    env.account().releaseStalled();
    // Waits until the released answer has been dealt with, so the checks on the store and the flag
    // are not made too early.
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(defaults().stringForKey("UID"), uid);
    QVERIFY(!calledBack);
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
