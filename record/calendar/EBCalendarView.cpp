/*
 * Stacks a title bar, a weekday row and a grid of day cells below the status bar. createMonthData
 * builds the month's models, sets the view's height from their number and calls reloadData, which
 * matches the cells to the models and lays everything out. A tap goes through didSelectItem, which
 * stores the date, refreshes the cells and then calls didSelectedDate. The selection lives in
 * m_selectedDate, and reloadData derives the ring from it.
 */
#include "record/calendar/EBCalendarView.h"

#include "core/Clock.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"
#include "record/calendar/EBCalendarDayCell.h"
#include "record/calendar/EBCalenderNavigationView.h"
#include "record/calendar/EBCalenderWeekView.h"

namespace {
constexpr int kTitleHeight = 40;
constexpr int kWeekHeight = 35;
constexpr int kLineHeight = 35;
} // namespace

EBCalendarView::EBCalendarView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("EBCalendarView{background:%1;}").arg(Theme::hex(Theme::Colour::White)));
    m_navigationView = new EBCalenderNavigationView(this);
    m_navigationView->calenderNavigationViewDidChangeMonth = [this](EBCalenderNavigationView *, bool) {
        // The calendar shows one month only: the title bar's button closes it.
        if (ebcalendarClose)
            ebcalendarClose();
    };
    m_weekView = new EBCalenderWeekView(this);
    m_collectionView = new QWidget(this);
    m_collectionView->setAttribute(Qt::WA_StyledBackground);
    m_collectionView->setStyleSheet(QStringLiteral("background:%1;").arg(Theme::hex(Theme::Colour::White)));
    m_weekView->setWeeks({QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                          QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六")});
    // Comes last because it writes to the title bar and creates cells inside m_collectionView.
    createMonthData(Clock::shared().now().date());
}

int EBCalendarView::gridTop() const
{
    return ScreenMetrics::statusBarHeight() + kTitleHeight + kWeekHeight;
}

void EBCalendarView::createMonthData(const QDate &date)
{
    m_currentYear = date.year();
    m_currentMonth = date.month();
    m_navigationView->setShowDate(date.toString(QStringLiteral("yyyy-MM")));
    m_dates = EBCalendarModel::monthData(date, Clock::shared().now().date());
    // Tall enough to hold every line below the status-bar offset, so each day can be tapped.
    const int lines = EBCalendarModel::lineCount(m_dates.size());
    // Replaces the height given in the frame. With a status bar of 20, gridTop is 95; 2 blanks and
    // 31 days need 5 lines, so the height is 95 + 175 + 10 = 280.
    resize(width(), gridTop() + lines * kLineHeight + 10);
    reloadData();
}

void EBCalendarView::reloadData()
{
    // Cells are added and removed at the end only, so the index each click handler captured stays
    // the cell's position.
    while (m_cells.size() > m_dates.size())
        delete m_cells.takeLast();
    while (m_cells.size() < m_dates.size()) {
        auto *cell = new EBCalendarDayCell(m_collectionView);
        const int index = int(m_cells.size());
        connect(cell, &QAbstractButton::clicked, this, [this, index] { didSelectItem(index); });
        cell->show();
        m_cells.append(cell);
    }
    for (int i = 0; i < m_dates.size(); ++i) {
        EBCalendarModel model = m_dates.at(i);
        // The mark goes on a copy, not into m_dates. Without the isValid test, blanks would match
        // while nothing is selected, since two invalid dates compare equal.
        if (m_selectedDate.isValid() && model.date() == m_selectedDate)
            model.selected = true;
        m_cells[i]->configWithCalendarModel(model);
    }
    layoutParts();
}

void EBCalendarView::didSelectItem(int index)
{
    if (index < 0 || index >= m_dates.size())
        return;
    const EBCalendarModel &model = m_dates.at(index);
    if (model.isBlank())
        return;
    for (EBCalendarModel &m : m_dates)
        m.selected = false;
    // Stored before the reload, which looks for this date to draw the ring.
    m_selectedDate = model.date();
    reloadData();
    if (didSelectedDate)
        didSelectedDate(this, m_selectedDate);
}

void EBCalendarView::resizeEvent(QResizeEvent *)
{
    layoutParts();
}

void EBCalendarView::layoutParts()
{
    const int w = width();
    const int status = ScreenMetrics::statusBarHeight();
    m_navigationView->setGeometry(0, status, w, kTitleHeight);
    m_weekView->setGeometry(0, status + kTitleHeight, w, kWeekHeight);
    m_collectionView->setGeometry(0, gridTop(), w, std::max(0, height() - gridTop()));
    const double cellW = w / 7.0;
    for (int i = 0; i < m_cells.size(); ++i) {
        const int col = i % 7;
        const int line = i / 7;
        // The width is the difference between two truncated edges, so neighbours meet without
        // gaps: at 375 wide, column 0 spans 0 to 53 and column 1 spans 53 to 107.
        m_cells[i]->setGeometry(int(cellW * col), line * kLineHeight, int(cellW * (col + 1)) - int(cellW * col),
                                kLineHeight);
    }
}
