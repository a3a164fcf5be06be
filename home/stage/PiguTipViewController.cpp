#include "home/stage/PiguTipViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/AppSettings.h"
#include "core/JXDictionaryAccessors.h"
#include "core/ui/JXGeneralUtils.h"
#include "core/JXNetworkingRequestManager.h"
#include "home/stage/PiguTipTableViewCell.h"
#include "home/stats/DataHeaderBar.h"
#include "home/stats/DataRowList.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

#include <QPalette>
#include <cmath>

PiguTipViewController::PiguTipViewController(QWidget *parent) : JKBaseViewController(parent) {}

QJsonObject PiguTipViewController::tipWithHeight(const QJsonObject &entry, double textWidth)
{
    QJsonObject tip = entry;
    const double h = JXGeneralUtils::heightWithLabel(stringForKey(entry, QStringLiteral("text")), 15, textWidth);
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
    QJsonArray tips;
    for (const QJsonValue &entry : arrayForKey(data, QStringLiteral("value")))
        tips.append(tipWithHeight(entry.toObject(), textWidth));
    return tips;
}

void PiguTipViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, QColor(QStringLiteral("#F5F6F8")));
    m_header = new DataHeaderBar(QStringLiteral("断食小知识"), true, this);
    connect(m_header, &DataHeaderBar::backTapped, this, &PiguTipViewController::backAction);
    mainTable = new DataRowList(this);
    mainTable->setContentMargins(6, 16);
    getData();
}

void PiguTipViewController::getData()
{
    QPointer<PiguTipViewController> self(this);
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + QStringLiteral("/api/home/getKnowledgeList"), {}, true, true,
        {{QStringLiteral("page"), QStringLiteral("1")}}, this,
        [self](const JXResponseModel &reply) {
            if (!self || reply.code != 200)
                return;
            const QJsonArray tips = tipsFromReply(reply.data, ScreenMetrics::width() - 44);
            for (const QJsonValue &tip : tips)
                self->Arr.append(tip);
            self->reloadTable();
        },
        [](const JXResponseModel &) {});
}

void PiguTipViewController::reloadTable()
{
    mainTable->clear();
    for (const QJsonValue &value : std::as_const(Arr)) {
        const QJsonObject tip = value.toObject();
        auto *cell = new PiguTipTableViewCell;
        cell->setdict(tip);
        mainTable->appendRow(cell, int(std::ceil(rowHeight(tip))));
    }
}

void PiguTipViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    if (!m_header)
        return;
    const int top = DataHeaderBar::barHeight();
    m_header->setGeometry(0, 0, width(), top);
    mainTable->setGeometry(0, top, width(), std::max(0, height() - top));
}

void PiguTipViewController::backAction()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
