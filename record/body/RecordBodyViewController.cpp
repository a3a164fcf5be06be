/*
 * Builds the page for one body-state record and saves it with its photos. viewDidLoad lays out the
 * fixed parts and asks for the mood and state lists; the first answer builds the scrolled
 * sections, and until then a tap on save does nothing. A save runs in order: saveClcil locks the
 * page and starts the uploader, whose finished signal leads to editCardLoadData, which sends the
 * choices, the note and the image ids. m_lock spans both steps, and backAction refuses to leave
 * while it is held.
 */
#include "record/body/RecordBodyViewController.h"
#include "record/photos/RecordPhotoGridView.h"

#include "core/AppSettings.h"
#include "core/JXDictionaryAccessors.h"
#include "core/ui/HUDToast.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Theme.h"
#include "record/RecordApi.h"
#include "record/body/bodySayView.h"
#include "record/body/bodyStateView.h"
#include "record/body/bodymoodView.h"
#include "record/photos/RecordCreateRequest.h"
#include "record/photos/RecordPhotoUploader.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {
constexpr int kBar = 44;
}

// The last 84 is the strip kept for the save button. A height of 812 with a status bar of 44 gives
// 812 - 88 - 34 - 84 = 606; 667 with 20 gives 667 - 64 - 0 - 84 = 519.
int RecordBodyViewController::scrollHeight(int screenHeight, int statusBar)
{
    return screenHeight - (statusBar + kBar) - (statusBar > 20 ? 34 : 0) - 84;
}

