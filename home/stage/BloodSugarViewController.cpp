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

#include <QLabel>
#include <QPalette>

namespace {
constexpr int kStripTop = 20;
constexpr int kNameTop = kStripTop + 108 + 28;
constexpr int kContentTop = kNameTop + 40;
} // namespace

BloodSugarViewController::BloodSugarViewController(QWidget *parent) : JKBaseViewController(parent) {}

void BloodSugarViewController::setDict(const QJsonObject &dict)
{
    m_dict = dict;
}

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

    reloadData();
    layoutBody();
}

void BloodSugarViewController::reloadData()
{
    const QVector<BloodSugarStage> stages = BloodSugarStage::listFromStatus(m_dict);
    const int current = BloodSugarStage::currentIndex(m_dict, int(stages.size()));
    const StageStripLayout layout(int(stages.size()), stripWidth());

    for (bloodSugarItemView *item : std::as_const(viewArray))
        item->deleteLater();
    viewArray.clear();

    for (int i = 0; i < stages.size(); ++i) {
        auto *item = new bloodSugarItemView(mainScrollview->contentView());
        item->setGeometry(layout.itemFrame(i).toRect());
        item->bbutton->setTag(i);
        item->bbutton->setAccessibleName(stages[i].name.isEmpty() ? QStringLiteral("阶段 %1").arg(i + 1)
                                                                  : stages[i].name);
        item->bloodSugarItemViewBlock = [this](int tag) { selectStage(tag); };
        item->rightImage->setVisible(!layout.arrowHidden(i));
        item->setStageName(stages[i].name);
        item->setCurrent(i == current);
        item->showPicture(QUrl(i == current ? stages[i].icon : stages[i].iconNon), i == current);
        item->show();
        viewArray.append(item);
    }
    mainScrollview->setContentWidth(layout.contentSize().width());
    if (current >= 0) {
        showTexts(current);
        managerScrollFromSubView(viewArray[current], stripWidth());
    }
}

void BloodSugarViewController::managerScrollFromSubView(bloodSugarItemView *view, double superViewwWidth)
{
    if (!view)
        return;
    const double centre = QRectF(view->geometry()).center().x();
    // A strip narrower than its view gets a negative offset: its stages sit at the right-hand side.
    mainScrollview->setContentOffset(
        std::min(std::max(centre - superViewwWidth / 2, 0.0), mainScrollview->contentWidth() - superViewwWidth), true);
}

void BloodSugarViewController::selectStage(int index)
{
    const QVector<BloodSugarStage> stages = BloodSugarStage::listFromStatus(m_dict);
    for (int i = 0; i < viewArray.size() && i < stages.size(); ++i) {
        if (i == index) {
            viewArray[i]->showPicture(QUrl(stages[i].icon), true);
            managerScrollFromSubView(viewArray[i], stripWidth());
            showTexts(i);
        } else {
            viewArray[i]->showPicture(QUrl(stages[i].iconNon), false);
        }
    }
}

void BloodSugarViewController::showTexts(int index)
{
    const QVector<BloodSugarStage> stages = BloodSugarStage::listFromStatus(m_dict);
    if (index < 0 || index >= stages.size())
        return;
    m_shownStage = index;
    nameLabel->setText(stages[index].nameText());
    contentLabel->setText(stages[index].contentText());
    labelHeight = TipTextMetrics::heightWrappingAnywhere(contentLabel->text(), contentLabel->font(), stripWidth()) + 10;
    layoutBody();
}

QString BloodSugarViewController::itemImageURL(int index) const
{
    if (index < 0 || index >= viewArray.size())
        return {};
    return viewArray[index]->iconImage->imageURL().toString();
}

void BloodSugarViewController::layoutBody()
{
    if (!m_body)
        return;
    const int w = width() > 0 ? width() : ScreenMetrics::width();
    m_header->placeAbove(m_bodyScroll, QSize(w, height()));
    const int textW = int(stripWidth());
    nameLabel->setGeometry(12, kNameTop, textW, 28);
    // Never shorter than the label needs, so a long word is not cut off at the bottom.
    const int textH = std::max(int(std::ceil(labelHeight)), contentLabel->heightForWidth(textW));
    contentLabel->setGeometry(12, kContentTop, textW, textH);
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
