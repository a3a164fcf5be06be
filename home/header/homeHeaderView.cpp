/*
 * Builds the ring clock header and drives it once a second. setDict() hands a plan to m_model,
 * arms the timer and lays everything out through apply(); each timeout runs function(), which
 * advances the model, rewrites the two counting texts and arms the timer again. The changing texts
 * come from m_model.display(), so the model has to be updated before they are read. Reloads,
 * button taps and long gaps reach the owner through optional callbacks.
 */
#include "home/header/homeHeaderView.h"

#include "core/Clock.h"
#include "core/JXDictionaryAccessors.h"
#include "core/ui/StartupTrace.h"
#include "home/RingGeometry.h"
#include "home/header/CachedTextLabel.h"
#include "home/header/HomeRingView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineF>
#include <QTimer>
#include <cmath>

namespace {
// The two counting times: their large digits are drawn once per change, not once per repaint.
QLabel *makeTimeLabel(QWidget *parent, const QFont &font, const QColor &color)
{
    auto *label = new CachedTextLabel(color, parent);
    label->setFont(font);
    // fitCounter() reckons where the digits fall from this centring, so the two must change
    // together.
    label->setAlignment(Qt::AlignCenter);
    return label;
}

constexpr int kRingX = (375 - 250) / 2;
constexpr int kRingY = 14;
// The start and end rows under the ring, and the phase button under them.
constexpr int kRowY = kRingY + 250 + 18;
// kRowY comes to 282 and this to 362. The 48-high button ends at 410 here, and at 330 when it
// takes the rows' place.
constexpr int kButtonY = kRowY + 80;
} // namespace

homeHeaderView::homeHeaderView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("homeHeaderView"));

    // A frame 251 wide or narrower makes x zero or negative, and kRingX (62) is used instead.
    const int x = (frame.width() - 250) / 2;
    m_backView = new HomeRingView(this);
    m_backView->setGeometry(x > 0 ? x : kRingX, kRingY, 250, 250);

    m_eatLabel = PlainLabel::make(m_backView, Fonts::regular(14), Theme::color(Theme::Colour::TextSecondary), {},
                                  Qt::AlignCenter);
    m_counterFont = Fonts::named(QStringLiteral("DINAlternate-Bold"), 38);
    m_eatTime = makeTimeLabel(m_backView, m_counterFont, Theme::color(Theme::Colour::TextPrimary));
    m_shengyuLable = PlainLabel::make(m_backView, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary), {},
                                      Qt::AlignCenter);
    m_shengyuTime = makeTimeLabel(m_backView, Fonts::named(QStringLiteral("DINAlternate-Bold"), 20),
                                  Theme::color(Theme::Colour::TextPrimary));

    const int rowY = kRowY;
    const int half = width() / 2;
    m_hideenOneLabel = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary),
                                        QStringLiteral("开始时间"), Qt::AlignCenter);
    m_hideenTwoLabel = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary),
                                        QStringLiteral("预计结束"), Qt::AlignCenter);
    m_startTime =
        PlainLabel::make(this, Fonts::medium(17), Theme::color(Theme::Colour::TextPrimary), {}, Qt::AlignCenter);
    m_endTime =
        PlainLabel::make(this, Fonts::medium(17), Theme::color(Theme::Colour::TextPrimary), {}, Qt::AlignCenter);
    m_hideenOneLabel->setGeometry(0, rowY, half, 20);
    // The right column takes the odd point: a width of 375 splits into 187 and 188.
    m_hideenTwoLabel->setGeometry(half, rowY, width() - half, 20);
    m_startTime->setGeometry(0, rowY + 24, half, 26);
    m_endTime->setGeometry(half, rowY + 24, width() - half, 26);

    m_button = new Button(this);
    m_button->setFont(Fonts::medium(17));
    m_button->setTitleColor(Qt::white);
    m_button->setCornerRadius(24);
    m_button->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    m_button->setAccessibleDescription(QStringLiteral("切换阶段"));
    m_button->setGeometry((width() - 230) / 2, kButtonY, 230, 48);
    connect(m_button, &QAbstractButton::clicked, this, &homeHeaderView::nomvaraButtonClick);

    setAnimtedBackwithPrigress(0.0001);
    // Comes last because it touches the labels, the ring view and the button, which must all exist
    // by then.
    apply();
}

homeHeaderView::~homeHeaderView() = default;

void homeHeaderView::setAnimtedBackwithPrigress(double progress)
{
    m_backView->setProgress(progress);
}

void homeHeaderView::setDict(const PlanEntity &plan)
{
    m_plan = plan;
    // One clock reading serves the model, m_lastTickMs and the first tick, so all three count from
    // the same moment.
    const qint64 now = Clock::shared().monotonicMs();
    m_model.update(plan, now);
    m_backView->setProgress(m_model.progress());
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &homeHeaderView::function);
    }
    // Set here as well as in function(): after a long spell without a plan, the first tick would
    // otherwise look like a gap and call headerresumed.
    m_lastTickMs = now;
    scheduleTick(now);
    if (m_model.marksChanged())
        rebuildMarks();
    apply();
    StartupTrace::markNextPaint(m_eatTime, "clock-shown");
}

// The model is cleared before its progress and display are read, so the ring and the texts both
// show the cleared state. The timer does not exist until the first setDict().
void homeHeaderView::showNoPlan()
{
    m_plan = PlanEntity();
    m_model.clear();
    if (m_timer)
        m_timer->stop();
    m_backView->clearMarks();
    m_backView->setProgress(m_model.progress());
    apply();
}

