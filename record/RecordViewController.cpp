#include "record/RecordViewController.h"

#include "core/JXDateUtils.h"
#include "core/JXRequestFeedback.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"
#include "record/RecordApi.h"
#include "record/RecordRows.h"
#include "record/RecordStepCounter.h"
#include "record/calendar/recordSelectTimeView.h"
#include "record/sheets/homeEditWeightView.h"
#include "record/sheets/recordSetWalkView.h"
#include "record/tab/RecordTableViewCell.h"
#include "record/tab/recordEatTableViewCell.h"
#include "record/tab/recordStateTableViewCell.h"

#include <QLabel>

namespace {
constexpr int kBarHeight = 44;
}

RecordViewController::RecordViewController(QWidget *parent) : JKBaseViewController(parent)
{
    setObjectName(QStringLiteral("RecordViewController"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#RecordViewController{background:%1;}").arg(Theme::hex(Theme::Colour::White)));
    followAccount();
}

RecordViewController::~RecordViewController()
{
    // The popup lives on the window; it must not call back into a page that is gone.
    if (m_selectTimeView)
        m_selectTimeView->deleteLater();
}

void RecordViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);

    m_titleLabel =
        PlainLabel::make(this, Fonts::medium(22), Theme::color(Theme::Colour::Black), QStringLiteral("记录"));
    m_dayLabel = PlainLabel::make(this, Fonts::regular(14), Theme::color(Theme::Colour::TextMuted), {},
                                  Qt::AlignRight | Qt::AlignVCenter);
    m_moreButton = new Button(this);
    m_moreButton->setImage(QStringLiteral("record_calendar"));
    m_moreButton->setAccessibleName(QStringLiteral("日历"));
    connect(m_moreButton, &QAbstractButton::clicked, this, &RecordViewController::moreButtonClick);

    m_mainTable = new TableView(this);
    TableView::DataSource source;
    source.numberOfSections = [] { return int(RecordRows::dataArray().size()); };
    source.numberOfRows = [](int section) { return int(RecordRows::dataArray().value(section).size()); };
    source.rowHeight = [this](int section, int row) { return RecordRows::rowHeight(m_records, section, row); };
    source.cellForRow = [this](int section, int row) { return cellFor(section, row); };
    source.headerHeight = [](int) { return 40; };
    source.headerView = [](int section) {
        auto *header = new QWidget;
        header->setAttribute(Qt::WA_StyledBackground);
        header->setStyleSheet(QStringLiteral("background:%1;").arg(Theme::hex(Theme::Colour::SectionBackground)));
        header->setFixedHeight(40);
        auto *label = PlainLabel::make(header, Fonts::system(16), Theme::color(Theme::Colour::Black),
                                       RecordRows::sectionTitle(section));
        label->setGeometry(12, 0, ScreenMetrics::width(), 40);
        return header;
    };
    m_mainTable->setDataSource(std::move(source));

    m_day = RecordDay::today(JXDateUtils::getYYYYMMDDCurrentTime());
    layoutPage();
    reloadTable();
    getDataWithTime(m_day.shown(), QStringLiteral("0"));
    handleInitGetSteps();
}

void RecordViewController::reloadOnAppear()
{
    m_failureSaid = false;
    getDataWithTime(m_day.toAsk(JXDateUtils::getYYYYMMDDCurrentTime()), QStringLiteral("0"));
}

void RecordViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    if (isViewLoaded())
        layoutPage();
}

void RecordViewController::layoutPage()
{
    const int w = width() > 0 ? width() : ScreenMetrics::width();
    const int h = height() > 0 ? height() : ScreenMetrics::height();
    const int status = ScreenMetrics::statusBarHeight();
    m_titleLabel->setGeometry(16, status, 120, kBarHeight);
    m_moreButton->setGeometry(w - 52, status + 2, 40, 40);
    m_dayLabel->setGeometry(w - 200, status, 146, kBarHeight);
    m_mainTable->setGeometry(0, status + kBarHeight, w, std::max(0, h - status - kBarHeight));
}

void RecordViewController::getDataWithTime(const QString &day, const QString &type)
{
    // Only the newest request's answer is shown (the road drops older ones), so a slow answer for
    // an earlier day never replaces the day picked after it. The day and its records change
    // together when the answer is accepted: a failure leaves the screen as it was, label included.
    // Keeps a picked day pending across the appearance that follows the calendar closing: asked
    // again then, its failure is still said.
    m_day.asked(day, type == QLatin1String("1"));
    const QString askedToday = JXDateUtils::getYYYYMMDDCurrentTime();
    RecordApi::dayRecords(
        day, this,
        [this, day, askedToday](const RecordDayData &records) {
            ++m_replyCount;
            const QString today = JXDateUtils::getYYYYMMDDCurrentTime();
            m_day.answered(day, askedToday, today);
            m_records = records;
            m_hasData = true;
            m_loadFailed = false;
            followStepsDay();
            reloadTable();
            // Asked for today just before midnight: the day it showed is over, ask for the new one.
            if (m_day.followsToday() && !m_day.isNow())
                getDataWithTime(today, QStringLiteral("0"));
        },
        [this, picked = m_day.requestedPick()](const QString &shownMessage) {
            ++m_replyCount;
            m_day.failed();
            // Nothing loaded yet: the figures are unknown, and the tab says so once per appearance.
            const bool nothingShown = !m_hasData;
            if (nothingShown && !m_loadFailed) {
                m_loadFailed = true;
                reloadTable();
            }
            // A picked day that cannot be shown is said once; other background reloads stay quiet.
            const bool say = picked || (nothingShown && !m_failureSaid);
            if (say && shownMessage.isEmpty()) {
                m_failureSaid = m_failureSaid || !picked;
                RecordApi::showError(QStringLiteral("加载失败，请稍后重试"));
            }
        });
}

