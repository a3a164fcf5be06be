/*
 * Runs the data tab: it loads the statistics and the fasting history with two independent requests
 * and spreads the replies over three cards. The history list is also kept here, to fill the
 * history page when it opens and to refresh it while it is open. Separate loaded flags let a
 * failed request leave earlier figures alone, while a first failure shows as unknown. A change of
 * account clears the data, the flags and the cards.
 */
#include "home/stats/DataViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/JXRequest.h"
#include "home/HomeApi.h"
#include "home/stats/DataHeaderBar.h"
#include "home/stats/DataOneView.h"
#include "home/stats/DataThreeView.h"
#include "home/stats/DataTwoView.h"
#include "home/stats/HistoryViewController.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPalette>

namespace {
// The chart card ends at 427 + 270 = 697, so this leaves 3 below it.
constexpr int kContentHeight = 700;
}

DataViewController::DataViewController(QWidget *parent) : JKBaseViewController(parent)
{
    followAccount();
}

int DataViewController::scrollHeight(int screenHeight, int statusBarHeight)
{
    // A status bar higher than 20 also takes off 34 at the bottom. With a screen of 812 and a
    // status bar of 44 this gives 812 - 88 - 34 - 49 - 15 = 626; with 667 and 20 it gives 667 - 64
    // - 49 - 15 = 539.
    return screenHeight - (statusBarHeight + 44) - (statusBarHeight > 20 ? 34 : 0) - 49 - 15;
}

void DataViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Theme::color(Theme::Colour::PageBackground));

    const int w = ScreenMetrics::width();
    m_header = new DataHeaderBar(QStringLiteral("数据"), false, this);
    backView = new QWidget(this);

    mainScroll = new ScrollView(backView);
    mainScroll->setPagingEnabled(true);
    mainScroll->setContentSize(QSize(0, kContentHeight));
    // The cards and headings below are children of this widget, so their frames are in scroll
    // content coordinates and move with it.
    m_content = mainScroll->contentWidget();

    oneView = new DataOneView(QRect(12, 12, w - 24, 74), m_content);
    addlableWithTitle(QStringLiteral("历史记录"), QRect(12, 86, w - 24, 40), 0);
    twoView = new DataTwoView(QRect(12, 124, w - 24, 246), m_content);
    twoView->gobuttonBlock = [this] { openHistory(); };
    addlableWithTitle(QStringLiteral("最近的断食"), QRect(12, 387, w - 24, 40), 0);
    threeView = new DataThreeView(QRect(12, 427, w - 24, 270), m_content);
    layoutPage();
}

QWidget *DataViewController::addlableWithTitle(const QString &title, const QRect &frame, int type)
{
    Q_UNUSED(type)
    auto *holder = new QWidget(m_content);
    holder->setGeometry(frame);
    auto *label = PlainLabel::make(holder, Fonts::medium(16), QColor(Qt::black), title);
    label->setGeometry(0, 0, 200, 40);
    return holder;
}

void DataViewController::reloadOnAppear()
{
    // Reset once for both requests, so that if both fail the user is told once per appearance and
    // not twice.
    m_failureSaid = false;
    getData();
    getHistory();
}

void DataViewController::getData()
{
    HomeApi::statistics(
        this,
        [this](const FastingStatistics &stats) {
            m_statisticsLoaded = true;
            oneView->setStatistics(stats);
            threeView->setChart(stats.chart);
        },
        [this](bool said) {
            // Totals never loaded are unknown, not zero; loaded ones stay.
            if (!m_statisticsLoaded)
                oneView->showUnknown();
            loadFailed(said);
        });
}

void DataViewController::getHistory()
{
    // Only a list replaces the history: anything else would empty the list the history page opens
    // with while the card above it still shows a fast.
    HomeApi::history(
        this,
        [this](const QJsonArray &rows) {
            // Read before the flag is set, or the first reply could not be told from later ones.
            const bool first = !m_historyLoaded;
            m_historyLoaded = true;
            m_historyFailed = false;
            dataArray = rows;
            if (!dataArray.isEmpty())
                twoView->setDict(dataArray.first().toObject());
            else if (first)
                twoView->clear(); // known now to be none, after a failure may have been shown
            if (m_historyPage)
                m_historyPage->setDataArray(dataArray);
        },
        [this](bool said) {
            // Not "no fasts yet": nobody knows.
            if (!m_historyLoaded) {
                // Remembered so that a history page opened later also starts in the failed state.
                m_historyFailed = true;
                twoView->showLoadFailed();
                if (m_historyPage)
                    m_historyPage->setLoadFailed();
            }
            loadFailed(said);
        });
}

void DataViewController::loadFailed(bool said)
{
    // Stays silent when the caller passes true or when the other request has already shown the
    // message.
    if (said || m_failureSaid)
        return;
    m_failureSaid = true;
    HomeApi::showLoadFailed();
}

void DataViewController::resetForAccount(const QString &)
{
    // The statistics, the last fast and the history list (the open history page's too) go at once.
    dataArray = QJsonArray();
    m_statisticsLoaded = false;
    m_historyLoaded = false;
    m_historyFailed = false;
    // Done before the check below, since emptying the page needs none of this tab's own widgets.
    if (m_historyPage)
        m_historyPage->setDataArray(dataArray);
    // The cards are created in viewDidLoad, so until then there is nothing to clear and the
    // pointers are still null.
    if (!isViewLoaded())
        return;
    oneView->clear();
    twoView->clear();
    threeView->clear();
    // An open history page is this tab shown: it asks again as a shown tab does.
    if (!isVisible() && m_historyPage && m_historyPage->isVisible())
        reloadOnAppear();
}

void DataViewController::openHistory()
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *history = new HistoryViewController;
    history->setDataArray(dataArray);
    // Follows setDataArray, so the failed state is the last thing the new page is told.
    if (m_historyFailed)
        history->setLoadFailed();
    // Keeps hold of the page so that later replies, failures and account changes reach it while it
    // is open.
    m_historyPage = history;
    nav->pushViewController(history, true);
}

void DataViewController::layoutPage()
{
    // A resize can arrive before viewDidLoad has built the header and the scroll view.
    if (!m_header)
        return;
    const int w = width() > 0 ? width() : ScreenMetrics::width();
    const int top = DataHeaderBar::barHeight();
    m_header->setGeometry(0, 0, w, top);
    const int scrollH = scrollHeight(ScreenMetrics::height(), ScreenMetrics::statusBarHeight());
    // At least as high as the scroll view inside it, so a page lower than the screen does not cut
    // the scroll view off.
    backView->setGeometry(0, top, w, std::max(scrollH, height() - top));
    mainScroll->setGeometry(0, 0, w, scrollH);
}

void DataViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    layoutPage();
}
