// The Me tab: rows from the stored switches, the header from /user/info, and what each row opens.
#include "account/MeRowList.h"
#include "account/MeTableViewCell.h"
#include "account/MeViewController.h"
#include "account/MeheaderView.h"
#include "account/QuestionViewController.h"
#include "account/callSeverView.h"
#include "account/loginAkeyViewController.h"
#include "account/loginWXViewController.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TableView.h"
#include "tests/account/AccountTestEnv.h"
#include "tests/support/Taps.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

using namespace AccountTest;

namespace {
// A stand-in web page that remembers what it was asked to show.
class StubWebPage final : public ViewController
{
public:
    // Both names are args: outside the parentheses it is the member, inside them the parameter.
    explicit StubWebPage(const QVariantMap &args) : args(args) {}
    QVariantMap args;
};
} // namespace

// Most tests follow one path: store switches, set the reply for /user/info, open the page with
// openMe, then act on it and compare. QtTest runs init and cleanup around each data row, not just
// around each function, so no row sees the switches, requests or web pages of the one before it. A
// function ending in _data fills the table for the test that shares its name.
class TestMeTab final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rowsFollowTheSwitches_data();
    void rowsFollowTheSwitches();
    void cellWithoutIconIsFlush();
    void headerFromUserInfo_data();
    void headerFromUserInfo();
    void failedUserInfoKeepsTheHeader();
    void aLateUserInfoNeverUndoesANewerOne();
    void wholeHeaderIsTheLoginButton_data();
    void wholeHeaderIsTheLoginButton();
    void loginOpensThePageTheSwitchSays_data();
    void loginOpensThePageTheSwitchSays();
    void rowTapsOpenTheirPages();
    void phoneServicePopupShowsAndCopiesTheNumber();
    void onlineServiceOpensOnlyWebAddresses_data();
    void onlineServiceOpensOnlyWebAddresses();

private:
    // The returned pointer is for use while env.window stands; the tests that reset the window
    // themselves don't touch the page afterwards.
    MeViewController *openMe();
    static QStringList names(const QList<MeRow> &rows);

    // Started once for the whole class. What a test changes in it is cleared in init, and its
    // window and navigator are dropped in cleanup.
    ScreenTestEnv env;
    // The arguments of each web page built through the registry, in opening order. It is emptied
    // in init, so index 0 is the first page the current data row opened.
    QList<QVariantMap> m_webPages;
};

void TestMeTab::initTestCase()
{
    QVERIFY(env.start());
    // The agreement addresses expected in rowTapsOpenTheirPages begin with this host, so the two
    // must change together.
    qputenv("NOMVARA_AGREEMENT_URL", "https://agree.example.com");
    // The factory notes the arguments before it builds the page, so a test can check the address
    // and title without loading anything. Capturing this is what ties the registry entry to
    // m_webPages.
    ScreenRegistry::shared().add(ScreenNames::WebViewController, [this](const QVariantMap &args) -> ViewController * {
        m_webPages << args;
        return new StubWebPage(args);
    });
}

void TestMeTab::cleanupTestCase()
{
    env.stop();
}

void TestMeTab::init()
{
    // Tests that store nothing, such as failedUserInfoKeepsTheHeader, count on an empty store
    // here: a leftover ISLOGIN would disable the login button and add rows.
    clearDefaults();
    env.feedback.reset();
    m_webPages.clear();
    env.account().clearRoutes();
    env.account().clearRequests();
    // The page asks for /user/info as soon as it opens, so a reply must be in place even for tests
    // about something else. Tests that care about the answer replace this one before calling
    // openMe. The avatar address points at the local machine, so loading it stays off the network.
    env.account().setReply(
        "GET", "/user/info",
        FakeReply::envelope(200, "ok", QJsonObject{{"username", "小明"}, {"avatar", "http://127.0.0.1:1/a.png"}}));
    // Needed before each test, because cleanup reads the recorded calls and then drops the
    // navigator.
    env.recordNavigation();
}

void TestMeTab::cleanup()
{
    // The window goes before the check, so calls made while the pages are torn down are counted as
    // well.
    env.window.reset();
    QVERIFY(env.navigator->calls.isEmpty());
    env.navigator.reset();
}

