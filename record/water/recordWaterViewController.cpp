/*
 * Shows the day's water figures and keeps them in step with the service. viewDidLoad builds the
 * widgets, places them and asks for the data. getData is the one path that fills the figures, the
 * list and the values the sheets open on; a saved cup or a sheet's callback runs it again instead
 * of changing labels locally. layoutPage derives the positions from the page size and m_viewtop,
 * so resizing and sliding the panel share the same arithmetic.
 */
#include "record/water/recordWaterViewController.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"
#include "record/RecordApi.h"
#include "record/water/LXWaveProgressView.h"
#include "record/water/RecordWaterLogic.h"
#include "record/water/recordWaterPickerView.h"
#include "record/water/recordWaterTableViewCell.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>

namespace {
constexpr int kBarHeight = 44;
constexpr int kWaveSide = 230;
// Taller than the circle: layoutPage puts the circle's top at 150 - 115 - 10 = 25, so it ends at
// 255 and leaves 35 pixels below it.
constexpr int kWaveArea = 290;
constexpr int kHandleHeight = 56;
} // namespace

recordWaterViewController::recordWaterViewController(QWidget *parent) : JKBaseViewController(parent)
{
    setObjectName(QStringLiteral("recordWaterViewController"));
    setAttribute(Qt::WA_StyledBackground);
    // The selector must match the object name set above; it keeps the background off the child
    // widgets. A QWidget subclass paints a style sheet background only with WA_StyledBackground.
    setStyleSheet(QStringLiteral("#recordWaterViewController{background:#F4FAFF;}"));
    setHidesBottomBarWhenPushed(true);
}

recordWaterViewController::~recordWaterViewController() = default;

Button *recordWaterViewController::makeValueButton(const QString &title, int tag)
{
    auto *button = new Button(this);
    button->setTag(tag);
    button->setBackgroundColor(Qt::white);
    button->setCornerRadius(12);
    button->setAccessibleName(title);
    auto *caption = new QLabel(title, button);
    // layoutPage finds the caption again by this name to place it; with another name it would stay
    // unplaced.
    caption->setObjectName(QStringLiteral("caption"));
    caption->setFont(Fonts::regular(13));
    caption->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::hex(Theme::Colour::TextSecondary)));
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The tag is captured by value and later decides which values, title and opening row the sheet
    // gets.
    connect(button, &QAbstractButton::clicked, this, [this, tag] { waterButtonClick(tag); });
    return button;
}

void recordWaterViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    // The page draws its own top bar with back button and title, so the shared navigation bar
    // would double it.
    setVhb_prefersNavigationBarHidden(true);

    m_topBar = new QWidget(this);
    m_backButton = new Button(m_topBar);
    m_backButton->setImage(QStringLiteral("nav_black"));
    m_backButton->setAccessibleName(QStringLiteral("返回"));
    connect(m_backButton, &QAbstractButton::clicked, this, &recordWaterViewController::backAction);
    m_titleLabel = PlainLabel::make(m_topBar, Fonts::medium(18), Theme::color(Theme::Colour::Black),
                                    QStringLiteral("饮水记录"), Qt::AlignCenter);

    m_waterBackView = new QWidget(this);
    m_progressView = new LXWaveProgressView(QRect(0, 0, kWaveSide, kWaveSide), m_waterBackView);
    m_progressView->setProgress(0);
    m_progressView->setWaveHeight(15);
    m_progressView->setSpeed(0.5);

    m_goalButton = makeValueButton(QStringLiteral("饮水目标"), RecordWaterLogic::kGoalTag);
    m_cupButton = makeValueButton(QStringLiteral("水杯容量"), RecordWaterLogic::kCupTag);
    const QColor valueColour(0x1C, 0x53, 0x9C);
    // Unknown until the first answer.
    m_zongLabel = PlainLabel::make(m_goalButton, Fonts::medium(20), valueColour,
                                   RecordWaterLogic::goalText(QJsonObject()), Qt::AlignCenter);
    m_beiLabel = PlainLabel::make(m_cupButton, Fonts::medium(20), valueColour, RecordWaterLogic::cupText(QJsonObject()),
                                  Qt::AlignCenter);
    m_progressView->progressLabel()->setText(QStringLiteral("--"));
    for (QLabel *value : {m_zongLabel, m_beiLabel})
        value->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_beishuLabel = PlainLabel::make(this, Fonts::regular(14), Theme::color(Theme::Colour::TextMuted),
                                     RecordWaterLogic::needText(QJsonObject()), Qt::AlignCenter);

    m_drinkButton = new Button(QStringLiteral("喝一杯水"), this);
    m_drinkButton->setTitleColor(Qt::white);
    m_drinkButton->setFont(Fonts::medium(18));
    m_drinkButton->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    m_drinkButton->setCornerRadius(24);
    connect(m_drinkButton, &QAbstractButton::clicked, this, &recordWaterViewController::DrinkButtonClick);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("waterPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("#waterPanel{background:%1;border-top-left-radius:20px;"
                                          "border-top-right-radius:20px;}")
                               .arg(Theme::hex(Theme::Colour::White)));
    m_upbutton = new Button(m_panel);
    m_upbutton->setTitle(QStringLiteral("今日饮水记录"));
    m_upbutton->setTitleColor(Theme::color(Theme::Colour::TextPrimary));
    m_upbutton->setFont(Fonts::medium(16));
    m_upbutton->setImage(QStringLiteral("record_water_up"));
    // Selected stands for the raised panel; upbuttonClick flips it together with the panel's
    // position.
    m_upbutton->setImage(QStringLiteral("record_water_down"), Button::State::Selected);
    m_upbutton->setImagePosition(Button::ImagePosition::Right, 6);
    connect(m_upbutton, &QAbstractButton::clicked, this, &recordWaterViewController::upbuttonClick);

    m_mainTabel = new TableView(m_panel);
    m_emptyLabel = PlainLabel::make(m_panel, Fonts::regular(14), Theme::color(Theme::Colour::TextFaint),
                                    QStringLiteral("今天还没有喝水记录"), Qt::AlignHCenter | Qt::AlignTop);
    TableView::DataSource source;
    // The callbacks read m_dataArray when the table asks, so getData only has to replace the array
    // and call reloadData; the data source is set once.
    source.numberOfRows = [this](int) { return int(m_dataArray.size()); };
    source.uniformRowHeight = [](int) { return 52; };
    // Every cup of the day; only the rows on screen are built, and reused as the list scrolls.
    source.cellForRow = [](int, int) { return new recordWaterTableViewCell; };
    // The cast relies on cellForRow creating nothing but recordWaterTableViewCell. A different
    // cell type there needs a change here too.
    source.configureCell = [this](QWidget *cell, int, int row) {
        static_cast<recordWaterTableViewCell *>(cell)->setdict(m_dataArray.at(row).toObject());
    };
    m_mainTabel->setDataSource(std::move(source));

    // Runs after the last widget is made, because layoutPage uses the child pointers unchecked.
    // getData comes at the end, as its reply writes to the labels and the table.
    setViewtop(500);
    layoutPage();
    getData();
}

void recordWaterViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has created the children, and layoutPage would then
    // use null pointers.
    if (isViewLoaded())
        layoutPage();
}

void recordWaterViewController::layoutPage()
{
    // A page without a size yet is laid out for the whole screen; the next resize corrects it.
    const int w = width() > 0 ? width() : ScreenMetrics::width();
    const int h = height() > 0 ? height() : ScreenMetrics::height();
    const int top = ScreenMetrics::statusBarHeight() + kBarHeight;
    m_topBar->setGeometry(0, 0, w, top);
    const QSize back = m_backButton->sizeHint().expandedTo(QSize(24, 24));
    m_backButton->setGeometry(10, top - kBarHeight + (kBarHeight - 36) / 2, std::max(36, back.width()), 36);
    m_titleLabel->setGeometry(60, top - kBarHeight, w - 120, kBarHeight);

    m_waterBackView->setGeometry(0, top, w, kWaveArea);
    // Centred horizontally, its centre 150 points down, as the circle is laid out on the phone.
    m_progressView->move((w - kWaveSide) / 2, 150 - kWaveSide / 2 - 10);

    const int cardsY = top + kWaveArea + 6;
    // Margins of 24 and a gap of 15: at width 375 each card is (375 - 48 - 15) / 2 = 156 wide, the
    // second starts at 195 and ends at 351, again 24 from the edge.
    const int cardW = (w - 24 * 2 - 15) / 2;
    m_goalButton->setGeometry(24, cardsY, cardW, 64);
    m_cupButton->setGeometry(24 + cardW + 15, cardsY, cardW, 64);
    for (Button *card : {m_goalButton, m_cupButton}) {
        if (auto *caption = card->findChild<QLabel *>(QStringLiteral("caption")))
            caption->setGeometry(0, 10, cardW, 18);
    }
    m_zongLabel->setGeometry(0, 30, cardW, 26);
    m_beiLabel->setGeometry(0, 30, cardW, 26);
    m_beishuLabel->setGeometry(0, cardsY + 74, w, 20);
    m_drinkButton->setGeometry((w - 240) / 2, cardsY + 104, 240, 48);

    // The height leaves m_viewtop out, so sliding changes only the position. With h 812 and top 88
    // the panel is 724 high; at 500 it starts at 588 and shows 224 pixels, at 0 it fills
    // everything below the top bar.
    m_panel->setGeometry(0, top + m_viewtop, w, std::max(0, h - top));
    m_upbutton->setGeometry(0, 0, w, kHandleHeight);
    m_mainTabel->setGeometry(0, kHandleHeight, w, std::max(0, m_panel->height() - kHandleHeight));
    m_emptyLabel->setGeometry(0, kHandleHeight + 30, w, 20);
    // Raised above the wave, cards and drink button, which the panel has to cover when it is up.
    m_panel->raise();
}

