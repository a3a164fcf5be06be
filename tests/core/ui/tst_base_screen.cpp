// The base screen's two rules: another user identifier resets what a screen shows and asks again
// (at once when shown, as it appears when hidden); a new day does the same for a screen following today.
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/JKBaseViewController.h"
#include "fakes/MockClock.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QTest>

namespace {
class FollowingScreen final : public JKBaseViewController
{
public:
    FollowingScreen(bool account, bool day)
    {
        if (account)
            followAccount();
        if (day)
            followToday();
    }
    QStringList log;

protected:
    void reloadOnAppear() override { log << QStringLiteral("reload"); }
    void resetForAccount(const QString &previous) override { log << QStringLiteral("account:") + previous; }
    void resetForDay() override { log << QStringLiteral("day:") + followedDay().toString(Qt::ISODate); }
};
} // namespace

class TestBaseScreen final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Animation::setEnabled(false);
        window = std::make_unique<Window>();
        window->makeKeyAndVisible();
        UserIdentity::setUid(QStringLiteral("first"));
    }
    void cleanupTestCase() { window.reset(); }

    void anotherAccountResetsAndAsksAgain();
    void aNewDayResetsAndAsksAgain();

private:
    std::unique_ptr<Window> window;
};

void TestBaseScreen::anotherAccountResetsAndAsksAgain()
{
    auto *shown = new FollowingScreen(true, false);
    auto *hidden = new FollowingScreen(true, false);
    auto *indifferent = new FollowingScreen(false, false);
    auto *tabs = new TabBarController;
    tabs->setViewControllers({new JKBaseNavgationController(shown), new JKBaseNavgationController(hidden),
                              new JKBaseNavgationController(indifferent)});
    window->setRootViewController(tabs);
    QTRY_VERIFY(shown->isVisible());
    QCOMPARE(shown->log, QStringList{QStringLiteral("reload")});
    shown->log.clear();

    UserIdentity::setUid(QStringLiteral("second"));
    QCOMPARE(shown->log, (QStringList{QStringLiteral("account:first"), QStringLiteral("reload")}));
    // A hidden screen resets at once and asks as it appears.
    QCOMPARE(hidden->log, QStringList{QStringLiteral("account:first")});
    QVERIFY(indifferent->log.isEmpty());
    tabs->setSelectedIndex(1);
    QTRY_COMPARE(hidden->log, (QStringList{QStringLiteral("account:first"), QStringLiteral("reload")}));
    // The same identifier again is no change.
    shown->log.clear();
    UserIdentity::setUid(QStringLiteral("second"));
    QVERIFY(shown->log.isEmpty());
    window->setRootViewController(new ViewController);
}

void TestBaseScreen::aNewDayResetsAndAsksAgain()
{
    MockClock clock(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59), QTimeZone("Asia/Shanghai")));
    ScopedClock scoped(clock);
    auto *shown = new FollowingScreen(false, true);
    auto *hidden = new FollowingScreen(false, true);
    auto *tabs = new TabBarController;
    tabs->setViewControllers({new JKBaseNavgationController(shown), new JKBaseNavgationController(hidden)});
    window->setRootViewController(tabs);
    QTRY_VERIFY(shown->isVisible());
    shown->log.clear();

    // Midnight passes while the screen is shown: it resets and asks without being shown again.
    clock.setNow(QDateTime(QDate(2024, 3, 2), QTime(0, 0, 1), QTimeZone("Asia/Shanghai")));
    QTRY_VERIFY_WITH_TIMEOUT(!shown->log.isEmpty(), 10000);
    QCOMPARE(shown->log, (QStringList{QStringLiteral("day:2024-03-02"), QStringLiteral("reload")}));
    // The hidden one learns of the day as it appears, before it asks.
    QVERIFY(hidden->log.isEmpty());
    tabs->setSelectedIndex(1);
    QTRY_COMPARE(hidden->log, (QStringList{QStringLiteral("day:2024-03-02"), QStringLiteral("reload")}));
    // Shown again on the same day: it only asks.
    shown->log.clear();
    tabs->setSelectedIndex(0);
    QTRY_COMPARE(shown->log, QStringList{QStringLiteral("reload")});
    window->setRootViewController(new ViewController);
}

QTEST_MAIN(TestBaseScreen)
#include "tst_base_screen.moc"
