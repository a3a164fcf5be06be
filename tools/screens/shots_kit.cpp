// Shots of the screen kit itself: navigation inside tabs, a picker sheet, a toast, an alert.
#include "Shots.h"

#include "core/ui/HUDToast.h"
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/JKBaseViewController.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WheelPicker.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPainter>

namespace {

// A root page that draws its own header, like most of the app's pages.
class DemoRootPage final : public JKBaseViewController
{
public:
    // The title must be set here, because viewDidLoad reads it for the header.
    explicit DemoRootPage(const QString &title) { setTitle(title); }

protected:
    // Vertical positions are offsets from the bottom of the status bar. The card starts at top +
    // 60 and is 150 high, so it ends at top + 210 and leaves 26 above the button at top + 236.
    void viewDidLoad() override
    {
        JKBaseViewController::viewDidLoad();
        // palette() returns a const reference, so the colour is changed on a copy and set back.
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xFA));
        setPalette(pal);
        const int top = ScreenMetrics::statusBarHeight();
        auto *head = PlainLabel::make(this, Fonts::semibold(22), QColor(0x22, 0x22, 0x22), title());
        head->setGeometry(20, top + 8, 300, 36);
        auto *card = new QWidget(this);
        // The object name ties the style to this one widget. A rule without the #card selector
        // would also apply to the labels inside it.
        card->setObjectName(QStringLiteral("card"));
        card->setStyleSheet(
            QStringLiteral("#card{background:%1;border-radius:12px;}").arg(Theme::hex(Theme::Colour::White)));
        card->setGeometry(15, top + 60, ScreenMetrics::width() - 30, 150);
        auto *t = PlainLabel::make(card, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary),
                                   QStringLiteral("今日断食"));
        t->setGeometry(16, 14, 200, 22);
        auto *v = PlainLabel::make(card, Fonts::named(QStringLiteral("DINAlternate-Bold"), 36),
                                   Theme::color(Theme::Colour::Brand), QStringLiteral("14:32:08"));
        v->setGeometry(16, 46, 300, 48);
        auto *s = PlainLabel::make(card, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary),
                                   QStringLiteral("目标 16 小时 · 已完成 90%"));
        s->setGeometry(16, 104, 300, 20);
        auto *open = new Button(QStringLiteral("查看详情"), this);
        open->setFont(Fonts::medium(16));
        open->setTitleColor(Qt::white);
        open->setBackgroundColor(Theme::color(Theme::Colour::Brand));
        // Half of the button's height of 44, which makes its ends fully round.
        open->setCornerRadius(22);
        open->setGeometry(40, top + 236, ScreenMetrics::width() - 80, 44);
    }
};

// A plain list of settings to push onto a tab. It draws no header and starts its rows at y = 12
// without adding the status bar height, so it depends on the navigation controller for the space
// above.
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
        // Runs parallel to rows. The loop counts rows and reads values at the same index, so both
        // lists need the same length.
        const QStringList values = {QStringLiteral("16 小时"), QStringLiteral("10:00 - 18:00"), QStringLiteral("09:30"),
                                    QStringLiteral("2000 ml")};
        for (int i = 0; i < rows.size(); ++i) {
            auto *row = new Button(this);
            // The button has no text of its own, only child labels, so the name is given to it for
            // accessibility.
            row->setAccessibleName(rows.at(i));
            row->setBackgroundColor(Qt::white);
            // Rows are 56 apart but 55 high, at 12, 68, 124 and 180. The one unit left between
            // them lets the page background show as a dividing line.
            row->setGeometry(0, 12 + i * 56, ScreenMetrics::width(), 55);
            auto *l = PlainLabel::make(row, Fonts::regular(16), Theme::color(Theme::Colour::TextPrimary), rows.at(i));
            l->setGeometry(20, 0, 200, 55);
            auto *v =
                PlainLabel::make(row, Fonts::regular(15), Theme::color(Theme::Colour::TextSecondary), values.at(i));
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The right edge is at width - 220 + 200, or width - 20, matching the left margin of
            // 20.
            v->setGeometry(ScreenMetrics::width() - 220, 0, 200, 55);
        }
    }
};