// Before the panel exists the value is only stored, and the first layout picks it up.
void recordWaterViewController::setViewtop(int top)
{
    m_viewtop = top;
    if (m_panel)
        layoutPage();
}

// Handles three outcomes. An unreached service changes no figures, a refusal updates labels and
// list but leaves the wave and the sheets' values alone, and an accepted reply updates everything.
void recordWaterViewController::getData()
{
    RecordApi::waterInfo(this, [this](const RecordApi::WaterInfo &reply) {
        if (!reply.reached) {
            // Nothing came back: what was shown stays, and a page that never loaded shows its
            // figures as unknown ("--", set as it loads) and says the list could not be loaded.
            RecordApi::showError(QStringLiteral("网络连接失败，请检查网络后重试"));
            // After an earlier success the list and its empty text still describe that answer, so
            // only a page that never loaded switches to the failure text.
            if (!m_loaded)
                showListState(false);
            // Counted on this path too, so that a wait on replyCount also ends after a failed
            // load.
            ++m_replyCount;
            return;
        }
        if (reply.accepted) {
            m_loaded = true;
            m_progressView->setProgress(RecordWaterLogic::progress(reply.data));
            // Kept as the reply's own text rather than the label text, because openOn compares and
            // sends back the user's value. A refusal leaves the last accepted values in place.
            m_goal = stringForKey(reply.data, "water_total");
            m_cup = stringForKey(reply.data, "volume");
        }
        // Labels and list follow every answer, whatever its code.
        m_zongLabel->setText(RecordWaterLogic::goalText(reply.data));
        m_beiLabel->setText(RecordWaterLogic::cupText(reply.data));
        m_beishuLabel->setText(RecordWaterLogic::needText(reply.data));
        // The array has to be replaced before reloadData, which reads the rows from it, and before
        // showListState, which tests whether it is empty.
        m_dataArray = reply.day.history;
        m_mainTabel->reloadData();
        showListState(reply.accepted);
        ++m_replyCount;
    });
}

// The text is set in either case but shows only over an empty list, so a refusal that still
// brought rows displays the rows.
void recordWaterViewController::showListState(bool loaded)
{
    // A refused or unreached load is not a day without water.
    m_emptyLabel->setText(loaded ? QStringLiteral("今天还没有喝水记录") : QStringLiteral("加载失败，请稍后重试"));
    m_emptyLabel->setVisible(m_dataArray.isEmpty());
}

// The cup is not added locally: the list, the share and the cups still to drink all come from a
// fresh read after a successful save.
void recordWaterViewController::DrinkButtonClick()
{
    RecordApi::addCup(this, [this](bool saved) {
        if (saved)
            getData();
    });
}

// Any tag other than kGoalTag opens on the cup size. Without a key window there is nothing to hold
// the sheet, and the tap does nothing.
void recordWaterViewController::waterButtonClick(int tag)
{
    Window *window = Window::keyWindow();
    if (!window)
        return;
    auto *sheet = new recordWaterPickerView(window->rect(), RecordWaterLogic::pickerValues(tag), window);
    sheet->setTitle(RecordWaterLogic::pickerTitle(tag));
    sheet->openOn(tag == RecordWaterLogic::kGoalTag ? m_goal : m_cup);
    QPointer<recordWaterViewController> self(this);
    // The sheet may outlive the page (it sits on the window): refresh only a page still there.
    sheet->setRecordWaterPickerViewBlock([self] {
        if (self)
            self->getData();
    });
    sheet->present(window);
}

void recordWaterViewController::upbuttonClick()
{
    // Reads the old state before the next line flips it: a selected handle means the panel is up,
    // so it goes down to 500. This matches the start, unselected at 500.
    setViewtop(m_upbutton->isSelected() ? 500 : 0);
    m_upbutton->setSelected(!m_upbutton->isSelected());
}

void recordWaterViewController::backAction()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