void RecordViewController::resetForAccount(const QString &)
{
    // The old account's records go at once and the tab starts again on today. The step count is
    // the device's, not the account's: it stays unless the day moved on.
    m_records = RecordDayData();
    m_hasData = false;
    m_loadFailed = false;
    m_day = RecordDay::today(JXDateUtils::getYYYYMMDDCurrentTime());
    if (!isViewLoaded())
        return;
    followStepsDay();
    reloadTable();
}

void RecordViewController::followStepsDay()
{
    if (!m_day.isNow() || m_day.shown() == m_stepsDay)
        return;
    // Yesterday's steps are not today's.
    m_walkNumber = 0;
    handleInitGetSteps();
}

void RecordViewController::reloadTable()
{
    m_dayLabel->setText(m_day.isNow() ? QStringLiteral("今天") : m_day.shown());
    m_mainTable->reloadData();
}

QWidget *RecordViewController::cellFor(int section, int row)
{
    if (section == 1 && row == 0 && !m_records.diet.isEmpty()) {
        auto *cell = new recordEatTableViewCell;
        cell->resize(ScreenMetrics::width(), RecordRows::rowHeight(m_records, section, row));
        cell->setArray(m_records.diet);
        cell->rightButton()->setVisible(m_day.isNow());
        cell->recordEatTableViewCellBlock = [this] { pushPage(ScreenNames::RecordDietViewController); };
        return cell;
    }
    if (section == 1 && row == 1 && !m_records.body.isEmpty()) {
        auto *cell = new recordStateTableViewCell;
        cell->resize(ScreenMetrics::width(), RecordRows::rowHeight(m_records, section, row));
        cell->setArray(m_records.body);
        cell->rightButton()->setVisible(m_day.isNow());
        cell->recordStateTableViewCellBlock = [this] { pushPage(ScreenNames::RecordBodyViewController); };
        return cell;
    }
    auto *cell = new RecordTableViewCell;
    RecordRows::Row dict = RecordRows::dataArray().value(section).value(row);
    // After a failed first load the water and the step target are unknown, not blank.
    if (section == 0 && row == 0)
        dict[QStringLiteral("subLable")] = m_loadFailed ? QStringLiteral("--/--ML") : RecordRows::waterText(m_records);
    else if (section == 0 && row == 1)
        dict[QStringLiteral("subLable")] =
            m_loadFailed ? QStringLiteral("%1/--步").arg(m_walkNumber) : RecordRows::stepsText(m_records, m_walkNumber);
    cell->setDict(dict);
    if (section == 0 && row == 0)
        cell->setProgress(RecordRows::waterFraction(m_records));
    else if (section == 0 && row == 1)
        cell->setProgress(RecordRows::stepsFraction(m_records, m_walkNumber));
    cell->rightButton()->setVisible(m_day.isNow());
    cell->rightButton()->setTag(RecordRows::tagFor(section, row));
    cell->RecordTableViewCellbuttonClick = [this](int tag) { rightButtonClick(tag); };
    return cell;
}

void RecordViewController::rightButtonClick(int tag)
{
    Window *window = Window::keyWindow();
    QPointer<RecordViewController> self(this);
    // The sheets ask for the day shown, which is today whenever they can be opened.
    const auto refresh = [self] {
        if (self)
            self->getDataWithTime(self->m_day.followsToday() ? JXDateUtils::getYYYYMMDDCurrentTime()
                                                             : self->m_day.shown(),
                                  QStringLiteral("0"));
    };
    switch (RecordRows::actionForTag(tag)) {
    case RecordRows::Action::Water:
        pushPage(ScreenNames::recordWaterViewController);
        break;
    case RecordRows::Action::Steps:
        if (window) {
            auto *sheet = new recordSetWalkView(window->rect(), window);
            sheet->openOn(m_records.stepTarget);
            sheet->setRecordSetWalkViewBlock(refresh);
            sheet->present(window);
        }
        break;
    case RecordRows::Action::Weight:
        if (window) {
            auto *sheet = new homeEditWeightView(window->rect(), window);
            sheet->setHomeEditViewBlock(refresh);
            sheet->present(window);
        }
        break;
    case RecordRows::Action::Diet:
        pushPage(ScreenNames::RecordDietViewController);
        break;
    case RecordRows::Action::Body:
        pushPage(ScreenNames::RecordBodyViewController);
        break;
    case RecordRows::Action::None:
        break;
    }
}

void RecordViewController::pushPage(const QString &className)
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    if (ViewController *page = ScreenRegistry::shared().create(className))
        nav->pushViewController(page, true);
}

void RecordViewController::moreButtonClick()
{
    Window *window = Window::keyWindow();
    if (!window || m_selectTimeView)
        return;
    auto *popup = new recordSelectTimeView(window->rect(), window);
    QPointer<RecordViewController> self(this);
    popup->setRecordSelectTimeViewBlok([self](const QString &day) {
        if (self)
            self->pickedDay(day);
    });
    m_selectTimeView = popup;
    popup->present(window);
}

void RecordViewController::pickedDay(const QString &day)
{
    if (m_selectTimeView)
        m_selectTimeView->removeFromSuperview();
    // The picked day replaces the shown one when its records arrive.
    getDataWithTime(day, QStringLiteral("1"));
}

void RecordViewController::handleInitGetSteps()
{
    const QString today = JXDateUtils::getYYYYMMDDCurrentTime();
    m_stepsDay = today;
    RecordStepCounter::todaySteps(HealthStore::shared(), this, [this, today](qint64 steps) {
        // A count for a day the tab has moved on from is not shown.
        if (today != m_stepsDay)
            return;
        m_walkNumber = steps;
        reloadTable();
    });
}
