/*
 * Runs the diet page from picking photos to a created record. saveBtnClick asks for confirmation,
 * save locks the page and starts the uploader, and the uploader's finished signal leads to
 * editCardLoadData, which creates the record with the uploaded picture ids. m_lock spans this
 * whole path: a failed upload or request releases it for another try, and success releases it just
 * before the page is left.
 */
#include "record/diet/RecordDietViewController.h"

#include "core/ui/HUDToast.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"
#include "record/photos/RecordCreateRequest.h"
#include "record/photos/RecordPhotoGridView.h"
#include "record/photos/RecordPhotoUploader.h"

#include <QLabel>
#include <QPointer>

namespace {
// Scales a length given for a 375-wide screen and drops the fraction: 14 becomes 15 at a width of
// 414.
int scaled(double points)
{
    return int(ScreenMetrics::width() * points / 375.0);
}
int topBarHeight()
{
    return ScreenMetrics::statusBarHeight() > 20 ? 88 : 64;
}
const QString kNoPhoto = QStringLiteral("请至少添加一张照片再保存");
} // namespace

RecordDietViewController::RecordDietViewController(QWidget *parent)
    : ViewController(parent), m_uploader(std::make_unique<RecordPhotoUploader>())
{
    setObjectName(QStringLiteral("RecordDietViewController"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#RecordDietViewController{background:%1;}").arg(Theme::hex(Theme::Colour::White)));
    setVhb_prefersNavigationBarHidden(true);
    setHidesBottomBarWhenPushed(true);
    connect(m_uploader.get(), &RecordPhotoUploader::finished, this, [this](bool allUploaded, const QString &) {
        // On success the lock stays held, because creating the record is still part of the same
        // save.
        if (allUploaded)
            editCardLoadData();
        else
            m_lock.unlock(); // the photos stay for another try
    });
}

// Defined here because the header only declares RecordPhotoUploader, and unique_ptr needs the
// complete type to delete it.
RecordDietViewController::~RecordDietViewController() = default;

void RecordDietViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    setVhb_prefersNavigationBarHidden(true);
}

void RecordDietViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const int w = ScreenMetrics::width();
    const int bar = topBarHeight();
    m_topBarView = new QWidget(this);
    m_topBarView->setGeometry(0, 0, w, bar);
    m_backBtn = new Button(m_topBarView);
    m_backBtn->setBackgroundImage(QStringLiteral("nav_black"));
    m_backBtn->setAccessibleName(QStringLiteral("返回"));
    QSize natural = Images::naturalSize(QStringLiteral("nav_black"));
    // Without a usable image size the button would have no area to tap.
    if (natural.isEmpty())
        natural = QSize(24, 24);
    // The button's bottom edge sits scaled(8) above the bar's: at 375 wide, with a bar of 64 and
    // an image 24 high, its top is at 32.
    m_backBtn->setGeometry(scaled(14), bar - scaled(8) - natural.height(), natural.width(), natural.height());
    connect(m_backBtn, &QAbstractButton::clicked, this, &RecordDietViewController::backBtnClick);
    auto *title = PlainLabel::make(m_topBarView, Fonts::system(20), Theme::color(Theme::Colour::Black),
                                   QStringLiteral("饮食记录"), Qt::AlignCenter);
    const int titleH = std::max(scaled(18), 26);
    // Centred on the back button's middle, not on the bar's. The height is at least 26, which
    // applies at 375, where scaled(18) is 18.
    title->setGeometry(0, m_backBtn->geometry().center().y() - titleH / 2, w, titleH);
    // The title spans the bar over the back button: taps go through it to the button.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    createUI();
}

void RecordDietViewController::createUI()
{
    const int w = ScreenMetrics::width();
    const int bar = topBarHeight();
    auto *hint = new QLabel(QStringLiteral("记录今日饮食～"), this);
    hint->setFont(Fonts::system(14));
    hint->setStyleSheet(QStringLiteral("color:#606060;"));
    hint->setGeometry(scaled(12), bar + scaled(27), w - scaled(24), std::max(scaled(14), 20));

    m_photoView = new RecordPhotoGridView(3, this);
    // The top is 50 below the bar in both cases: 88 + 50 = 138 and 64 + 50 = 114, so it must
    // change together with topBarHeight.
    m_photoView->setGeometry(12, ScreenMetrics::statusBarHeight() > 20 ? 138 : 114, w - 24, 100);

    m_saveButton = new Button(QStringLiteral("保存我的记录"), this);
    m_saveButton->setTitleColor(Qt::white);
    m_saveButton->setFont(Fonts::system(20));
    m_saveButton->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    m_saveButton->setCornerRadius(30);
    const int bw = scaled(285);
    const int bh = scaled(60);
    // At 375 wide the button is 285 by 60, starts at x = 45 and ends 96 above the bottom of the
    // screen.
    m_saveButton->setGeometry((w - bw) / 2, ScreenMetrics::height() - scaled(96) - bh, bw, bh);
    connect(m_saveButton, &QAbstractButton::clicked, this, &RecordDietViewController::saveBtnClick);
}

QStringList RecordDietViewController::photoArray() const
{
    // The grid exists only after createUI; until then the list is empty.
    return m_photoView ? m_photoView->photoArray() : QStringList();
}

QString RecordDietViewController::picSuccessString() const
{
    return m_uploader->picSuccessString();
}

void RecordDietViewController::backBtnClick()
{
    // Leaving is ignored during a save, also when this is called from code.
    if (m_lock.isLocked())
        return;
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void RecordDietViewController::saveBtnClick()
{
    // What is missing is said first: asking whether to save a record that cannot be saved misleads.
    if (photoArray().isEmpty()) {
        HUDToast::showError(kNoPhoto);
        return;
    }
    // The alert's action may run after the page is gone; the pointer is then null and the tap does
    // nothing.
    QPointer<RecordDietViewController> self(this);
    const QColor blue(0x00, 0x7A, 0xFF);
    Alert::show(QStringLiteral("保存记录"), QStringLiteral("是否保存所编辑的内容，保存后才可记录到列表内哦"),
                {Alert::Action{QStringLiteral("保存"), Alert::Style::Default,
                               [self] {
                                   if (self)
                                       self->save();
                               },
                               blue},
                 Alert::Action{QStringLiteral("不保存"), Alert::Style::Cancel, {}, blue}});
}

void RecordDietViewController::save()
{
    // One save at a time; nothing to save without a photo, and the user is told why.
    if (m_lock.isLocked())
        return;
    // Checked again because save is public and, after the alert, runs later than the check in
    // saveBtnClick.
    if (photoArray().isEmpty()) {
        HUDToast::showError(kNoPhoto);
        return;
    }
    // The photos confirmed now are the ones sent: the page stays still until the save ends.
    m_lock.lock(this, {m_photoView, m_saveButton, m_backBtn});
    // The result arrives through the finished signal connected in the constructor. Locking comes
    // first, so the handler finds the lock held however soon the signal comes.
    m_uploader->start(photoArray());
}

void RecordDietViewController::editCardLoadData()
{
    // The three callbacks are, in order: failure, which unlocks for another try; acceptance, which
    // only hides the overlay; and leaving, about a second later.
    createRecord(
        this, RecordApi::Record::Diet,
        {{QStringLiteral("content"), QString()}, {QStringLiteral("image_ids"), m_uploader->picSuccessString()}},
        [this] { m_lock.unlock(); }, [this] { m_lock.hideOverlay(); },
        [this] {
            // Unlocking must come first: backBtnClick returns at once while the lock is held, and
            // the page would stay open.
            m_lock.unlock();
            backBtnClick();
        });
}