// The rows come from the stored switches and the first request goes out on opening, so switches
// and replies have to be set before this call.
MeViewController *TestMeTab::openMe()
{
    auto *me = new MeViewController;
    showInWindow(env.freshWindow(), me);
    return me;
}

// Turns each row into one string so that a whole list can be compared at once, order included. A
// row with an icon becomes "me_yonghu:用户协议"; one without becomes just "退出登录".
QStringList TestMeTab::names(const QList<MeRow> &rows)
{
    QStringList out;
    for (const MeRow &row : rows)
        out << (row.icon.isEmpty() ? row.name : row.icon + QLatin1Char(':') + row.name);
    return out;
}

void TestMeTab::rowsFollowTheSwitches_data()
{
    QTest::addColumn<StringMap>("stored");
    QTest::addColumn<QStringList>("rows");
    // These three rows stand first in each case below, so a service row begins at index 3. The
    // popup and online service tests select row 3 for that reason.
    const QStringList fixed = {"me_yonghu:用户协议", "me_yinsi:隐私政策", "me_fankui:用户反馈"};
    QTest::newRow("nothing stored") << StringMap{} << fixed;
    QTest::newRow("both services") << StringMap{{"service", "400-1"},
                                                {"service_info", "电话客服"},
                                                {"online_service", "https://k.example.com"},
                                                {"online_service_info", "在线客服"}}
                                   << fixed + QStringList{"me_listen:电话客服", "me_kefu:在线客服"};
    // The titles are stored here but the addresses are empty: the address decides whether a row
    // appears, not its title.
    QTest::newRow("empty service hides its row") << StringMap{{"service", ""},
                                                              {"service_info", "电话客服"},
                                                              {"online_service", ""},
                                                              {"online_service_info", "在线客服"}}
                                                 << fixed;
    // Both added rows have no icon, so names gives them without a prefix.
    QTest::newRow("logged in") << StringMap{{"ISLOGIN", "1"}} << fixed + QStringList{"退出登录", "注销账号"};
    // Having the key in the store is not enough: with "0" the list is the same as for a guest.
    QTest::newRow("ISLOGIN other than 1") << StringMap{{"ISLOGIN", "0"}} << fixed;
}

void TestMeTab::rowsFollowTheSwitches()
{
    QFETCH(StringMap, stored);
    QFETCH(QStringList, rows);
    defaults().replaceAll(stored);
    // The list is checked on its own first, then through the page, so a failure shows whether the
    // building or the display went wrong.
    QCOMPARE(names(MeRowList::build()), rows);

    // The page shows the same list, one 64-point row each.
    MeViewController *me = openMe();
    QCOMPARE(names(me->dataArray()), rows);
    for (int i = 0; i < rows.size(); ++i) {
        // The cast gives null for a missing cell or one of another class, and the check below
        // stops the test before it is used.
        auto *cell = qobject_cast<MeTableViewCell *>(me->mainTable->cellForRow(0, i));
        QVERIFY(cell);
        QCOMPARE(cell->nameLabel->text(), me->dataArray().at(i).name);
        // Titles of service rows come from stored text, and plain text format keeps markup in them
        // from being rendered.
        QCOMPARE(cell->nameLabel->textFormat(), Qt::PlainText);
        QCOMPARE(me->mainTable->rowButton(0, i)->height(), 64);
    }
}

// One cell takes both rows in turn, so the second setDict has to undo the icon width and the gap
// that the first one set, as happens when a table reuses a cell.
void TestMeTab::cellWithoutIconIsFlush()
{
    MeTableViewCell cell;
    cell.resize(375, 64);
    cell.setDict({"me_yonghu", "用户协议"});
    QCOMPARE(cell.imageWidth, 22);
    QCOMPARE(cell.nameLabelLeft, 15);
    QCOMPARE(cell.iconImage->imageName(), QStringLiteral("me_yonghu"));
    // Read now, because the next setDict moves the label.
    const int withIcon = cell.nameLabel->x();
    cell.setDict({"", "退出登录"});
    QCOMPARE(cell.imageWidth, 0);
    QCOMPARE(cell.nameLabelLeft, 0);
    QVERIFY(cell.iconImage->isHidden());
    QCOMPARE(cell.nameLabel->x(), cell.iconImage->x());
    // 22 points of icon plus the 15 point gap make 37. Without an icon both shrink to 0, so the
    // label starts where the icon would have.
    QCOMPARE(withIcon - cell.nameLabel->x(), 37);
}

