/*
 * Stacks three weight cards on a scroll view and keeps the figures that the edit sheets open with.
 * reloadData sends three independent requests; their answers fill the cards and, for progress and
 * BMI, the stored strings. A header button or the third card opens a sheet prefilled from those
 * strings, and the sheet's completion leads back to reloadData, which closes the loop. The cards
 * are created in viewDidLoad, so the requests, whose answers write to them directly, belong after
 * it.
 */
#include "record/weight/WeightViewController.h"
#include "core/ui/ViewExtensions.h"

#include "core/JXDictionaryAccessors.h"
#include "core/JXRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"
#include "record/weight/WeightApi.h"
#include "record/weight/WeightBmiReply.h"
#include "record/weight/editBmiView.h"
#include "record/weight/editWeightView.h"
#include "record/weight/recordWeightView.h"
#include "record/weight/weightOneView.h"
#include "record/weight/weightThreeView.h"
#include "record/weight/weightTwoView.h"

#include <QLabel>
#include <QPalette>

namespace {
// The end of the last card: it starts at 584 and is 168 high.
constexpr int kContentHeight = 752;
}

WeightViewController::WeightViewController(QWidget *parent) : JKBaseViewController(parent)
{
    followAccount();
}

int WeightViewController::scrollHeight(int screenHeight, int statusBarHeight)
{
    // A status bar above 20 points is taken as the mark of a screen that also loses 34 at the
    // foot. A screen of 812 with a bar of 44 gives 812 - 88 - 34 - 49 - 15 = 626; one of 667 with
    // a bar of 20 gives 539.
    return screenHeight - (statusBarHeight + 44) - (statusBarHeight > 20 ? 34 : 0) - 49 - 15;
}

void WeightViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    m_type = QStringLiteral("1");
    ViewExt::setBackgroundColor(this, QColor(0xF5, 0xF6, 0xF8));

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("weightTitleBar"));
    m_titleBar->setAttribute(Qt::WA_StyledBackground);
    m_titleBar->setStyleSheet(QStringLiteral("#weightTitleBar{background:%1;}").arg(Theme::hex(Theme::Colour::White)));
    m_titleLabel = PlainLabel::make(m_titleBar, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary),
                                    QStringLiteral("体重"), Qt::AlignCenter);

    m_backView = new QWidget(this);
    m_mainScroll = new ScrollView(m_backView);
    m_mainScroll->setShowsIndicators(false);
    m_mainScroll->setPagingEnabled(true);
    // Width 0 leaves nothing to scroll sideways; the cards take their width from the screen
    // instead.
    m_mainScroll->setContentSize(QSize(0, kContentHeight));

    const int w = ScreenMetrics::width();
    QWidget *content = m_mainScroll->contentWidget();
    addlableWithTitle(QStringLiteral("我的目标体重"), QRect(12, 0, w - 24, 40), QStringLiteral("0"), 0);
    m_one = new weightOneView(QRect(12, 40, w - 24, 200), content);
    addlableWithTitle(QStringLiteral("体重趋势"), QRect(12, 240, w - 24, 40), QStringLiteral("1"), 1);
    m_two = new weightTwoView(QRect(12, 280, w - 24, 264), content);
    m_two->setUI();
    // The callbacks hold a guarded pointer, so a call that comes after the page is gone does
    // nothing.
    QPointer<WeightViewController> self(this);
    m_two->weightTwoViewbuttonBlock = [self](int index) {
        if (!self)
            return;
        // The period must be stored before the request, because getByweightRecord reads m_type.
        self->m_type = QString::number(index);
        self->getByweightRecord();
    };
    addlableWithTitle(QStringLiteral("BMI指数"), QRect(12, 544, w - 24, 40), QStringLiteral("0"), 2);
    m_three = new weightThreeView(QRect(12, 584, w - 24, 168), content);
    m_three->weightThreeViewblock = [self] {
        if (self)
            self->openRecordWeight();
    };
    layoutPage();
    // Comes last, when the cards that the answers write to exist and have their place.
    reloadData();
}

void WeightViewController::reloadOnAppear()
{
    // Cleared before the requests go out, so a failure in this round can be reported again.
    m_failureSaid = false;
    reloadData();
}

void WeightViewController::loadFailed(bool said)
{
    // The three cards fail together when the service is out of reach: said once per appearance.
    if (said || m_failureSaid)
        return;
    m_failureSaid = true;
    WeightApi::showLoadFailed();
}

QWidget *WeightViewController::addlableWithTitle(const QString &title, const QRect &frame, const QString &type, int tag)
{
    auto *holder = new QWidget(m_mainScroll->contentWidget());
    holder->setGeometry(frame);
    auto *label = PlainLabel::make(holder, Fonts::medium(16), Theme::color(Theme::Colour::Black), title);
    label->setGeometry(0, 0, 200, 40);
    auto *edit = new Button(holder);
    edit->setTitle(QStringLiteral("编辑"));
    edit->setTitleColor(Theme::color(Theme::Colour::Brand));
    edit->setFont(Fonts::regular(12));
    edit->setTag(tag);
    edit->setAccessibleName(title + QStringLiteral("编辑"));
    edit->setGeometry(frame.width() - 40, 0, 40, 40);
    // The button is made even for a header without editing and is merely hidden, which is why
    // editButton also tests for visibility.
    edit->setHidden(type == QLatin1String("1"));
    connect(edit, &QAbstractButton::clicked, this, [this, edit] { changeButtonClick(edit->tag()); });
    m_editButtons.append(edit);
    return holder;
}

