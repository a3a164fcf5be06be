/*
 * Shows the stages of a fast as a scrolling strip with the texts of one stage below. reloadData()
 * parses m_dict, drops the old items and sets the chosen stage to the current one; scrolling then
 * calls layoutStrip(), which moves a small set of items to the stages near the view. Taps come
 * back through selectStage(), which changes pictures, scroll position and texts. m_stages and
 * viewArray share the same index and must keep the same length, while a null in viewArray means
 * that the stage has no item just now.
 */
#include "home/stage/BloodSugarViewController.h"
#include "core/ui/ViewExtensions.h"

#include "home/stage/BloodSugarStage.h"
#include "home/stage/StageStripLayout.h"
#include "home/stage/StageStripScrollView.h"
#include "home/stage/TipTextMetrics.h"
#include "home/stage/bloodSugarItemView.h"
#include "home/stats/DataHeaderBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QLabel>

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kStripTop = 20;
// 20 + 108 + 28 = 156, so the name starts 28 below the strip and the content at 196.
constexpr int kNameTop = kStripTop + 108 + 28;
constexpr int kContentTop = kNameTop + 40;
} // namespace

BloodSugarViewController::BloodSugarViewController(QWidget *parent) : JKBaseViewController(parent) {}

// Only stores the data; a page that is already loaded needs reloadData() to show it.
void BloodSugarViewController::setDict(const QJsonObject &dict)
{
    m_dict = dict;
}

// Leaves 12 free on each side: a 375 wide screen gives 351.
double BloodSugarViewController::stripWidth() const
{
    return ScreenMetrics::width() - 24;
}

void BloodSugarViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Theme::color(Theme::Colour::White));

    m_header = new DataHeaderBar(QStringLiteral("血糖阶段"), true, this);
    connect(m_header, &DataHeaderBar::backTapped, this, &BloodSugarViewController::backAction);

    m_bodyScroll = new ScrollView(this);
    m_body = m_bodyScroll->contentWidget();
    m_body->setStyleSheet(QStringLiteral("background:%1;").arg(Theme::hex(Theme::Colour::White)));

    backView = new QWidget(m_body);
    backView->setGeometry(12, kStripTop, int(stripWidth()), 108);

    nameLabel = PlainLabel::make(m_body, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary),
                                 QStringLiteral("暂无血糖阶段"));
    contentLabel =
        PlainLabel::make(m_body, Fonts::system(17), Theme::color(Theme::Colour::TextMuted),
                         QStringLiteral(" 开始断食后，这里会介绍你此刻所处的血糖阶段。"), Qt::AlignLeft | Qt::AlignTop);
    contentLabel->setWordWrap(true);
    labelHeight = TipTextMetrics::heightWrappingAnywhere(contentLabel->text(), contentLabel->font(), stripWidth()) + 10;

    mainScrollview = new StageStripScrollView(backView);
    mainScrollview->setGeometry(0, 0, int(stripWidth()), 108);
    // Each scroll step has to refill the strip, or stages without an item would come into view as
    // gaps.
    connect(mainScrollview, &ScrollView::didScroll, this, [this] { layoutStrip(); });

    reloadData();
    // Needed even after reloadData(): without a current stage no texts are set there, and the
    // placeholder would stay unplaced.
    layoutBody();
}

void BloodSugarViewController::reloadData()
{
    m_stages = BloodSugarStage::listFromStatus(m_dict);
    m_current = BloodSugarStage::currentIndex(m_dict, int(m_stages.size()));
    m_chosen = m_current;
    const StageStripLayout layout(int(m_stages.size()), stripWidth());

    // Stages out of view have null here, while the spare list holds only real items. deleteLater()
    // keeps an item alive until control is back in the event loop.
    for (bloodSugarItemView *item : std::as_const(viewArray)) {
        if (item)
            item->deleteLater();
    }
    for (bloodSugarItemView *item : std::as_const(m_spareItems))
        item->deleteLater();
    m_spareItems.clear();
    // Sized before layoutStrip(), which indexes it by stage.
    viewArray = QList<bloodSugarItemView *>(m_stages.size(), nullptr);

    // The width must be set before scrollToStage(), which limits its target by it.
    mainScrollview->setContentWidth(layout.contentSize().width());
    layoutStrip();
    if (m_current >= 0) {
        showTexts(m_current);
        scrollToStage(m_current);
    }
}

// Items are reused, so everything that depends on the stage is set again. m_current is the stage
// the status names and doesn't move with taps; m_chosen does, and decides between the two
// pictures.
void BloodSugarViewController::fillItem(bloodSugarItemView *item, int i)
{
    const StageStripLayout layout(int(m_stages.size()), stripWidth());
    item->setGeometry(layout.itemFrame(i).toRect());
    item->bbutton->setTag(i);
    item->bbutton->setAccessibleName(m_stages[i].name.isEmpty() ? QStringLiteral("阶段 %1").arg(i + 1)
                                                                : m_stages[i].name);
    item->bloodSugarItemViewBlock = [this](int tag) { selectStage(tag); };
    item->rightImage->setVisible(!layout.arrowHidden(i));
    item->setStageName(m_stages[i].name);
    item->setCurrent(i == m_current);
    item->showPicture(QUrl(i == m_chosen ? m_stages[i].icon : m_stages[i].iconNon), i == m_chosen);
}