void TestMeTab::headerFromUserInfo_data()
{
    QTest::addColumn<StringMap>("stored");
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("avatarUrl");
    QTest::addColumn<bool>("loginEnabled");

    const QJsonObject user{{"username", "小明"}, {"avatar", "https://img.example.com/a.png"}};
    QTest::newRow("guest") << StringMap{} << user << "小明"
                           << "https://img.example.com/a.png" << true;
    // The header shows the same name and avatar as for a guest, but a logged-in user has no login
    // to open, so the button is disabled.
    QTest::newRow("logged in") << StringMap{{"ISLOGIN", "1"}} << user << "小明"
                               << "https://img.example.com/a.png" << false;
    // With AUDITSTATE at "1" the name and avatar in the reply are ignored: the title is the fixed
    // guest name, no avatar address is set, and the button is disabled whether or not ISLOGIN is
    // "1".
    QTest::newRow("review, guest") << StringMap{{"AUDITSTATE", "1"}} << user << "游客2308"
                                   << "" << false;
    QTest::newRow("review, logged in") << StringMap{{"AUDITSTATE", "1"}, {"ISLOGIN", "1"}} << user << "游客2308"
                                       << "" << false;
    // Missing fields are not an error: the header is still shown, with an empty title and the
    // built-in picture.
    QTest::newRow("no name, no avatar") << StringMap{} << QJsonObject{} << ""
                                        << "" << true;
    QTest::newRow("markup name stays text") << StringMap{} << QJsonObject{{"username", "<b>x</b>"}} << "<b>x</b>"
                                            << "" << true;
}

void TestMeTab::headerFromUserInfo()
{
    QFETCH(StringMap, stored);
    QFETCH(QJsonObject, data);
    QFETCH(QString, title);
    QFETCH(QString, avatarUrl);
    QFETCH(bool, loginEnabled);
    defaults().replaceAll(stored);
    env.account().setReply("GET", "/user/info", FakeReply::envelope(200, "ok", data));

    MeViewController *me = openMe();
    // The spy is attached after the page opened, so it relies on the answer being handled once
    // wait runs the event loop, not during openMe.
    QSignalSpy shown(me, &MeViewController::userInfoShown);
    QVERIFY(shown.wait(3000));
    const FakeRequest request = env.account().lastTo("/user/info");
    QCOMPARE(request.method, QByteArray("GET"));
    QVERIFY(request.rawQuery.isEmpty());
    // One opening asks once and shows one loading indicator. The counter starts from 0 because
    // init resets the feedback.
    QCOMPARE(env.feedback.loadingShown, 1);

    QCOMPARE(me->headerView->loginButton->title(), title);
    QCOMPARE(me->headerView->loginButton->isEnabled(), loginEnabled);
    QCOMPARE(me->headerView->headerImage->imageURL().toString(), avatarUrl);
    // The built-in picture is checked just for the cases without an address, where it stands in
    // for the avatar.
    if (avatarUrl.isEmpty())
        QCOMPARE(me->headerView->headerImage->imageName(), QStringLiteral("me_header"));
    // The header keeps a 375 by 224 shape. Multiplying before the integer division matters: a
    // width of 414 gives 92736 / 375 = 247, while dividing first would give 1 * 224.
    QCOMPARE(me->headerView->height(), ScreenMetrics::width() * 224 / 375);
    QCOMPARE(MeViewController::headerHeight(), 224);
}

