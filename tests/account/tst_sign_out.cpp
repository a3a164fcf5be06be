// Logout and account deletion: the requests, the one-write reset that keeps the switches, and
// that nothing switches the root screen.
#include "account/AccountSession.h"
#include "account/CancellationViewController.h"
#include "account/MeViewController.h"
#include "account/ShowView.h"
#include "core/NotificationCenter.h"
#include "core/UserDefaultsKeys.h"
#include "platform/ui/NavigationController.h"
#include "tests/account/AccountTestEnv.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QTest>

using namespace AccountTest;

namespace {
// The full store of a logged-in device, put back by init before each test. Tests of a refused or
// cancelled step compare the whole store with it, and the "full store" case expects the keys not
// listed in its result to vanish, so a key added here has to be considered there too.
const StringMap kLoggedIn = {
    {"UID", "old-uid"},
    {"ISLOGIN", "1"},
    {"ISFIRST", "0"},
    {"IDFA", "IDFA-1"},
    {"PAYSW", "0"},
    {"AUDITSTATE", "0"},
    {"service", "400-800-1234"},
    {"service_info", "客服电话"},
    {"online_service", "https://kf.example.com/chat"},
    {"online_service_info", "在线客服"},
    {"isShowTip", "1"},
    {"ISSUREQ", "1"},
    {"ISSHOWTIPIMAGE", "1"},
    {"USERINFO", "{}"},
};

// The confirm button of an irreversible step is painted in the warning red, not the app's green.
bool paintedAsDestructive(QWidget *button)
{
    // The colour is read from the painted pixels, so it holds whatever way the style was set. The
    // point lies a sixth of the way in and halfway down, away from the middle where a label could
    // be hit: for a 120 by 40 image that is (20, 20).
    const QImage image = button->grab().toImage();
    const QColor fill = image.pixelColor(image.width() / 6, image.height() / 2);
    // The limits leave room for shades: (230, 60, 60) counts as warning red, (60, 200, 90) does
    // not.
    return fill.red() > 200 && fill.green() < 120 && fill.blue() < 120;
}

// Wraps the data in a successful envelope and parses it as a response model, so AccountSession can
// be tested without any request.
JXResponseModel replyWith(const QJsonObject &data)
{
    return JXResponseModel::initWithDict(QJsonObject{{"code", 200}, {"message", "ok"}, {"data", data}});
}
} // namespace

// The tests up to signOutIsAnnounced call AccountSession directly with a reply made by replyWith.
// The later ones go through the pages and dialogs against the fake service, and wait for the
// stored UID or a new request to know that the reset has happened.
class TestSignOut final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void resetKeepsOnlyTheSwitches_data();
    void resetKeepsOnlyTheSwitches();
    void resetIsOneWriteOnDisk();
    void keptKeysComeFromTheTableOfKeys_data();
    void keptKeysComeFromTheTableOfKeys();
    void signOutIsAnnounced();

    void logoutFromTheMeTab();
    void logoutWithoutUidStopsSendingTheAccount();
    void logoutRefusedKeepsEverything();
    void cancellationDeletesResetsAndCloses();
    void cancellationDialogCancelSendsNothing();
    void resetSurvivesThePageClosingFirst();

private:
    MeViewController *openMe();

    ScreenTestEnv env;
};

void TestSignOut::initTestCase()
{
    QVERIFY(env.start());
}

void TestSignOut::cleanupTestCase()
{
    env.stop();
}

void TestSignOut::init()
{
    // Replaces the whole store, so keys left by the previous test disappear and the comparisons
    // with kLoggedIn are exact.
    defaults().replaceAll(kLoggedIn);
    env.feedback.reset();
    env.account().clearRoutes();
    env.account().clearRequests();
    env.account().setReply("GET", "/user/info", FakeReply::envelope(200, "ok", QJsonObject{{"username", "小明"}}));
    env.recordNavigation();
}

void TestSignOut::cleanup()
{
    env.window.reset();
    // Run after each test, this is what shows that neither logout nor account deletion asked the
    // navigator for anything.
    QVERIFY(env.navigator->calls.isEmpty());
    env.navigator.reset();
}

MeViewController *TestSignOut::openMe()
{
    auto *me = new MeViewController;
    showInWindow(env.freshWindow(), me);
    return me;
}