// Gives items to the stages near the view and takes them from the rest. Freeing runs first, so the
// items let go on one side can serve the stages arriving on the other.
void BloodSugarViewController::layoutStrip()
{
    if (!mainScrollview || m_stages.isEmpty())
        return;
    // The part of the items' row in view, in the items' own coordinates, a strip's width either side.
    const double w = stripWidth();
    const double left =
        static_cast<ScrollView *>(mainScrollview)->contentOffset().x() - mainScrollview->contentView()->x() - w;
    // Three widths: one before the view, the view itself and one after it.
    const double right = left + 3 * w;
    const int n = int(m_stages.size());
    using L = StageStripLayout;
    // First stage whose right edge lies past left, and last one starting at or before right. If
    // kFirstX were 0, kItemWidth 60 and kPitch 100, left 250 would give floor(1.9) + 1 = 2, which
    // spans 200 to 260, and right 530 would give 5. The limits n and -1 make the loop below empty
    // when no stage is in range.
    const int first = std::clamp(int(std::floor((left - L::kFirstX - L::kItemWidth) / L::kPitch)) + 1, 0, n);
    const int last = std::clamp(int(std::floor((right - L::kFirstX) / L::kPitch)), -1, n - 1);
    QWidget *focused = QApplication::focusWidget();
    for (int i = 0; i < n; ++i) {
        bloodSugarItemView *item = viewArray[i];
        if (!item || (i >= first && i <= last))
            continue;
        if (focused && item->isAncestorOf(focused))
            continue; // the focused stage stays until focus moves on
        item->hide();
        m_spareItems.append(item);
        viewArray[i] = nullptr;
    }
    for (int i = first; i <= last; ++i) {
        // Already placed, including a focused item that was kept above.
        if (viewArray[i])
            continue;
        bloodSugarItemView *item =
            m_spareItems.isEmpty() ? new bloodSugarItemView(mainScrollview->contentView()) : m_spareItems.takeLast();
        fillItem(item, i);
        item->show();
        viewArray[i] = item;
    }
}

// Centres the item, but keeps within the strip's ends. With a view of 351 and a content width of
// 900, a centre at 500 scrolls to 324.5, one at 100 to 0, and one at 800 to 549 instead of 624.5.
void BloodSugarViewController::managerScrollFromSubView(bloodSugarItemView *view, double superViewwWidth)
{
    if (!view)
        return;
    const double centre = QRectF(view->geometry()).center().x();
    // A strip narrower than its view gets a negative offset: its stages sit at the right-hand side.
    mainScrollview->setContentOffset(
        std::min(std::max(centre - superViewwWidth / 2, 0.0), mainScrollview->contentWidth() - superViewwWidth), true);
}

void BloodSugarViewController::scrollToStage(int index)
{
    if (index < 0 || index >= m_stages.size())
        return;
    // The position comes from the layout, not from an item, because the target stage may have none
    // yet.
    const StageStripLayout layout(int(m_stages.size()), stripWidth());
    const double centre = layout.itemFrame(index).center().x();
    const double w = stripWidth();
    mainScrollview->setContentOffset(std::min(std::max(centre - w / 2, 0.0), mainScrollview->contentWidth() - w), true);
}

void BloodSugarViewController::selectStage(int index)
{
    if (index < 0 || index >= m_stages.size())
        return;
    // Only the stage that showed its own picture and the tapped one change.
    const int before = m_chosen;
    // Set before scrolling, since items built on the way read m_chosen in fillItem().
    m_chosen = index;
    for (int i : {before, index}) {
        // The earlier choice may be -1, and either stage may lack an item; fillItem() gives it the
        // right picture once it comes into view.
        if (i >= 0 && i < viewArray.size() && viewArray[i])
            viewArray[i]->showPicture(QUrl(i == index ? m_stages[i].icon : m_stages[i].iconNon), i == index);
    }
    scrollToStage(index);
    showTexts(index);
}

void BloodSugarViewController::showTexts(int index)
{
    const QVector<BloodSugarStage> &stages = m_stages;
    if (index < 0 || index >= stages.size())
        return;
    m_shownStage = index;
    nameLabel->setText(stages[index].nameText());
    contentLabel->setText(stages[index].contentText());
    // The new text may wrap to another number of lines, so it is measured again before
    // layoutBody() sets the scroll height.
    labelHeight = TipTextMetrics::heightWrappingAnywhere(contentLabel->text(), contentLabel->font(), stripWidth()) + 10;
    layoutBody();
}

// Empty for an index out of range and for a stage that has no item at the moment.
QString BloodSugarViewController::itemImageURL(int index) const
{
    if (index < 0 || index >= viewArray.size() || !viewArray[index])
        return {};
    return viewArray[index]->iconImage->imageURL().toString();
}

void BloodSugarViewController::layoutBody()
{
    // A resize can arrive before viewDidLoad() has made the views.
    if (!m_body)
        return;
    const int w = width() > 0 ? width() : ScreenMetrics::width();
    m_header->placeAbove(m_bodyScroll, QSize(w, height()));
    const int textW = int(stripWidth());
    nameLabel->setGeometry(12, kNameTop, textW, 28);
    // Never shorter than the label needs, so a long word is not cut off at the bottom.
    const int textH = std::max(int(std::ceil(labelHeight)), contentLabel->heightForWidth(textW));
    contentLabel->setGeometry(12, kContentTop, textW, textH);
    // Ends 24 below the text: a text 200 high gives 196 + 200 + 24 = 420.
    m_bodyScroll->setContentSize(QSize(0, kContentTop + textH + 24));
}

void BloodSugarViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    layoutBody();
}

void BloodSugarViewController::backAction()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