void homeHeaderView::function()
{
    const qint64 now = Clock::shared().monotonicMs();
    // Worked out before m_lastTickMs is overwritten. Ticks normally lie about 1000 ms apart; a
    // distance of exactly 30 000 already counts as a gap.
    const bool resumed = m_model.hasData() && now - m_lastTickMs >= resumeGapMs;
    m_lastTickMs = now;
    const bool reload = m_model.tick(now);
    // A tick writes only the two counters; the other labels, the button and what is visible wait
    // for the next apply(). The large counter is fitted again because its new text may be wider.
    m_eatTime->setText(m_model.display().eatTime);
    fitCounter();
    m_shengyuTime->setText(m_model.display().shengyuTime);
    // Armed before the callbacks run: one of them may call setDict() or showNoPlan(), whose own
    // start or stop of the timer must have the last word.
    if (m_timer)
        scheduleTick(now);
    if (reload && headerreload)
        headerreload();
    else if (resumed && headerresumed)
        headerresumed(); // the reload at zero, when due, already asks for the new phase
}

void homeHeaderView::scheduleTick(qint64 nowMs)
{
    // One shot per second, each aimed at the next whole second since the reply: a late tick (a
    // stalled event loop, a sleep) does not shift the ones after it.
    m_timer->start(int(m_model.msToNextTick(nowMs)));
}

void homeHeaderView::nomvaraButtonClick()
{
    // The marks stay until the phase has really changed (the user may still cancel).
    if (headerBlock)
        headerBlock(m_model.remaining() > 0);
}

void homeHeaderView::phaseSwitched()
{
    m_backView->clearMarks();
    m_model.dropMarks();
}

void homeHeaderView::rebuildMarks()
{
    QList<HomeRingView::Mark> marks;
    marks.reserve(m_model.marks().size());
    for (const QJsonValue &entry : m_model.marks()) {
        double at = 0;
        // A time_dot that cannot be parsed puts the mark at position 0, whatever the attempt left
        // in the variable.
        if (!PlanEntity::parseDecimal(stringForKey(entry, QStringLiteral("time_dot")), &at))
            at = 0;
        marks.append({QUrl(stringForKey(entry, QStringLiteral("icon"))), at});
    }
    m_backView->setMarks(marks);
    m_model.marksBuilt();
}

void homeHeaderView::fitCounter()
{
    // Starts from the full-size font, not the label's current one, so a counter that was shrunk
    // grows back when its text gets shorter or the branch changes.
    QFont font = m_counterFont;
    // A mark's corner can point at the centre, so half its diagonal counts, not half its side: for
    // a size of 24 that is about 17, and with 1 to spare the digits stay about 18 inside the
    // radius.
    if (m_model.branch() == RingClockModel::Branch::A) {
        // The marks are squares centred on the ring: nothing closer to the centre than this is ever
        // under one.
        const double clear = RingGeometry::radius - RingGeometry::knobSize / 2 * M_SQRT2 - 1;
        // The centre and the label's box share the ring view's coordinates, as m_eatTime is a
        // child of m_backView.
        const QPointF centre = RingGeometry::center();
        const QRectF box = m_eatTime->geometry();
        const QString text = m_eatTime->text();
        // Goes down a pixel at a time to the first size that fits; 9 is the smallest tried and is
        // kept even if it does not fit. The font needs a pixel size, since pixelSize() is -1 for
        // one set in points and the loop would not run.
        for (int px = font.pixelSize(); px > 8; --px) {
            font.setPixelSize(px);
            const QFontMetricsF fm(font);
            // Where the label draws the text, centred in its box.
            const QPointF origin(box.left() + (box.width() - fm.horizontalAdvance(text)) / 2,
                                 box.top() + (box.height() - fm.height()) / 2 + fm.ascent());
            // The tight rectangle is relative to the start of the baseline, hence the shift by
            // origin. A circle is convex, so four corners inside it mean the whole box is inside.
            const QRectF ink = fm.tightBoundingRect(text).translated(origin);
            const auto inside = [&](const QPointF &p) { return QLineF(centre, p).length() <= clear; };
            if (inside(ink.topLeft()) && inside(ink.topRight()) && inside(ink.bottomLeft()) &&
                inside(ink.bottomRight()))
                break;
        }
    }
    if (m_eatTime->font() != font)
        m_eatTime->setFont(font);
}

void homeHeaderView::apply()
{
    const RingClockModel::Display &d = m_model.display();
    m_eatLabel->setText(d.eatLabel);
    m_eatTime->setText(d.eatTime);
    m_shengyuLable->setText(d.shengyuLable);
    m_shengyuTime->setText(d.shengyuTime);
    m_startTime->setText(d.startTime);
    m_endTime->setText(d.endTime);

    m_eatLabel->setGeometry(40, d.captionTop, 170, 20);
    m_eatTime->setGeometry(20, d.captionTop + 22, 210, 46);
    // Needs the text and the geometry of m_eatTime, so it follows both.
    fitCounter();
    m_shengyuLable->setGeometry(40, 130, 170, 18);
    m_shengyuTime->setGeometry(40, 150, 170, 28);

    m_shengyuLable->setVisible(d.remainingVisible);
    m_shengyuTime->setVisible(d.remainingVisible);
    for (QLabel *l : {m_startTime, m_endTime, m_hideenOneLabel, m_hideenTwoLabel})
        l->setVisible(d.timesVisible);
    // Plan "17" has no start and end rows and a header of 350, which ends above the button's usual
    // place: there the button takes the rows' place.
    m_button->move(m_button->x(), m_model.branch() == RingClockModel::Branch::A ? kRowY : kButtonY);
    m_button->setVisible(d.buttonVisible);
    m_button->setTitle(d.buttonTitle);
    m_button->setBackgroundColor(QColor(d.buttonColor));
}
