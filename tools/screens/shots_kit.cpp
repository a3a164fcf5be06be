// Shots of the screen kit itself: navigation inside tabs, a picker sheet, a toast, an alert.
#include "Shots.h"

#include "core/ui/HUDToast.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/JKBaseViewController.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WheelPicker.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPainter>

namespace {

QLabel *label(const QString &text, const QFont &font, const QString &color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color:%1;").arg(color));
    return l;
}

// A root page that draws its own header, like most of the app's pages.
class DemoRootPage final : public JKBaseViewController
{
public:
    explicit DemoRootPage(const QString &title) { setTitle(title); }

protected:
    void viewDidLoad() override
    {
        JKBaseViewController::viewDidLoad();
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xFA));
        setPalette(pal);
        const int top = ScreenMetrics::statusBarHeight();
        auto *head = label(title(), Fonts::semibold(22), QStringLiteral("#222222"), this);
        head->setGeometry(20, top + 8, 300, 36);
        auto *card = new QWidget(this);
        card->setObjectName(QStringLiteral("card"));
        card->setStyleSheet(QStringLiteral("#card{background:#FFFFFF;border-radius:12px;}"));
        card->setGeometry(15, top + 60, ScreenMetrics::width() - 30, 150);
        auto *t = label(QStringLiteral("今日断食"), Fonts::medium(16), QStringLiteral("#333333"), card);
        t->setGeometry(16, 14, 200, 22);
        auto *v = label(QStringLiteral("14:32:08"), Fonts::named(QStringLiteral("DINAlternate-Bold"), 36),
                        QStringLiteral("#27CE99"), card);
        v->setGeometry(16, 46, 300, 48);
        auto *s = label(QStringLiteral("目标 16 小时 · 已完成 90%"), Fonts::regular(13), QStringLiteral("#999999"), card);
        s->setGeometry(16, 104, 300, 20);
        auto *open = new Button(QStringLiteral("查看详情"), this);
        open->setFont(Fonts::medium(16));
        open->setTitleColor(Qt::white);
        open->setBackgroundColor(QColor(0x27, 0xCE, 0x99));
        open->setCornerRadius(22);
        open->setGeometry(40, top + 236, ScreenMetrics::width() - 80, 44);
    }
};

class DemoDetailPage final : public JKBaseViewController
{
public:
    DemoDetailPage() { setTitle(QStringLiteral("断食设置")); }

protected:
    void viewDidLoad() override
    {
        JKBaseViewController::viewDidLoad();
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xFA));
        setPalette(pal);
        const QStringList rows = {QStringLiteral("断食时长"), QStringLiteral("进食窗口"), QStringLiteral("提醒时间"),
                                  QStringLiteral("每日饮水目标")};
        const QStringList values = {QStringLiteral("16 小时"), QStringLiteral("10:00 - 18:00"),
                                    QStringLiteral("09:30"), QStringLiteral("2000 ml")};
        for (int i = 0; i < rows.size(); ++i) {
            auto *row = new Button(this);
            row->setAccessibleName(rows.at(i));
            row->setBackgroundColor(Qt::white);
            row->setGeometry(0, 12 + i * 56, ScreenMetrics::width(), 55);
            auto *l = label(rows.at(i), Fonts::regular(16), QStringLiteral("#333333"), row);
            l->setGeometry(20, 0, 200, 55);
            auto *v = label(values.at(i), Fonts::regular(15), QStringLiteral("#999999"), row);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setGeometry(ScreenMetrics::width() - 220, 0, 200, 55);
        }
    }
};

TabBarController *demoTabs()
{
    auto *tabs = new TabBarController;
    const struct
    {
        const char *title;
        const char *image;
    } items[] = {{"断食", "tabbar_one"}, {"数据", "tabbar_two"}, {"我的", "tabbar_five"}};
    QList<ViewController *> children;
    for (const auto &item : items) {
        auto *page = new DemoRootPage(QString::fromUtf8(item.title));
        page->tabBarItem() = {QString::fromUtf8(item.title), QString::fromUtf8(item.image),
                              QString::fromUtf8(item.image) + QStringLiteral("select")};
        children << new JKBaseNavgationController(page);
    }
    tabs->setViewControllers(children);
    return tabs;
}

