/*
 * Launches the shell with its regular screen registrations and checks by type that the tabs and
 * the root switchers build the real controllers. It complements the start-up tests, which replace
 * these screens with placeholders and so cannot notice a missing or wrong registration. Both tests
 * use a local AppDelegate and cast what its window holds; the registrations are made once, before
 * either runs.
 */
#include "account/MeViewController.h"
#include "app/AppDelegate.h"
#include "app/PlaceholderViewController.h"
#include "app/StartViewController.h"
#include "app/TabbarViewController.h"
#include "home/HomeViewController.h"
#include "home/stats/DataViewController.h"
#include "plan/list/NomvaraViewController.h"
#include "plan/onboarding/IDFViewController.h"
#include "plan/onboarding/LeadTheProblemViewController.h"
#include "plan/onboarding/leadResultsViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "record/RecordViewController.h"
#include "record/weight/WeightViewController.h"

#include <QTest>

#include <functional>

// The shell opens the real screens of every area, not stand-ins that merely carry their names.
class TestRealScreens final : public QObject
{
    Q_OBJECT

private slots:
    // OpenedScreens::install() is left out here on purpose of the checks: it would put
    // placeholders over the registrations under test.
    void initTestCase()
    {
        Animation::setEnabled(false);
        // Nothing answers: the screens' own requests fail at once.
        qputenv("NOMVARA_DATA_URL", "http://127.0.0.1:1");
        qputenv("NOMVARA_ACCOUNT_URL", "http://127.0.0.1:1");
        AppDelegate::registerScreens();
    }

    void tabsHoldTheRealScreens()
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions({});
        delegate.gohome();
        auto *tabs = qobject_cast<TabbarViewController *>(delegate.window()->rootViewController());
        QVERIFY(tabs);
        tabs->loadViewIfNeeded();
        const QList<ViewController *> stacks = tabs->viewControllers();
        QCOMPARE(stacks.size(), 5);
        // Listed in tab order, since the loop pairs entry i with stack i. A change to the order of
        // the tabs has to be made here too.
        const QList<std::function<bool(ViewController *)>> isExpected = {
            [](ViewController *v) { return qobject_cast<HomeViewController *>(v) != nullptr; },
            [](ViewController *v) { return qobject_cast<DataViewController *>(v) != nullptr; },
            [](ViewController *v) { return qobject_cast<RecordViewController *>(v) != nullptr; },
            [](ViewController *v) { return qobject_cast<WeightViewController *>(v) != nullptr; },
            [](ViewController *v) { return qobject_cast<MeViewController *>(v) != nullptr; },
        };
        for (int i = 0; i < 5; ++i) {
            auto *nav = qobject_cast<NavigationController *>(stacks.at(i));
            QVERIFY(nav);
            ViewController *root = nav->rootViewController();
            // Checked before the type so that a placeholder is reported by its object name; the
            // class name in the next check would not tell which screen it stands for.
            QVERIFY2(!qobject_cast<PlaceholderViewController *>(root), qPrintable(root->objectName()));
            QVERIFY2(isExpected.at(i)(root), qPrintable(QString::fromLatin1(root->metaObject()->className())));
        }
    }

    void switchersOpenTheRealScreens()
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions({});
        // Reads the window's root afresh on each call, because a switcher replaces the root and a
        // pointer kept from before would be stale. Null for a root that is no navigation stack,
        // which fails the cast.
        const auto rootOf = [&delegate]() -> ViewController * {
            auto *nav = qobject_cast<NavigationController *>(delegate.window()->rootViewController());
            return nav ? nav->rootViewController() : nullptr;
        };
        // Checked before any switcher runs: a fresh launch starts on the start screen.
        QVERIFY(qobject_cast<StartViewController *>(rootOf()));
        delegate.goleadVc();
        QVERIFY(qobject_cast<LeadTheProblemViewController *>(rootOf()));
        delegate.goIDF();
        QVERIFY(qobject_cast<IDFViewController *>(rootOf()));
        delegate.goleadResultVC();
        QVERIFY(qobject_cast<leadResultsViewController *>(rootOf()));
        delegate.goplaneListViewandType(QStringLiteral("0"));
        QVERIFY(qobject_cast<NomvaraViewController *>(rootOf()));
    }
};

// Provides main() with an application object, which the widgets need before they can be created.
QTEST_MAIN(TestRealScreens)
#include "tst_real_screens.moc"