// Starts from a header that was filled by a good answer, then sends two kinds of failure: a
// well-formed refusal with its own message, and a body that is not JSON. Neither may touch the
// title or userDict.
void TestMeTab::failedUserInfoKeepsTheHeader()
{
    MeViewController *me = openMe();
    QSignalSpy shown(me, &MeViewController::userInfoShown);
    QVERIFY(shown.wait(3000));

    env.account().setReply("GET", "/user/info", FakeReply::envelope(401, "请重新登录"));
    me->getUserInfo();
    // Waiting for the message proves the refusal has been handled. Without it the title check
    // could pass simply because the answer had not arrived yet.
    QTRY_VERIFY_WITH_TIMEOUT(env.feedback.errors.contains("请重新登录"), 3000);
    QCOMPARE(me->headerView->loginButton->title(), QStringLiteral("小明"));
    QCOMPARE(me->userDict.value("username").toString(), QStringLiteral("小明"));

    env.account().setReply("GET", "/user/info", FakeReply::raw("<html>"));
    me->getUserInfo();
    QTRY_COMPARE_WITH_TIMEOUT(env.feedback.visible.size(), 0, 3000);
    QCOMPARE(me->headerView->loginButton->title(), QStringLiteral("小明"));
    // The one signal is from the first, good answer, so failures don't announce a shown header.
    QCOMPARE(shown.size(), 1);
}

// The tab asks on every appearance: an answer to an earlier ask arriving after a newer one was
// shown (a name changed meanwhile) is out of date and dropped.
void TestMeTab::aLateUserInfoNeverUndoesANewerOne()
{
    // The handler keeps its own share of the counter, so the counter lives as long as the route
    // does. It is atomic so that counting stays correct if the handler runs on another thread than
    // the test.
    auto asked = std::make_shared<std::atomic<int>>(0);
    env.account().setHandler("GET", "/user/info", [asked](const FakeRequest &) {
        // fetch_add returns the value before the increment, so just the first request sees 0. That
        // one gets 旧名 and is held back; later ones get 小明 at once.
        const bool first = asked->fetch_add(1) == 0;
        FakeReply reply = FakeReply::envelope(
            200, "ok", QJsonObject{{"username", first ? QStringLiteral("旧名") : QStringLiteral("小明")}});
        reply.stall = first;
        return reply;
    });
    MeViewController *me = openMe();
    // The first request must have reached the service before the second is sent. Otherwise the
    // newer ask could be counted as the first and receive the held answer.
    QVERIFY(env.account().waitForRequests(1));
    QSignalSpy shown(me, &MeViewController::userInfoShown);
    me->getUserInfo();
    QVERIFY(shown.wait(kOnlyAHangMs));
    QCOMPARE(me->headerView->loginButton->title(), QStringLiteral("小明"));

    env.account().releaseStalled();
    // The old answer has to be delivered before the checks below, or they would pass without
    // having tested anything.
    QVERIFY(waitForNetworkIdle());
    QCOMPARE(me->headerView->loginButton->title(), QStringLiteral("小明"));
    QCOMPARE(me->userDict.value("username").toString(), QStringLiteral("小明"));
    // Still one signal: the dropped answer is not announced either.
    QCOMPARE(shown.size(), 1);
}

void TestMeTab::wholeHeaderIsTheLoginButton_data()
{
    QTest::addColumn<StringMap>("stored");
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<bool>("opensLogin");

    // The accessible name falls back to 登录 when there is no user name, though the visible title
    // stays empty, as the "no name, no avatar" case of headerFromUserInfo expects.
    QTest::newRow("no name") << StringMap{} << QJsonObject{} << "登录" << true;
    QTest::newRow("blank name") << StringMap{} << QJsonObject{{"username", ""}, {"avatar", ""}} << "登录" << true;
    // A guest name sent by the service is read out as it is; the fallback is for an empty name.
    QTest::newRow("guest name") << StringMap{} << QJsonObject{{"username", "游客1024"}} << "游客1024" << true;
    QTest::newRow("logged in") << StringMap{{"ISLOGIN", "1"}} << QJsonObject{{"username", "小明"}} << "小明" << false;
    QTest::newRow("review") << StringMap{{"AUDITSTATE", "1"}} << QJsonObject{} << "游客2308" << false;
}

