#include "home/stage/PiguTipViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/ui/JXUtils.h"
#include "home/HomeApi.h"
#include "home/stage/PiguTipTableViewCell.h"
#include "home/stats/DataHeaderBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include <QPalette>
#include <cmath>

PiguTipViewController::PiguTipViewController(QWidget *parent) : JKBaseViewController(parent) {}

QJsonObject PiguTipViewController::tipWithHeight(const QJsonObject &entry, double textWidth)
{
    QJsonObject tip = entry;
    const double h = JXUtils::heightWithLabel(stringForKey(entry, QStringLiteral("text")), 15, textWidth);
    tip.insert(QStringLiteral("height"), QString::asprintf("%f", h));
    return tip;
}

double PiguTipViewController::rowHeight(const QJsonObject &tip)
{
    bool ok = false;
    double h = stringForKey(tip, QStringLiteral("height")).toDouble(&ok);
    if (!ok || !std::isfinite(h) || h < 0)
        h = 0;
    return h + PiguTipTableViewCell::kChromeHeight;
}

QJsonArray PiguTipViewController::tipsFromReply(const QJsonObject &data, double textWidth)
{
    return tipsFromList(arrayForKey(data, QStringLiteral("value")), textWidth);
}

QJsonArray PiguTipViewController::tipsFromList(const QJsonArray &entries, double textWidth)
{
    QJsonArray tips;
    for (const QJsonValue &entry : entries)
        tips.append(tipWithHeight(entry.toObject(), textWidth));
    return tips;
}

void PiguTipViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Theme::color(Theme::Colour::PageBackground));
    m_header = new DataHeaderBar(QStringLiteral("断食小知识"), true, this);
    connect(m_header, &DataHeaderBar::backTapped, this, &PiguTipViewController::backAction);
    mainTable = new TableView(this);
    TableView::DataSource source;
    source.numberOfRows = [this](int) { return int(Arr.size()); };
    source.rowHeight = [this](int, int row) { return int(std::ceil(rowHeight(Arr.at(row).toObject()))); };
    // Only the tips on screen have cells, reused as the list scrolls.
    source.cellForRow = [](int, int) { return new PiguTipTableViewCell; };
    source.configureCell = [this](QWidget *cell, int, int row) {
        static_cast<PiguTipTableViewCell *>(cell)->setdict(Arr.at(row).toObject());
    };
    source.headerHeight = [](int) { return 6; };
    source.footerHeight = [](int) { return 16; };
    mainTable->setDataSource(std::move(source));
    getData();
}

void PiguTipViewController::getData()
{
    HomeApi::knowledgeTips(this, [this](const QJsonArray &entries) {
        for (const QJsonValue &tip : tipsFromList(entries, ScreenMetrics::width() - 44))
            Arr.append(tip);
        mainTable->reloadData();
    });
}

void PiguTipViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    if (!m_header)
        return;
    m_header->placeAbove(mainTable, size());
}

void PiguTipViewController::backAction()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