void TestSignOut::resetKeepsOnlyTheSwitches_data()
{
    QTest::addColumn<StringMap>("before");
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<StringMap>("after");

    // Two values are written by the reset itself: UID comes from the reply and ISFIRST goes from
    // "0" to "1". The others are carried over unchanged, while ISLOGIN, USERINFO and the three tip
    // and consent flags are gone.
    StringMap kept = {
        {"UID", "new-uid"},
        {"ISFIRST", "1"},
        {"IDFA", "IDFA-1"},
        {"PAYSW", "0"},
        {"AUDITSTATE", "0"},
        {"service", "400-800-1234"},
        {"service_info", "客服电话"},
        {"online_service", "https://kf.example.com/chat"},
        {"online_service_info", "在线客服"},
    };
    QTest::newRow("full store") << kLoggedIn << QJsonObject{{"uid", "new-uid"}} << kept;

    // A kept key that was not in the store must not turn up afterwards as an empty value.
    StringMap noIdfa = kLoggedIn;
    noIdfa.remove("IDFA");
    StringMap keptNoIdfa = kept;
    keptNoIdfa.remove("IDFA");
    QTest::newRow("IDFA never stored stays absent") << noIdfa << QJsonObject{{"uid", "new-uid"}} << keptNoIdfa;

    // The signed-out device never goes on sending the account's identifier.
    StringMap keptEmptyUid = kept;
    // A missing, an empty and a null uid all end the same way: UID is stored as an empty string,
    // and old-uid does not survive.
    keptEmptyUid["UID"] = "";
    QTest::newRow("no uid leaves an empty one") << kLoggedIn << QJsonObject{} << keptEmptyUid;
    QTest::newRow("empty uid") << kLoggedIn << QJsonObject{{"uid", ""}} << keptEmptyUid;
    QTest::newRow("null uid") << kLoggedIn << QJsonObject{{"uid", QJsonValue::Null}} << keptEmptyUid;

    // A number in the reply is stored as its plain digits, "80012".
    StringMap keptNumeric = kept;
    keptNumeric["UID"] = "80012";
    QTest::newRow("numeric uid") << kLoggedIn << QJsonObject{{"uid", 80012}} << keptNumeric;
}

void TestSignOut::resetKeepsOnlyTheSwitches()
{
    QFETCH(StringMap, before);
    QFETCH(QJsonObject, data);
    QFETCH(StringMap, after);
    defaults().replaceAll(before);
    AccountSession::resetAfterSignOut(replyWith(data));
    // Comparing the whole store catches a key that should have gone as well as one that was lost.
    QCOMPARE(defaults().dictionaryRepresentation(), after);
}

void TestSignOut::resetIsOneWriteOnDisk()
{
    AccountSession::resetAfterSignOut(replyWith({{"uid", "disk-uid"}}));
    // A fresh reader of the file sees the finished state.
    UserDefaults reread(defaults().filePath());
    QCOMPARE(reread.stringForKey("UID"), QStringLiteral("disk-uid"));
    QVERIFY(!reread.hasObjectForKey("ISLOGIN"));
    QCOMPARE(reread.stringForKey("service"), QStringLiteral("400-800-1234"));
}

void TestSignOut::keptKeysComeFromTheTableOfKeys_data()
{
    QTest::addColumn<int>("key");
    // One data row per entry, so a key added to the table is tested without a change here. The key
    // travels as an int and is cast back by the test.
    for (const StoredKeys::Entry &entry : StoredKeys::kTable)
        QTest::newRow(entry.name) << int(entry.key);
}

void TestSignOut::keptKeysComeFromTheTableOfKeys()
{
    QFETCH(int, key);
    const StoredKeys::Entry &entry = StoredKeys::entry(StoredKey(key));
    // The store holds just the key under test, so nothing else can affect its outcome.
    defaults().replaceAll({});
    defaults().setValue(entry.key, QStringLiteral("before"));
    AccountSession::resetAfterSignOut(replyWith({{"uid", "new-uid"}}));
    // Being present is not the same as being kept: UID and ISFIRST exist after the reset too, but
    // with newly written values, so they count as not kept.
    const bool kept = defaults().value(entry.key) == QLatin1String("before");
    QCOMPARE(kept, entry.atSignOut == StoredKeys::AtSignOut::Kept);
    // keptKeys has to agree with both the table and what the reset really did.
    QCOMPARE(AccountSession::keptKeys().contains(QString::fromLatin1(entry.name)), kept);
}

void TestSignOut::signOutIsAnnounced()
{
    QObject observer;
    QStringList previous;
    // Observers receive the identifier that was in force before the change, which is why the first
    // entry is old-uid and not anon-1.
    NotificationCenter::defaultCenter().addObserver(&observer, KNotificationUserIdentifierChanged,
                                                    [&](const QVariant &o) { previous << o.toString(); });
    AccountSession::resetAfterSignOut(replyWith({{"uid", "anon-1"}}));
    QCOMPARE(previous, QStringList{"old-uid"});
    // Even when the service hands back the same identifier, the account's session has ended.
    defaults().setOn(StoredKey::IsLogin);
    AccountSession::resetAfterSignOut(replyWith({{"uid", "anon-1"}}));
    QCOMPARE(previous, (QStringList{"old-uid", "anon-1"}));
    // A login announces the account's identifier, the login state already stored.
    bool loggedInWhenTold = false;
    // The callback reads the store at the moment it is told. The flag can turn true just when the
    // login state was written before the announcement, since the reset above had cleared it.
    NotificationCenter::defaultCenter().addObserver(
        &observer, KNotificationUserIdentifierChanged,
        [&](const QVariant &) { loggedInWhenTold = defaults().isOn(StoredKey::IsLogin); });
    QVERIFY(AccountSession::storeLogin(replyWith({{"uid", "acc-5"}})));
    QCOMPARE(previous.last(), QStringLiteral("anon-1"));
    QVERIFY(loggedInWhenTold);
}