void TestMeTab::wholeHeaderIsTheLoginButton()
{
    QFETCH(StringMap, stored);
    QFETCH(QJsonObject, data);
    QFETCH(QString, accessibleName);
    QFETCH(bool, opensLogin);
    defaults().replaceAll(stored);
    env.account().setReply("GET", "/user/info", FakeReply::envelope(200, "ok", data));
    // The fake lives on this function's stack while the shared client points at it, so the pointer
    // has to be cleared before the function returns.
    FakeOneTap oneTap;
    OneTapLoginClient::setShared(&oneTap);
    MeViewController *me = openMe();
    QSignalSpy shown(me, &MeViewController::userInfoShown);
    QVERIFY(shown.wait(3000));
    env.window->grab(); // lays the header out as shown

    Button *login = me->headerView->loginButton;
    QCOMPARE(login->accessibleName(), accessibleName);
    // Avatar and name are one control.
    const QRect avatar(me->headerView->headerImage->mapTo(env.window.get(), QPoint(0, 0)),
                       me->headerView->headerImage->size());
    QVERIFY(QRect(login->mapTo(env.window.get(), QPoint(0, 0)), login->size()).contains(avatar));

    NavigationController *nav = me->navigationController();
    // The tap is aimed at a point in the window, not at the button, so it also shows that the
    // avatar lying there does not swallow it.
    tapWindowAt(env.window.get(), avatar.center());
    QCOMPARE(nav->count(), opensLogin ? 2 : 1);
    // Back to one page, so that the accessibility action below starts from the same state as the
    // tap did.
    if (opensLogin)
        nav->popViewControllerAnimated(false);

    // The accessibility action does the same as a tap.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(login);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The push is waited for, because a press through the accessibility interface need not take
    // effect before doAction returns.
    if (opensLogin)
        QTRY_COMPARE(nav->count(), 2);
    else
        QCOMPARE(nav->count(), 1);
    // The window goes first, so that an open login page is gone before the fake one-tap client is
    // taken away.
    env.window.reset();
    OneTapLoginClient::setShared(nullptr);
}

void TestMeTab::loginOpensThePageTheSwitchSays_data()
{
    QTest::addColumn<QString>("paysw");
    QTest::addColumn<bool>("wechatOnly");
    QTest::newRow("PAYSW 1") << "1" << true;
    QTest::newRow("PAYSW 0") << "0" << false;
    // An empty string here means that the key is not stored at all; the test skips the write for
    // it. The result must be the same as for "0".
    QTest::newRow("PAYSW absent") << "" << false;
}

void TestMeTab::loginOpensThePageTheSwitchSays()
{
    QFETCH(QString, paysw);
    QFETCH(bool, wechatOnly);
    if (!paysw.isEmpty())
        defaults().setObject(paysw, "PAYSW");
    FakeOneTap oneTap; // keeps the carrier stand-in out of the way
    OneTapLoginClient::setShared(&oneTap);
    MeViewController *me = openMe();
    QTest::mouseClick(me->headerView->loginButton, Qt::LeftButton);
    NavigationController *nav = me->navigationController();
    QCOMPARE(nav->count(), 2);
    ViewController *top = nav->viewControllers().last();
    // Both casts are checked, so a page of some third class fails in every row instead of passing
    // as "not the other one".
    QCOMPARE(qobject_cast<loginWXViewController *>(top) != nullptr, wechatOnly);
    QCOMPARE(qobject_cast<loginAkeyViewController *>(top) != nullptr, !wechatOnly);
    env.window.reset();
    OneTapLoginClient::setShared(nullptr);
}

// Rows are selected through didSelectRow directly. Each agreement page is popped again, so the
// page count starts from 1 for the next row.
void TestMeTab::rowTapsOpenTheirPages()
{
    // A service title equal to a fixed name acts as that fixed row.
    defaults().replaceAll({{"service", "400-1"}, {"service_info", "用户反馈"}});
    MeViewController *me = openMe();
    NavigationController *nav = me->navigationController();

    me->didSelectRow(0);
    QCOMPARE(m_webPages.size(), 1);
    QCOMPARE(m_webPages[0].value("url").toString(),
             QStringLiteral("https://agree.example.com/web/#/p/88d7dee5c882d0b79e04fee757ffcdb0"));
    QCOMPARE(m_webPages[0].value("titleStr").toString(), QStringLiteral("用户协议"));
    QCOMPARE(nav->count(), 2);
    nav->popViewControllerAnimated(false);

    me->didSelectRow(1);
    QCOMPARE(m_webPages[1].value("url").toString(),
             QStringLiteral("https://agree.example.com/web/#/p/3f516ef82a89fa0320b6873ed501489e"));
    QCOMPARE(m_webPages[1].value("titleStr").toString(), QStringLiteral("隐私政策"));
    nav->popViewControllerAnimated(false);

    // With no login and no online service stored, the service row is the last one, at index 3
    // after the three fixed rows.
    const int serviceRow = int(me->dataArray().size()) - 1;
    QCOMPARE(me->dataArray().at(serviceRow), (MeRow{"me_listen", "用户反馈"}));
    me->didSelectRow(serviceRow);
    QVERIFY(qobject_cast<QuestionViewController *>(nav->viewControllers().last()));
    // The row has the phone service's icon, yet no popup may appear: the title is what decides the
    // action.
    QVERIFY(!env.window->findChild<callSeverView *>());

    // Out of range does nothing.
    me->didSelectRow(99);
    me->didSelectRow(-1);
    // The second page is the feedback page opened above, which was left on the stack.
    QCOMPARE(nav->count(), 2);
}

