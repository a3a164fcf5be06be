#include "tests/support/ScreenTestEnv.h"

#include "app/AppDelegate.h"
#include "app/LZCustomTabbar.h"
#include "app/TabbarViewController.h"
#include "core/UserDefaults.h"
#include "home/HomeViewController.h"
#include "home/header/homeHeaderView.h"
#include "home/tips/homeTipOneView.h"
#include "home/tips/homeTipTwoView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {
const QByteArray kFasting = R"({"plan_id":"16","title":"16:8 轻断食","mod":"1","type":"1","button":"开始进食",
    "current_duration":"3600","current_remaining":"7200","current_time_dot":"0.5",
    "create_at":"2024-03-01 07:00:00","estimated_end":"2024-03-01 10:00:00",
    "blood_glucose_status":{"name":"血糖稳定期","level":"2"}})";

QRect inWindow(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint()), w->size());
}

// Where a centred label's text is drawn, in window coordinates.
QRect textInWindow(const QLabel *l, const QWidget *window)
{
    QRect text(QPoint(), l->fontMetrics().size(0, l->text()));
    text.moveCenter(l->rect().center());
    return text.translated(l->mapTo(window, QPoint()));
}

// Presses a button the way assistive tools do.
void press(QWidget *button)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}
} // namespace

// The first-use overlays over the whole tab screen: every note readable on its own backing, beside
// (not over) what it points at, and nothing over the tab bar's raised centre button.
class TestTipOverlays final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void notesBesideTheirSpotlights_data();
    void notesBesideTheirSpotlights();

private:
    ScreenTestEnv env;
};

void TestTipOverlays::initTestCase()
{
    env.recordNavigation();
    QVERIFY(env.start());
    AppDelegate::registerScreens();
    env.reply("GET", "/api/home/findPlanEntity", kFasting);
    env.reply("GET", "/api/water/getWaterInfo", R"({"finish_num":"800","water_total":"2000"})");
}

void TestTipOverlays::cleanupTestCase()
{
    ScreenMetrics::setScreenSize(QSize());
    env.stop();
}

void TestTipOverlays::notesBesideTheirSpotlights_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("375 x 667") << QSize(375, 667);
    QTest::newRow("375 x 812") << QSize(375, 812);
}

void TestTipOverlays::notesBesideTheirSpotlights()
{
    QFETCH(QSize, screen);
    ScreenMetrics::setScreenSize(screen);
    UserDefaults::standardUserDefaults().removeObjectForKey("isShowTip");
    Window window;
    window.resize(screen);
    window.makeKeyAndVisible();
    auto *tabs = new TabbarViewController;
    window.setRootViewController(tabs);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *home = window.findChild<HomeViewController *>();
    QVERIFY(home);
    QTRY_VERIFY(!home->plan().isEmpty());
    const QRect raised = inWindow(tabs->customTabBar()->button(), &window);
    homeHeaderView *header = home->headerView();

    for (int step = 0; step < 2; ++step) {
        const auto shown = [&]() -> HomeTipOverlay * {
            HomeTipOverlay *t = step == 0 ? static_cast<HomeTipOverlay *>(window.findChild<homeTipOneView *>())
                                          : static_cast<HomeTipOverlay *>(window.findChild<homeTipTwoView *>());
            return t && t->isVisible() ? t : nullptr;
        };
        // The press of an assistive tool lands a moment later.
        QTRY_VERIFY2(shown(), step == 0 ? "first" : "second");
        HomeTipOverlay *tip = shown();
        tip->raise();
        const QRectF note = tip->noteRect();
        const QRect button = inWindow(tip->button(), &window);
        // Beside the spotlight, clear of the tab bar's centre button and of each other.
        QVERIFY(!note.intersects(tip->spotlight()));
        QVERIFY(!QRectF(button).intersects(tip->spotlight()));
        QVERIFY(!note.intersects(raised));
        QVERIFY(!button.intersects(raised));
        QVERIFY(!note.intersects(button));
        QVERIFY(QRectF(window.rect()).contains(note));
        QVERIFY(window.rect().contains(button));

        // What the note points at stays in the light.
        if (step == 0) {
            for (QLabel *l : {header->startTime(), header->endTime(), header->eatTime(), header->shengyuTime()})
                QVERIFY(tip->spotlight().contains(textInWindow(l, &window)));
        } else {
            QVERIFY(tip->spotlight().contains(inWindow(header->nomvaraeButton(), &window)));
        }

        // The note has a backing of its own: its corner is the backing's white, not the dimmed screen.
        const QImage shot = window.grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QPoint corner = ((note.topLeft() + QPointF(6, 6)) * ratio).toPoint();
        QCOMPARE(shot.pixelColor(corner), QColor(Qt::white));
        const QPoint away = ((note.bottomLeft() + QPointF(-6, -6)) * ratio).toPoint();
        QVERIFY(shot.pixelColor(away).lightness() < 200);

        QVERIFY(tip->button()->accessibleName().contains(step == 0 ? "下一步" : "我知道了"));
        press(tip->button());
    }
    QTRY_VERIFY(!window.findChild<homeTipTwoView *>());
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("isShowTip"), QStringLiteral("1"));
    window.setRootViewController(new ViewController);
    QVERIFY(waitForNetworkIdle());
}

QTEST_MAIN(TestTipOverlays)
#include "tst_tip_overlays.moc"
