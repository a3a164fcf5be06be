/*
 * Loads knowledge tips and lists them in a table with rows as high as their texts. Each tip is
 * measured once on arrival and carries its height along in its own JSON, so rowHeight() only reads
 * it back while the table scrolls. Arr is the table's single source, which is why reloadData()
 * follows every change to it. A failed load shows a notice with a button that calls getData()
 * again.
 */
#include "home/stage/PiguTipViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/ui/JXUtils.h"
#include "home/HomeApi.h"
#include "home/stage/PiguTipTableViewCell.h"
#include "home/stats/DataHeaderBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include <QPalette>
#include <cmath>

PiguTipViewController::PiguTipViewController(QWidget *parent) : JKBaseViewController(parent) {}

// Returns a copy of the entry with the measured height as text, replacing a "height" it may
// already have. A height of 40.5 is stored as "40.500000".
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

// Takes the whole reply and unwraps its "value" list; getData() receives the bare list and uses
// tipsFromList() directly.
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
    // Rounded up so the last line of text is not cut: 40.5 + 71 = 111.5 becomes 112.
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
    // The button is made together with the notice, so one check covers both.
    if (m_loadFailed) {
        m_loadFailed->hide();
        m_reload->hide();
    }
    HomeApi::knowledgeTips(
        this,
        [this](const QJsonArray &entries) {
            // 44 is twice the cell's kSideInset. The width measured with must equal the width the
            // label gets, or the text would wrap differently from its stored height.
            for (const QJsonValue &tip : tipsFromList(entries, ScreenMetrics::width() - 44))
                Arr.append(tip);
            mainTable->reloadData();
        },
        [this] { loadFailed(); });
}

void PiguTipViewController::loadFailed()
{
    // A page left blank would look like there were no tips.
    if (!m_loadFailed) {
        m_loadFailed = PlainLabel::make(this, Fonts::regular(15), Theme::color(Theme::Colour::TextMuted),
                                        QStringLiteral("加载失败，请稍后重试"), Qt::AlignCenter);
        m_reload = new Button(QStringLiteral("重新加载"), this);
        m_reload->setAccessibleName(QStringLiteral("重新加载"));
        m_reload->setFont(Fonts::medium(15));
        m_reload->setTitleColor(Theme::color(Theme::Colour::Brand));
        connect(m_reload, &QAbstractButton::clicked, this, &PiguTipViewController::getData);
    }
    // Placed on every failure, because resizes before the first one had no notice to move.
    layoutNote();
    m_loadFailed->show();
    m_reload->show();
    m_loadFailed->raise();
    m_reload->raise();
}

// Called on resize and on failure. The button starts 12 below the 24 high notice and is centred: a
// width of 375 puts it at 127.
void PiguTipViewController::layoutNote()
{
    if (!m_loadFailed || !mainTable)
        return;
    const int w = width() > 0 ? width() : ScreenMetrics::width();
    m_loadFailed->setGeometry(0, mainTable->y() + 60, w, 24);
    m_reload->setGeometry((w - 120) / 2, mainTable->y() + 96, 120, 36);
}

void PiguTipViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    // The header is missing until viewDidLoad() has run, and a resize can come earlier.
    if (!m_header)
        return;
    m_header->placeAbove(mainTable, size());
    // Comes after placeAbove(), as the notice is positioned from the table's y.
    layoutNote();
}

void PiguTipViewController::backAction()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