void TestMeTab::phoneServicePopupShowsAndCopiesTheNumber()
{
    // The phone service is the one optional row stored here, so it sits at index 3.
    defaults().replaceAll({{"service", "400-800-1234"}, {"service_info", "电话客服"}});
    MeViewController *me = openMe();
    me->didSelectRow(3);
    auto *popup = env.window->findChild<callSeverView *>();
    QVERIFY(popup);
    QCOMPARE(popup->geometry(), env.window->rect());
    QCOMPARE(popup->numberLabel->text(), QStringLiteral("400-800-1234"));
    QCOMPARE(popup->numberLabel->textFormat(), Qt::PlainText);

    QTest::mouseClick(popup->copyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("400-800-1234"));
    // Copying also closes the popup. The test waits for it, since a widget may be deleted a little
    // later, from the event loop.
    QTRY_VERIFY(!env.window->findChild<callSeverView *>());
    // The toast is looked up in the window after the popup has gone, so it must not belong to the
    // popup.
    QVERIFY(toastTexts(env.window.get()).contains("复制成功"));
    // A success says so with the success icon, not the error one.
    for (HUDView *hud : HUDView::hudsForView(env.window.get())) {
        if (hud->labelText() == QStringLiteral("复制成功"))
            QCOMPARE(hud->iconName(), QStringLiteral("success.png"));
    }

    // The copy button closed the first popup, so the close button needs a new one, and the pointer
    // has to be fetched again.
    me->didSelectRow(3);
    popup = env.window->findChild<callSeverView *>();
    QVERIFY(popup);
    QTest::mouseClick(popup->closeButtonView, Qt::LeftButton);
    QTRY_VERIFY(!env.window->findChild<callSeverView *>());
}

// Just http and https addresses open. An address without a scheme is not completed, and one with a
// leading space is not trimmed first, so both do nothing.
void TestMeTab::onlineServiceOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://kf.example.com/chat?id=1" << true;
    QTest::newRow("http") << "http://kf.example.com" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("tel") << "tel:4008001234" << false;
    QTest::newRow("no scheme") << "kf.example.com" << false;
    QTest::newRow("leading space") << " https://kf.example.com" << false;
}

void TestMeTab::onlineServiceOpensOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    defaults().replaceAll({{"online_service", address}, {"online_service_info", "在线客服"}});
    MeViewController *me = openMe();
    // The row is there whatever the address looks like; the address is judged when the row is
    // selected.
    QCOMPARE(me->dataArray().at(3), (MeRow{"me_kefu", "在线客服"}));
    me->didSelectRow(3);
    QCOMPARE(m_webPages.size(), opens ? 1 : 0);
    // This page is presented over the tab, while the agreement pages are pushed, so the test looks
    // at presentedViewController and not at the page count.
    QCOMPARE(me->presentedViewController() != nullptr, opens);
    if (opens) {
        // The address is handed on exactly as stored, query included.
        QCOMPARE(m_webPages[0].value("url").toString(), address);
        QCOMPARE(m_webPages[0].value("titleStr").toString(), QStringLiteral("在线客服"));
    }
}

QTEST_MAIN(TestMeTab)
#include "tst_me_tab.moc"