RecordBodyViewController::RecordBodyViewController(QWidget *parent)
    : JKBaseViewController(parent), m_uploader(std::make_unique<RecordPhotoUploader>())
{
    setObjectName(QStringLiteral("RecordBodyViewController"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#RecordBodyViewController{background:%1;}").arg(Theme::hex(Theme::Colour::White)));
    setHidesBottomBarWhenPushed(true);
    connect(m_uploader.get(), &RecordPhotoUploader::finished, this, [this](bool allUploaded, const QString &) {
        // The lock stays on when every photo is up, because the record itself still has to be
        // sent.
        if (allUploaded)
            editCardLoadData();
        else
            m_lock.unlock(); // choices and photos stay for another try
    });
}

// Defaulted here because unique_ptr needs the full RecordPhotoUploader type to delete it, and the
// header only declares it.
RecordBodyViewController::~RecordBodyViewController() = default;

void RecordBodyViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    const int w = ScreenMetrics::width();
    const int h = ScreenMetrics::height();
    const int s = ScreenMetrics::statusBarHeight();

    m_topBar = new QWidget(this);
    m_topBar->setGeometry(0, 0, w, s + kBar);
    auto *back = new Button(m_topBar);
    m_backButton = back;
    back->setImage(QStringLiteral("nav_black"));
    back->setAccessibleName(QStringLiteral("返回"));
    back->setGeometry(10, s + 4, 36, 36);
    connect(back, &QAbstractButton::clicked, this, &RecordBodyViewController::backAction);
    auto *title = PlainLabel::make(m_topBar, Fonts::medium(18), Theme::color(Theme::Colour::Black),
                                   QStringLiteral("状况记录"), Qt::AlignCenter);
    title->setGeometry(60, s, w - 120, kBar);

    m_backView = new QWidget(this);
    m_backView->setGeometry(0, s + kBar, w, h - s - kBar);

    m_saveButton = new Button(QStringLiteral("保存"), this);
    m_saveButton->setTitleColor(Qt::white);
    m_saveButton->setFont(Fonts::medium(18));
    m_saveButton->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    m_saveButton->setCornerRadius(24);
    const int bottom = h - ScreenMetrics::bottomInset();
    // Centred in the 84 strip above the bottom inset: 18 free, 48 of button, 18 free.
    m_saveButton->setGeometry(30, bottom - 84 + 18, w - 60, 48);
    connect(m_saveButton, &QAbstractButton::clicked, this, &RecordBodyViewController::saveClcil);

    getdata();
}

void RecordBodyViewController::getdata()
{
    RecordApi::moodList(this, [this](const QJsonObject &data) {
        // build() makes new views on each run, so a second answer would lay another set over the
        // first.
        if (!isBuilt())
            build(data);
    });
}

QLabel *RecordBodyViewController::addlableWithTitle(const QString &title, const QRect &frame)
{
    QLabel *label = PlainLabel::make(m_scroll->contentWidget(), Fonts::named(QStringLiteral("PingFangSC-Medium"), 16),
                                     Theme::color(Theme::Colour::Black), title);
    label->setGeometry(frame);
    // The page may already be on screen when the lists arrive, and Qt does not show a child added
    // to a visible parent by itself.
    label->show();
    return label;
}

void RecordBodyViewController::build(const QJsonObject &data)
{
    const int w = ScreenMetrics::width();
    // Every mood and state offered; the grids build views only for what the page shows.
    const QJsonArray moods = arrayForKey(data, "mood_list");
    const QJsonArray states = arrayForKey(data, "physical_condition");

    m_scroll = new ScrollView(m_backView);
    m_scroll->setGeometry(0, 0, w, scrollHeight(ScreenMetrics::height(), ScreenMetrics::statusBarHeight()));
    m_scroll->show();

    addlableWithTitle(QStringLiteral("今日份心情状态"), QRect(12, 0, w - 24, 40));
    const int moodHeight = bodymoodView::heightFor(moods.size());
    m_bodymoodView = new bodymoodView(m_scroll->contentWidget());
    m_bodymoodView->setGeometry(12, 40, w - 24, moodHeight);
    m_bodymoodView->show();

    const int g = moodHeight + 40;
    addlableWithTitle(QStringLiteral("今日份身体状态"), QRect(12, g, w - 24, 40));
    const int stateHeight = bodyStateView::heightFor(states.size());
    m_bodyStateView = new bodyStateView(m_scroll->contentWidget());
    m_bodyStateView->setGeometry(12, g + 40, w - 24, stateHeight);
    m_bodyStateView->show();

    // Each section starts where the one above ends. With a mood grid of 200 and five states (204
    // high), g is 240, the state grid starts at 280, this heading at 484, the note at 524, and the
    // content is 805 high.
    const int sayTop = g + 40 + stateHeight;
    addlableWithTitle(QStringLiteral("想对自己说点儿什么？"), QRect(12, sayTop, w - 24, 40));
    m_bodySayView = new bodySayView(m_scroll->contentWidget());
    m_bodySayView->setGeometry(12, sayTop + 40, w - 24, 261);
    m_bodySayView->show();

    m_scroll->setContentSize(QSize(w, sayTop + 40 + 261 + 20));
    // The lists go in last: the state grid picks the items to build from its place on the page,
    // which is set by now.
    m_bodymoodView->setArray(moods);
    m_bodyStateView->setArray(states);
}

QString RecordBodyViewController::picSuccessString() const
{
    return m_uploader->picSuccessString();
}

void RecordBodyViewController::backAction()
{
    if (m_lock.isLocked())
        return;
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void RecordBodyViewController::saveClcil()
{
    // The lock check keeps a second tap from starting another upload; isBuilt() guards the section
    // pointers, which are null until build() has run.
    if (m_lock.isLocked() || !isBuilt())
        return;
    if (m_bodySayView->photoArray().isEmpty()) {
        // A body-state record needs a photo; say so rather than ignore the tap.
        HUDToast::showError(QStringLiteral("请至少添加一张照片再保存"));
        // And shows where: the add-photo tile may be below the fold on a short screen.
        m_scroll->ensureWidgetVisible(m_bodySayView->photoView());
        return;
    }
    // What is confirmed now is what is sent: the page stays still until the save ends.
    m_lock.lock(this, {m_backView, m_saveButton, m_backButton});
    m_uploader->start(m_bodySayView->photoArray());
}

// Must follow the upload, since image_ids is read from the uploader.
void RecordBodyViewController::editCardLoadData()
{
    const JXParameters params{
        {QStringLiteral("mode_id"), QString::number(m_bodymoodView->moodSelectID())},
        {QStringLiteral("physical_id"), m_bodyStateView->selectID()},
        {QStringLiteral("content"), m_bodySayView->textF()->toPlainText()},
        {QStringLiteral("image_ids"), m_uploader->picSuccessString()},
    };
    createRecord(
        this, RecordApi::Record::BodyState, params, [this] { m_lock.unlock(); }, [this] { m_lock.hideOverlay(); },
        [this] {
            // Unlocking comes first: backAction returns at once while the lock is held, so the
            // other order would leave the page open after the save.
            m_lock.unlock();
            backAction();
        });
}