void TestSignOut::logoutFromTheMeTab()
{
    env.account().setReply("GET", "/login/out", FakeReply::envelope(200, "ok", QJsonObject{{"uid", "anon-9"}}));
    MeViewController *me = openMe();
    // The request made on opening must be counted first; then a count of 2 further down can only
    // mean a new one after the logout.
    QTRY_VERIFY_WITH_TIMEOUT(env.account().count("/user/info") == 1, 3000);
    QVERIFY(me->dataArray().contains(MeRow{QString(), "退出登录"}));

    // Looked up by content, because its position depends on how many service rows the switches
    // add.
    const int logoutRow = int(me->dataArray().indexOf(MeRow{QString(), "退出登录"}));
    me->didSelectRow(logoutRow);
    auto *dialog = env.window->findChild<ShowView *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel->text(), QStringLiteral("确认退出登录吗？"));
    QCOMPARE(dialog->titleLabel->textFormat(), Qt::PlainText);
    // Both buttons are checked, so a dialog painted red all over would fail.
    QVERIFY(paintedAsDestructive(dialog->sureButton));
    QVERIFY(!paintedAsDestructive(dialog->cancelButton));
    QTest::mouseClick(dialog->sureButton, Qt::LeftButton);

    // The new UID marks the end of the reset. The store is changed in one write, so the other keys
    // can be checked right after it.
    QTRY_COMPARE_WITH_TIMEOUT(defaults().stringForKey("UID"), QStringLiteral("anon-9"), 3000);
    const FakeRequest out = env.account().lastTo("/login/out");
    QCOMPARE(out.method, QByteArray("GET"));
    QVERIFY(out.rawQuery.isEmpty());
    QVERIFY(!out.header("uid").isEmpty());
    QVERIFY(!defaults().hasObjectForKey("ISLOGIN"));
    QVERIFY(!defaults().hasObjectForKey("ISSUREQ"));
    QCOMPARE(defaults().stringForKey("ISFIRST"), QStringLiteral("1"));

    // The tab asks again and drops the signed-in rows; the service rows stay.
    QTRY_VERIFY_WITH_TIMEOUT(env.account().count("/user/info") == 2, 3000);
    const QList<MeRow> rows = me->dataArray();
    QVERIFY(!rows.contains(MeRow{QString(), "退出登录"}));
    QVERIFY(!rows.contains(MeRow{QString(), "注销账号"}));
    QVERIFY(rows.contains(MeRow{"me_listen", "客服电话"}));
    QVERIFY(rows.contains(MeRow{"me_kefu", "在线客服"}));
}

void TestSignOut::logoutWithoutUidStopsSendingTheAccount()
{
    env.account().setReply("GET", "/login/out", FakeReply::envelope(200, "ok", QJsonObject{}));
    MeViewController *me = openMe();
    QTRY_VERIFY_WITH_TIMEOUT(env.account().count("/user/info") == 1, 3000);
    // Confirms that the account was being sent before the logout; without this the inequality at
    // the end would prove little.
    QCOMPARE(env.account().lastTo("/user/info").header("uid"), QByteArray("old-uid"));
    me->didSelectRow(int(me->dataArray().indexOf(MeRow{QString(), "退出登录"})));
    auto *dialog = env.window->findChild<ShowView *>();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->sureButton, Qt::LeftButton);

    // The tab asks again after the reset, no longer as the old account.
    QTRY_VERIFY_WITH_TIMEOUT(env.account().count("/user/info") == 2, 3000);
    // The key has to be present and empty. The text comparison alone can't tell this, as a null
    // and an empty QString compare equal.
    QVERIFY(defaults().hasObjectForKey("UID"));
    QCOMPARE(defaults().stringForKey("UID"), QString());
    QVERIFY(env.account().lastTo("/user/info").header("uid") != QByteArray("old-uid"));
    QVERIFY(!defaults().hasObjectForKey("ISLOGIN"));
}