// A bottom sheet with two wheel pickers, as the weight sheets use.
class DemoSheet final : public QWidget
{
public:
    explicit DemoSheet(QWidget *parent) : QWidget(parent)
    {
        setGeometry(parent->rect());
        const int h = 300 + ScreenMetrics::bottomInset();
        m_panel = new QWidget(this);
        m_panel->setObjectName(QStringLiteral("panel"));
        m_panel->setStyleSheet(QStringLiteral("#panel{background:#FFFFFF;border-top-left-radius:16px;"
                                              "border-top-right-radius:16px;}"));
        m_panel->setGeometry(0, height() - h, width(), h);
        auto *title = label(QStringLiteral("当前体重"), Fonts::medium(17), QStringLiteral("#333333"), m_panel);
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(0, 0, width(), 54);
        auto *cancel = new Button(QStringLiteral("取消"), m_panel);
        cancel->setTitleColor(QColor(0x99, 0x99, 0x99));
        cancel->setGeometry(8, 5, 60, 44);
        auto *save = new Button(QStringLiteral("保存"), m_panel);
        save->setTitleColor(QColor(0x27, 0xCE, 0x99));
        save->setFont(Fonts::medium(15));
        save->setGeometry(width() - 68, 5, 60, 44);
        QStringList kg;
        for (int i = 30; i <= 300; ++i)
            kg << QString::number(i);
        QStringList tenth;
        for (int i = 0; i <= 9; ++i)
            tenth << QString::number(i);
        auto *whole = new WheelPicker(m_panel);
        whole->setRows(kg);
        whole->setCurrentRow(62 - 30);
        whole->setGeometry(50, 64, 130, 210);
        auto *dot = label(QStringLiteral("."), Fonts::medium(24), QStringLiteral("#27CE99"), m_panel);
        dot->setAlignment(Qt::AlignCenter);
        dot->setGeometry(180, 64 + 105 - 18, 15, 36);
        auto *frac = new WheelPicker(m_panel);
        frac->setRows(tenth);
        frac->setCurrentRow(5);
        frac->setSuffix(QStringLiteral("kg"));
        frac->setGeometry(195, 64, 130, 210);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 102));
    }

private:
    QWidget *m_panel = nullptr;
};

ShotRegistrar tabsShot(QStringLiteral("kit_tabs"), [](ShotContext &ctx) {
    ctx.window().setRootViewController(demoTabs());
    ctx.settle();
});

ShotRegistrar navShot(QStringLiteral("kit_navigation"), [](ShotContext &ctx) {
    TabBarController *tabs = demoTabs();
    ctx.window().setRootViewController(tabs);
    ctx.settle();
    auto *nav = qobject_cast<NavigationController *>(tabs->selectedViewController());
    nav->pushViewController(new DemoDetailPage, false);
    ctx.settle();
});

ShotRegistrar sheetShot(QStringLiteral("kit_sheet"), [](ShotContext &ctx) {
    ctx.window().setRootViewController(demoTabs());
    ctx.settle();
    (new DemoSheet(&ctx.window()))->show();
    ctx.settle();
});

ShotRegistrar toastShot(QStringLiteral("kit_toast"), [](ShotContext &ctx) {
    ctx.window().setRootViewController(demoTabs());
    ctx.settle();
    HUDToast::showSuccess(QStringLiteral("保存成功"));
    ctx.settle();
});

ShotRegistrar alertShot(QStringLiteral("kit_alert"), [](ShotContext &ctx) {
    ctx.window().setRootViewController(demoTabs());
    ctx.settle();
    QList<Alert::Action> actions{{QStringLiteral("取消"), Alert::Style::Cancel, {}, {}},
                                 {QStringLiteral("确定"), Alert::Style::Default, {}, {}}};
    Alert::show(QStringLiteral("小提示"), QStringLiteral("当前正在断食中，确定开始进食吗？"), actions);
    ctx.settle();
});

ShotRegistrar loadingShot(QStringLiteral("kit_loading"), [](ShotContext &ctx) {
    ctx.window().setRootViewController(demoTabs());
    ctx.settle();
    HUDToast::showActivityMessage(QStringLiteral("加载中..."));
    ctx.settle();
});

} // namespace
