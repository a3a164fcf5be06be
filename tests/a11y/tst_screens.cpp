#include "AccessibleAudit.h"

#include "app/AppDelegate.h"
#include "app/PlaceholderViewController.h"
#include "app/TabbarViewController.h"
#include "core/UserDefaults.h"
#include "core/ui/HUDView.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/WebViewController.h"
#include "core/ui/web/WebAddress.h"
#include "core/ui/web/WebPageView.h"
#include "fakes/SampleState.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenTestEnv.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace AccessibleAudit;

// Every screen the app can open, with the sample replies, as a screen reader meets it: every control
// named by what it shows, acting through its accessibility action.
class TestScreens final : public QObject
{
    Q_OBJECT

private:
    ScreenTestEnv env;
    SampleState m_state;

    // Screens the app only shows as the root of a stack (tabs, the start of onboarding).
    static bool isRoot(const QString &className)
    {
        static const QStringList roots{"StartViewController", "TabbarViewController", "HomeViewController",
                                       "DataViewController",  "RecordViewController", "WeightViewController",
                                       "MeViewController",    "IDFViewController",    "LeadTheProblemViewController"};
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
    ViewController *open(const QString &className, const QVariantMap &args = {})
    {
        env.window.reset();
        waitForNetworkIdle();
        env.freshWindow();
        if (!QTest::qWaitForWindowExposed(env.window.get()))
            return nullptr;
        ViewController *screen = ScreenRegistry::shared().create(className, args.isEmpty() ? argsFor(className) : args);
        if (!screen)
            return nullptr;
        if (className == QLatin1String("TabbarViewController")) {
            env.window->setRootViewController(screen);
        } else if (isRoot(className)) {
            env.window->setRootViewController(new JKBaseNavgationController(screen));
        } else {
            auto *nav = new JKBaseNavgationController(new PlaceholderViewController(QStringLiteral("root")));
            env.window->setRootViewController(nav);
            nav->pushViewController(screen, false);
        }
        settle();
        return screen;
    }

    void openTab(int tab)
    {
        if (tab < 0)
            return;
        if (auto *tabs = qobject_cast<TabbarViewController *>(env.window->rootViewController())) {
            tabs->setSelectedIndex(tab);
            settle();
        }
    }

    // The controls a reader can press or set on the window now, as (class, name) in reading order.
    QList<QPair<QString, QString>> controls()
    {
        QList<QPair<QString, QString>> list;
        forEachShown(QAccessible::queryAccessibleInterface(env.window.get()), [&](QAccessibleInterface *i) {
            auto *w = qobject_cast<QWidget *>(i->object());
            if (w && w->isVisible() && w->isEnabled() && isActionable(i) && !i->state().editable)
                list.append({QString::fromLatin1(w->metaObject()->className()), i->text(QAccessible::Name)});
        });
        return list;
    }

    QAccessibleInterface *control(const QPair<QString, QString> &which)
    {
        QAccessibleInterface *hit = nullptr;
        forEachShown(QAccessible::queryAccessibleInterface(env.window.get()), [&](QAccessibleInterface *i) {
            auto *w = qobject_cast<QWidget *>(i->object());
            if (!hit && w && w->isVisible() && isActionable(i) && !i->state().editable &&
                QString::fromLatin1(w->metaObject()->className()) == which.first &&
                i->text(QAccessible::Name) == which.second)
                hit = i;
        });
        return hit;
    }

    // Acts on one control through its accessibility action as a screen reader does, and says what
    // went wrong: nothing happened, or an overlay it opened did not take focus, has unnamed controls,
    // or does not close through its close control and give focus back.
    QStringList actOn(const QPair<QString, QString> &which)
    {
        const QString label = which.first + QLatin1Char(' ') + which.second;
        QAccessibleInterface *iface = control(which);
        if (!iface)
            return {}; // the screen changed with the sample state (a phase switched); nothing to judge
        auto *w = qobject_cast<QWidget *>(iface->object());
        if (QAccessibleValueInterface *value = iface->valueInterface()) {
            const int before = value->currentValue().toInt();
            const int target = before < value->maximumValue().toInt() ? before + 1 : before - 1;
            value->setCurrentValue(target);
            if (value->currentValue().toInt() != target)
                return {QStringLiteral("value not set: %1").arg(label)};
            return {};
        }
        QPointer<QWidget> opener(w);
        QWidget *overlayBefore = env.window->topOverlay();
        bool clicked = false;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            connect(b, &QAbstractButton::clicked, this, [&clicked] { clicked = true; });
        w->setFocus(Qt::OtherFocusReason);
        const QString action = hasAction(iface, QAccessibleActionInterface::pressAction())
                                   ? QAccessibleActionInterface::pressAction()
                                   : QAccessibleActionInterface::toggleAction();
        iface->actionInterface()->doAction(action);
        // Push buttons animate the press and report the tap a moment later.
        if (qobject_cast<QAbstractButton *>(w) && !QTest::qWaitFor([&clicked] { return clicked; }, 1000))
            return {QStringLiteral("action \"%1\" does not tap: %2").arg(action, label)};
        settle();
        QPointer<QWidget> overlay = env.window->topOverlay();
        if (!overlay || overlay == overlayBefore || qobject_cast<HUDView *>(overlay.data()))
            return {};
        QStringList found;
        const QString where =
            QStringLiteral(" (overlay %1 from %2)").arg(QString::fromLatin1(overlay->metaObject()->className()), label);
        if (!QTest::qWaitFor(
                [&] {
                    return !overlay || overlay->isAncestorOf(QApplication::focusWidget()) ||
                           QApplication::focusWidget() == overlay;
                },
                2000))
            found << QStringLiteral("focus stays outside") + where;
        if (!overlay)
            return found;
        for (const QString &p : problems(overlay))
            found << p + where;
        // Its close control, else Esc (a notice with one button).
        if (QAccessibleInterface *close = findClose(overlay))
            press(close);
        else if (QWidget *f = QApplication::focusWidget())
            QTest::keyClick(f, Qt::Key_Escape);
        if (!QTest::qWaitFor([&] { return !overlay || overlay->isHidden(); }, 2000))
            return found << QStringLiteral("neither its close control nor Esc closes it") + where;
        if (opener && opener->isVisible() &&
            !QTest::qWaitFor([&] { return QApplication::focusWidget() == opener; }, 2000))
            found << QStringLiteral("focus not given back to the opener") + where;
        return found;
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
        env.recordNavigation();
        QVERIFY(env.start());
        QVERIFY(env.services.loadSampleRoutes());
        m_state.install(env.services);
        m_state.startPlan(FakeRequest(), env.clock.now());
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("80012345"), QStringLiteral("UID"));
        // First-use overlays are checked on their own below; here the screens under them.
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("isShowTip"));
        AppDelegate::registerScreens();
        QAccessible::setActive(true);
    }

    void cleanupTestCase()
    {
        env.window.reset();
        waitForNetworkIdle();
        env.stop();
    }

    // The user's state for a row: stored values (an empty value removes the key), set before the
    // screen opens and put back after.
    void applyDefaults(const QVariantMap &defaults)
    {
        UserDefaults &store = UserDefaults::standardUserDefaults();
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
            if (it.value().toString().isEmpty())
                store.removeObjectForKey(it.key());
            else
                store.setObject(it.value().toString(), it.key());
        }
    }

    void init()
    {
        // The sample user: activated, not logged in, first-use tips seen.
        applyDefaults({{"UID", "80012345"}, {"isShowTip", "1"}, {"ISLOGIN", ""}});
    }

    void namesCarryWhatControlsShow_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QVariantMap>("defaults");
        QTest::addColumn<QVariantMap>("args");
        const QStringList names = ScreenRegistry::shared().classNames();
        QVERIFY(names.contains(QStringLiteral("TabbarViewController")));
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name << -1 << QVariantMap() << QVariantMap();
        for (int tab = 0; tab < 5; ++tab)
            QTest::newRow(qPrintable(QStringLiteral("TabbarViewController tab %1").arg(tab)))
                << QStringLiteral("TabbarViewController") << tab << QVariantMap() << QVariantMap();
        QTest::newRow("HomeViewController first use")
            << QStringLiteral("HomeViewController") << -1 << QVariantMap{{"isShowTip", ""}} << QVariantMap();
        QTest::newRow("MeViewController logged in")
            << QStringLiteral("MeViewController") << -1 << QVariantMap{{"ISLOGIN", "1"}} << QVariantMap();
        QTest::newRow("UserPlanViewController day plan") << QStringLiteral("UserPlanViewController") << -1
                                                         << QVariantMap() << QVariantMap{{"ids", "16"}, {"types", "0"}};
        QTest::newRow("UserPlanViewController week plan")
            << QStringLiteral("UserPlanViewController") << -1 << QVariantMap()
            << QVariantMap{{"ids", "20"}, {"types", "1"}};
    }

    void namesCarryWhatControlsShow()
    {
        QFETCH(QString, className);
        QFETCH(int, tab);
        QFETCH(QVariantMap, defaults);
        QFETCH(QVariantMap, args);
        applyDefaults(defaults);
        ViewController *screen = open(className, args);
        QVERIFY(screen);
        if (tab >= 0) {
            auto *tabs = qobject_cast<TabbarViewController *>(screen);
            QVERIFY(tabs);
            tabs->setSelectedIndex(tab);
            settle();
        }
        QStringList found = problems(env.window.get());
        // Every Tab stop says what it is.
        for (QWidget *w : env.window->focusOrder()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            // The web page's content reads by the page's own tree.
            if (w->inherits("QQuickWidget"))
                continue;
            if (iface && iface->text(QAccessible::Name).simplified().isEmpty() && !iface->state().editable)
                found << QStringLiteral("Tab stop without a name: %1").arg(describe(iface));
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Every control acts through its accessibility action; the sheets, popups and dialogs they open
    // take focus, read right, close through their close control and give focus back. Each control is
    // tried on a freshly opened screen.
    void everyControlActs_data() { namesCarryWhatControlsShow_data(); }
    void everyControlActs()
    {
        QFETCH(QString, className);
        QFETCH(int, tab);
        QFETCH(QVariantMap, defaults);
        QFETCH(QVariantMap, args);
        applyDefaults(defaults);
        QVERIFY(open(className, args));
        openTab(tab);
        QList<QPair<QString, QString>> list = controls();
        QStringList found;
        for (const auto &which : std::as_const(list)) {
            // The tab items are the tab bar's own (checked on their own below).
            if (which.first == QLatin1String("TabBarButton"))
                continue;
            applyDefaults(defaults);
            QVERIFY(open(className, args));
            openTab(tab);
            found << actOn(which);
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Each tab item is a page tab named by its title whose action selects the tab.
    void tabItemsArePageTabs()
    {
        auto *tabs = qobject_cast<TabbarViewController *>(open(QStringLiteral("TabbarViewController")));
        QVERIFY(tabs);
        const QStringList titles{"断食", "数据", "记录", "体重", "我的"};
        for (int i = titles.size() - 1; i >= 0; --i) {
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(tabs->tabBar()->button(i));
            QCOMPARE(item->role(), QAccessible::PageTab);
            QCOMPARE(item->text(QAccessible::Name), titles.at(i));
            QVERIFY(item->actionInterface());
            item->actionInterface()->doAction(item->actionInterface()->actionNames().value(0));
            QTRY_COMPARE(tabs->selectedIndex(), i);
            QVERIFY(QAccessible::queryAccessibleInterface(tabs->tabBar()->button(i))->state().selected);
        }
    }

    // Esc goes back from a pushed page also while the web page inside it has the keyboard.
    void escGoesBackFromAFocusedWebPage()
    {
        auto *page = qobject_cast<WebViewController *>(
            open(QStringLiteral("WebViewController"), {{QStringLiteral("url"), WebAddress::userAgreementUrl()},
                                                       {QStringLiteral("titleStr"), QStringLiteral("用户协议")}}));
        QVERIFY(page);
        QSignalSpy loaded(page, &WebViewController::didFinishNavigation);
        QVERIFY(loaded.count() > 0 || loaded.wait(20000));
        QVERIFY(page->webView());
        QWidget *web = page->webView()->widget();
        web->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(QApplication::focusWidget() &&
                    (QApplication::focusWidget() == web || web->isAncestorOf(QApplication::focusWidget())));
        NavigationController *nav = env.window->visibleNavigationController();
        QCOMPARE(nav->count(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(nav->count(), 1, 5000);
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
        QPointer<ViewController> shown = env.window->topViewController();
        NavigationController *nav = env.window->visibleNavigationController();
        QPointer<ViewController> page = nav ? nav->topViewController() : nullptr;
        QAccessibleInterface *back = findPressable(env.window->activeLayer(), QStringLiteral("返回"));
        if (!back)
            back = findPressable(env.window->activeLayer(), QStringLiteral("关闭"));
        QVERIFY2(back, "no control named 返回 or 关闭");
        env.navigator->calls.clear();
        QVERIFY(press(back));
        settle();
        // Back from the plan list asks for the main screen instead.
        QTRY_VERIFY(!shown || env.window->topViewController() != shown || !page || nav->topViewController() != page ||
                    env.navigator->calls == QStringList{QStringLiteral("gohome")});
    }
};

int main(int argc, char **argv)
{
    // The web engine plugin needs it before the application object (pages are among the screens).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestScreens test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_screens.moc"