void TestSignOut::logoutRefusedKeepsEverything()
{
    env.account().setReply("GET", "/login/out", FakeReply::envelope(500, "退出失败"));
    MeViewController *me = openMe();
    // Called directly, without the confirmation dialog.
    me->loingOut();
    // Two requests: the /user/info sent on opening and the logout. The second attempt below brings
    // the total to 3.
    QVERIFY(env.account().waitForRequests(2, 3000));
    QTRY_VERIFY_WITH_TIMEOUT(env.feedback.errors.contains("退出失败"), 3000);
    QCOMPARE(defaults().dictionaryRepresentation(), kLoggedIn);

    // A transport failure changes nothing either.
    env.account().setReply("GET", "/login/out", FakeReply::raw("not json"));
    me->loingOut();
    QVERIFY(env.account().waitForRequests(3, 3000));
    QTRY_COMPARE_WITH_TIMEOUT(env.feedback.visible.size(), 0, 3000);
    QCOMPARE(defaults().dictionaryRepresentation(), kLoggedIn);
}

void TestSignOut::cancellationDeletesResetsAndCloses()
{
    env.account().setReply("GET", "/user/delete", FakeReply::envelope(200, "ok", QJsonObject{{"uid", "anon-10"}}));
    MeViewController *me = openMe();
    const int row = int(me->dataArray().indexOf(MeRow{QString(), "注销账号"}));
    // indexOf gives -1 for a missing row, and didSelectRow ignores -1, so the test would otherwise
    // fail later and less clearly.
    QVERIFY(row >= 0);
    me->didSelectRow(row);
    NavigationController *nav = me->navigationController();
    QCOMPARE(nav->count(), 2);
    auto *page = qobject_cast<CancellationViewController *>(nav->viewControllers().last());
    QVERIFY(page);
    QVERIFY(page->vhb_prefersNavigationBarHidden());

    // The button on the page opens the dialog; the deletion is sent once the dialog is confirmed.
    QTest::mouseClick(page->cancellationButton, Qt::LeftButton);
    auto *dialog = env.window->findChild<ShowView *>();
    QVERIFY(dialog);
    QVERIFY(paintedAsDestructive(dialog->sureButton));
    QTest::mouseClick(dialog->sureButton, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(defaults().stringForKey("UID"), QStringLiteral("anon-10"), 3000);
    QCOMPARE(env.account().lastTo("/user/delete").method, QByteArray("GET"));
    QVERIFY(!defaults().hasObjectForKey("ISLOGIN"));
    QCOMPARE(defaults().stringForKey("online_service_info"), QStringLiteral("在线客服"));
    // The page closes by itself after the reset, leaving the Me tab alone on the stack.
    QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 3000);
}

void TestSignOut::cancellationDialogCancelSendsNothing()
{
    // Opened for its window and navigation controller; the page under test is pushed straight onto
    // it.
    openMe();
    auto *page = new CancellationViewController;
    env.window->visibleNavigationController()->pushViewController(page, false);
    QTest::mouseClick(page->cancellationButton, Qt::LeftButton);
    auto *dialog = env.window->findChild<ShowView *>();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
    // The dialog must be gone before the requests are counted, so that the cancel has been fully
    // handled.
    QTRY_VERIFY(!env.window->findChild<ShowView *>());
    QCOMPARE(env.account().count("/user/delete"), 0);
    QCOMPARE(defaults().dictionaryRepresentation(), kLoggedIn);
}

void TestSignOut::resetSurvivesThePageClosingFirst()
{
    FakeReply slow = FakeReply::envelope(200, "ok", QJsonObject{{"uid", "anon-11"}});
    // The service holds this answer until releaseStalled, which gives the test time to close the
    // page first.
    slow.stall = true;
    env.account().setReply("GET", "/user/delete", slow);
    openMe();
    // QPointer turns null when the page is deleted, so the test can wait for its real end and not
    // just for the pop.
    QPointer<CancellationViewController> page = new CancellationViewController;
    env.window->visibleNavigationController()->pushViewController(page, false);
    page->loingOut();
    // The request must have arrived before the page is left, so that what is tested is a lost page
    // and not a deletion that was never sent.
    QTRY_VERIFY_WITH_TIMEOUT(env.account().count("/user/delete") == 1, 3000);
    // The user leaves before the service answers: the account is gone all the same.
    page->backButton();
    // With the page destroyed before the answer is released, the reset below can't depend on it
    // being alive.
    QTRY_VERIFY_WITH_TIMEOUT(!page, 3000);
    env.account().releaseStalled();
    QTRY_COMPARE_WITH_TIMEOUT(defaults().stringForKey("UID"), QStringLiteral("anon-11"), 3000);
    QVERIFY(!defaults().hasObjectForKey("ISLOGIN"));
}

QTEST_MAIN(TestSignOut)
#include "tst_sign_out.moc"
