#include "AccessibleAudit.h"

#include "app/AppDelegate.h"
#include "app/PlaceholderViewController.h"
#include "app/TabbarViewController.h"
#include "core/JKBaseNavgationController.h"
#include "core/ScreenRegistry.h"
#include "core/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"
#include "tests/support/FakeService.h"
#include "tests/support/NetworkIdle.h"
#include "tests/support/SampleState.h"

#include <QtTest>
#include <memory>

using namespace AccessibleAudit;

// Every screen the app can open, with the sample replies, as a screen reader meets it: every control
// named by what it shows, acting through its accessibility action.
class TestScreens final : public QObject
{
    Q_OBJECT

private:
    FakeServices m_services;
    SampleState m_state;
    std::unique_ptr<Window> m_window;

    // Screens the app only shows as the root of a stack (tabs, the start of onboarding).
    static bool isRoot(const QString &className)
    {
        static const QStringList roots{"StartViewController",  "TabbarViewController",        "HomeViewController",
                                       "DataViewController",   "RecordViewController",        "WeightViewController",
                                       "MeViewController",     "IDFViewController",           "LeadTheProblemViewController"};
        return roots.contains(className);
    }

    // What the app passes when it pushes these.
    static QVariantMap argsFor(const QString &className)
    {
        if (className == QLatin1String("NomvaraViewController"))
            return {{QStringLiteral("type"), QStringLiteral("1")}};
        return {};
    }

    // A fresh window with the screen pushed over a plain root (so it has a back arrow), or as the
    // root for the screens that only ever are one.
    ViewController *open(const QString &className)
    {
        m_window.reset();
        waitForNetworkIdle();
        m_window = std::make_unique<Window>();
        m_window->makeKeyAndVisible();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        ViewController *screen = ScreenRegistry::shared().create(className, argsFor(className));
        if (!screen)
            return nullptr;
        if (className == QLatin1String("TabbarViewController")) {
            m_window->setRootViewController(screen);
        } else if (isRoot(className)) {
            m_window->setRootViewController(new JKBaseNavgationController(screen));
        } else {
            auto *nav = new JKBaseNavgationController(new PlaceholderViewController(QStringLiteral("root")));
            m_window->setRootViewController(nav);
            nav->pushViewController(screen, false);
        }
        settle();
        return screen;
    }

    void settle()
    {
        waitForNetworkIdle();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        waitForNetworkIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_services.start());
        QVERIFY(m_services.loadSampleRoutes());
        m_state.install(m_services);
        m_state.startPlan(FakeRequest(), QDateTime::currentDateTime());
        m_services.installEnvironment();
        Animation::setEnabled(false);
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("80012345"), QStringLiteral("UID"));
        // First-use overlays are checked on their own below; here the screens under them.
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("isShowTip"));
        AppDelegate::registerScreens();
        QAccessible::setActive(true);
    }

    void cleanupTestCase()
    {
        m_window.reset();
        waitForNetworkIdle();
    }

    void namesCarryWhatControlsShow_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("tab");
        const QStringList names = ScreenRegistry::shared().classNames();
        QVERIFY(names.contains(QStringLiteral("TabbarViewController")));
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name << -1;
        for (int tab = 0; tab < 5; ++tab)
            QTest::newRow(qPrintable(QStringLiteral("TabbarViewController tab %1").arg(tab)))
                << QStringLiteral("TabbarViewController") << tab;
    }

    void namesCarryWhatControlsShow()
    {
        QFETCH(QString, className);
        QFETCH(int, tab);
        ViewController *screen = open(className);
        QVERIFY(screen);
        if (tab >= 0) {
            auto *tabs = qobject_cast<TabbarViewController *>(screen);
            QVERIFY(tabs);
            tabs->setSelectedIndex(tab);
            settle();
        }
        const QStringList found = problems(m_window.get());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Every pushed or presented screen goes back through its back (or close) control's action.
    void backArrowActs_data()
    {
        QTest::addColumn<QString>("className");
        for (const QString &name : ScreenRegistry::shared().classNames()) {
            // The result page has no way back by design: it only goes on.
            if (!isRoot(name) && name != QLatin1String("leadResultsViewController"))
                QTest::newRow(qPrintable(name)) << name;
        }
    }

    void backArrowActs()
    {
        QFETCH(QString, className);
        QVERIFY(open(className));
        // The top page or presented screen the user sees now.
        QPointer<ViewController> shown = m_window->topViewController();
        NavigationController *nav = m_window->visibleNavigationController();
        QPointer<ViewController> page = nav ? nav->topViewController() : nullptr;
        QAccessibleInterface *back = findPressable(m_window->activeLayer(), QStringLiteral("返回"));
        if (!back)
            back = findPressable(m_window->activeLayer(), QStringLiteral("关闭"));
        QVERIFY2(back, "no control named 返回 or 关闭");
        QVERIFY(press(back));
        settle();
        QTRY_VERIFY(!shown || m_window->topViewController() != shown || !page || nav->topViewController() != page);
    }
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