// Builds three tabs, each a DemoRootPage inside its own navigation controller. Nothing owns the
// result yet, so the caller has to hand it to a window.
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
        // The item is set on the page and not on the controller around it. The selected picture's
        // name is the normal one with "select" added, so tabbar_one becomes tabbar_oneselect.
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
        // The size is taken from the parent once, in the constructor. The parent must therefore
        // have its final size before a sheet is made.
        setGeometry(parent->rect());
        const int h = 300 + ScreenMetrics::bottomInset();
        m_panel = new QWidget(this);
        m_panel->setObjectName(QStringLiteral("panel"));
        m_panel->setStyleSheet(QStringLiteral("#panel{background:%1;border-top-left-radius:16px;"
                                              "border-top-right-radius:16px;}")
                                   .arg(Theme::hex(Theme::Colour::White)));
        // Anchors the panel to the bottom edge. Its height includes the bottom inset, so the 300
        // used by the content stays clear of that strip.
        m_panel->setGeometry(0, height() - h, width(), h);
        auto *title = PlainLabel::make(m_panel, Fonts::medium(17), Theme::color(Theme::Colour::TextPrimary),
                                       QStringLiteral("当前体重"));
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(0, 0, width(), 54);
        auto *cancel = new Button(QStringLiteral("取消"), m_panel);
        cancel->setTitleColor(Theme::color(Theme::Colour::TextSecondary));
        cancel->setGeometry(8, 5, 60, 44);
        auto *save = new Button(QStringLiteral("保存"), m_panel);
        save->setTitleColor(Theme::color(Theme::Colour::Brand));
        save->setFont(Fonts::medium(15));
        save->setGeometry(width() - 68, 5, 60, 44);
        QStringList kg;
        // The wheel holds 30 to 300, so the row for a weight is the weight minus 30.
        for (int i = 30; i <= 300; ++i)
            kg << QString::number(i);
        QStringList tenth;
        for (int i = 0; i <= 9; ++i)
            tenth << QString::number(i);
        auto *whole = new WheelPicker(m_panel);
        whole->setRows(kg);
        // Row 32, which is 62. Together with row 5 of the second wheel the sheet reads 62.5 kg.
        whole->setCurrentRow(62 - 30);
        whole->setGeometry(50, 64, 130, 210);
        auto *dot =
            PlainLabel::make(m_panel, Fonts::medium(24), Theme::color(Theme::Colour::Brand), QStringLiteral("."));
        dot->setAlignment(Qt::AlignCenter);
        // The wheels start at 64 and are 210 high, so their middle is at 64 + 105; taking off 18,
        // half of the label's height, centres the dot at y = 151. It fills the 15 between the
        // first wheel's right edge at 180 and the second wheel at 195.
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
        // Dims the screen behind the sheet with black at 102 of 255, or 40 percent. The panel is a
        // child widget and is painted after this, so it keeps its own colour.
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 102));
    }

private:
    // Parent of the title, the buttons and both wheels, so they move and are deleted with it.
    QWidget *m_panel = nullptr;
};

ShotRegistrar tabsShot(QStringLiteral("kit_tabs"), [](ShotContext &ctx) {
    ctx.window().setRootViewController(demoTabs());
    ctx.settle();
});

// Shows something over the demo tabs once they are laid out.
void overDemoTabs(ShotContext &ctx, const std::function<void()> &show)
{
    ctx.window().setRootViewController(demoTabs());
    ctx.settle();
    // Runs after the first settle, so that anything which measures the window, such as DemoSheet,
    // sees it laid out. The second settle gives what was shown time to appear.
    show();
    ctx.settle();
}

ShotRegistrar navShot(QStringLiteral("kit_navigation"), [](ShotContext &ctx) {
    TabBarController *tabs = demoTabs();
    ctx.window().setRootViewController(tabs);
    ctx.settle();
    // demoTabs wraps each page in a navigation controller, so the selected child can be cast to
    // one. The push stays within that tab.
    auto *nav = qobject_cast<NavigationController *>(tabs->selectedViewController());
    nav->pushViewController(new DemoDetailPage, false);
    ctx.settle();
});

ShotRegistrar sheetShot(QStringLiteral("kit_sheet"), [](ShotContext &ctx) {
    // The window owns the sheet as its parent, so no pointer is kept. A child added to a window
    // that is already visible stays hidden until show is called.
    overDemoTabs(ctx, [&ctx] { (new DemoSheet(&ctx.window()))->show(); });
});

ShotRegistrar toastShot(QStringLiteral("kit_toast"), [](ShotContext &ctx) {
    overDemoTabs(ctx, [] { HUDToast::showSuccess(QStringLiteral("保存成功")); });
});

ShotRegistrar alertShot(QStringLiteral("kit_alert"), [](ShotContext &ctx) {
    overDemoTabs(ctx, [] {
        // Both actions leave their last two fields empty, as no button is pressed in this shot.
        QList<Alert::Action> actions{{QStringLiteral("取消"), Alert::Style::Cancel, {}, {}},
                                     {QStringLiteral("确定"), Alert::Style::Default, {}, {}}};
        Alert::show(QStringLiteral("小提示"), QStringLiteral("当前正在断食中，确定开始进食吗？"), actions);
    });
});

ShotRegistrar loadingShot(QStringLiteral("kit_loading"), [](ShotContext &ctx) {
    overDemoTabs(ctx, [] { HUDToast::showActivityMessage(QStringLiteral("加载中...")); });
});

} // namespace
