#include "home/stats/DataViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/AppSettings.h"
#include "core/JXDictionaryAccessors.h"
#include "core/JXNetworkingRequestManager.h"
#include "home/stats/DataHeaderBar.h"
#include "home/stats/DataOneView.h"
#include "home/stats/DataThreeView.h"
#include "home/stats/DataTwoView.h"
#include "home/stats/HistoryViewController.h"
#include "home/stats/PagingScrollArea.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

#include <QLabel>
#include <QPalette>

namespace {
constexpr int kContentHeight = 700;
}

DataViewController::DataViewController(QWidget *parent) : JKBaseViewController(parent) {}

int DataViewController::scrollHeight(int screenHeight, int statusBarHeight)
{
    return screenHeight - (statusBarHeight + 44) - (statusBarHeight > 20 ? 34 : 0) - 49 - 15;
}

void DataViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, QColor(QStringLiteral("#F5F6F8")));

    const int w = ScreenMetrics::width();
    m_header = new DataHeaderBar(QStringLiteral("数据"), false, this);
    backView = new QWidget(this);

    mainScroll = new PagingScrollArea(backView);
    mainScroll->setPagingEnabled(true);
    mainScroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
    mainScroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    mainScroll->setWidget(m_content);
    mainScroll->setContentHeight(kContentHeight);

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
    auto *label = new QLabel(title, holder);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::medium(16));
    label->setStyleSheet(QStringLiteral("color:#000000;background:transparent;"));
    label->setGeometry(0, 0, 200, 40);
    return holder;
}

void DataViewController::viewWillAppear(bool animated)
{
    JKBaseViewController::viewWillAppear(animated);
    getData();
    getHistory();
}

void DataViewController::getData()
{
    QPointer<DataViewController> self(this);
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + QStringLiteral("/api/home/statisticalData"), {}, true, true,
        {{QStringLiteral("type"), QStringLiteral("1")}}, this,
        [self](const JXResponseModel &reply) {
            if (!self || reply.code != 200)
                return;
            self->oneView->setDict(reply.data);
            self->threeView->setDict(reply.data);
        },
        [](const JXResponseModel &) {});
}

void DataViewController::getHistory()
{
    QPointer<DataViewController> self(this);
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + QStringLiteral("/api/task/byHistoryInfo"), {}, false, true, {}, this,
        [self](const JXResponseModel &reply) {
            if (!self || reply.code != 200)
                return;
            // Only a list replaces the history: anything else would empty the list the history page
            // opens with while the card above it still shows a fast.
            const QJsonValue value = reply.data.value(QStringLiteral("value"));
            if (!value.isArray())
                return;
            self->dataArray = value.toArray();
            if (!self->dataArray.isEmpty())
                self->twoView->setDict(self->dataArray.first().toObject());
        },
        [](const JXResponseModel &) {});
}

void DataViewController::openHistory()
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *history = new HistoryViewController;
    history->setDataArray(dataArray);
    nav->pushViewController(history, true);
}

void DataViewController::layoutPage()
{
    if (!m_header)
        return;
    const int w = width() > 0 ? width() : ScreenMetrics::width();
    const int top = DataHeaderBar::barHeight();
    m_header->setGeometry(0, 0, w, top);
    const int scrollH = scrollHeight(ScreenMetrics::height(), ScreenMetrics::statusBarHeight());
    backView->setGeometry(0, top, w, std::max(scrollH, height() - top));
    mainScroll->setGeometry(0, 0, w, scrollH);
}

void DataViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    layoutPage();
}