Button *WeightViewController::editButton(int tag) const
{
    // Buttons are held by guarded pointers, so a deleted one reads as null and is passed over. Tag
    // 1 belongs to the hidden button of the trend header and therefore gives null.
    for (const QPointer<Button> &b : m_editButtons)
        if (b && b->tag() == tag && !b->isHidden())
            return b;
    return nullptr;
}

QWidget *WeightViewController::keySheetParent() const
{
    // A sheet placed in the key window can cover the whole of it, not just this page. Without a
    // key window the page's own top-level widget takes its place.
    if (Window *key = Window::keyWindow())
        return key;
    return window();
}

void WeightViewController::changeButtonClick(int tag)
{
    QWidget *parent = keySheetParent();
    const QRect frame = parent->rect();
    QPointer<WeightViewController> self(this);
    auto reload = [self] {
        if (self)
            self->reloadData();
    };
    // Tag 0 is the goal header and tag 2 the BMI header; another tag opens nothing.
    if (tag == 0) {
        auto *sheet = new editWeightView(frame, parent);
        // The wheels are set before the sheet is presented. The current weight goes along as the
        // fallback for an initial weight that cannot be read.
        sheet->openOn(m_initialStr, m_targetStr, m_weightStr);
        sheet->setEditWeightViewBlock(reload);
        sheet->present(parent);
    } else if (tag == 2) {
        auto *sheet = new editBmiView(frame, m_weightStr, m_heightStr, parent);
        sheet->setHeightIsStandIn(!m_heightKnown && !m_heightStr.isEmpty());
        sheet->setEditBmiBlock(reload);
        sheet->present(parent);
    }
}

void WeightViewController::openRecordWeight()
{
    QWidget *parent = keySheetParent();
    QPointer<WeightViewController> self(this);
    auto *sheet = new recordWeightView(parent->rect(), m_timeStr, parent);
    // The last known weight is handed over before the sheet is shown.
    sheet->openOn(m_weightStr);
    sheet->setErecordWeightViewBlock([self] {
        if (self)
            self->reloadData();
    });
    sheet->present(parent);
}

void WeightViewController::reloadData()
{
    getData();
    getByweightRecord();
    getBMIinfo();
}

void WeightViewController::resetForAccount(const QString &)
{
    // The old account's figures go at once, the sheets' prefills (current weight, height and
    // whether it is known, begin date) with them. The chosen trend period stays: it is how the
    // user looks, not what the account holds.
    m_weightStr.clear();
    m_initialStr.clear();
    m_targetStr.clear();
    m_heightStr.clear();
    m_heightKnown = false;
    m_timeStr.clear();
    // The strings are cleared first because an account can change before the page was ever loaded,
    // when the card pointers are still null.
    if (!isViewLoaded())
        return;
    m_one->clear();
    m_two->setDict(QJsonObject());
    m_three->clear();
}

void WeightViewController::getData()
{
    WeightApi::progress(
        this,
        [this](const WeightApi::Progress &progress) {
            // These three strings are what the goal sheet opens on, so they are renewed together
            // with the card.
            m_weightStr = progress.currentWeight;
            m_initialStr = stringForKey(progress.data, "initial_weight");
            m_targetStr = stringForKey(progress.data, "target_weight");
            m_one->setDict(progress.data);
        },
        [this](bool said) { loadFailed(said); });
}

void WeightViewController::getByweightRecord()
{
    // Only the newest request's answer arrives: a slow answer for a period the user has left does
    // not replace the chosen period's chart.
    WeightApi::records(
        m_type, this, [this](const QJsonObject &data) { m_two->setDict(data); },
        [this](bool said) { loadFailed(said); });
}

void WeightViewController::getBMIinfo()
{
    WeightApi::bmi(
        this,
        [this](const WeightApi::Bmi &bmi) {
            m_timeStr = bmi.beginDate;
            m_heightStr = bmi.height;
            // Worked out from the reply itself rather than from bmi.height, since a filled height
            // string does not prove that the service knows the user's height.
            m_heightKnown = !WeightBmiReply::knownHeight(bmi.data).isEmpty();
            m_three->setDict(bmi.data);
        },
        [this](bool said) { loadFailed(said); });
}

void WeightViewController::layoutPage()
{
    // A resize can arrive before viewDidLoad has made the widgets.
    if (!m_titleBar)
        return;
    // Before the page has a size of its own, the screen width stands in.
    const int w = width() > 0 ? width() : ScreenMetrics::width();
    const int top = ScreenMetrics::statusBarHeight() + ScreenMetrics::navigationBarHeight();
    m_titleBar->setGeometry(0, 0, w, top);
    m_titleLabel->setGeometry(0, ScreenMetrics::statusBarHeight(), w, ScreenMetrics::navigationBarHeight());
    const int scrollH = scrollHeight(ScreenMetrics::height(), ScreenMetrics::statusBarHeight());
    // The backing view reaches at least to the foot of the page, even where the scroll view ends
    // higher.
    m_backView->setGeometry(0, top, w, std::max(scrollH, height() - top));
    m_mainScroll->setGeometry(0, 0, w, scrollH);
}

void WeightViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    layoutPage();
}
