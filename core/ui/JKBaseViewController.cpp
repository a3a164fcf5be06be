#include "core/ui/JKBaseViewController.h"

#include "core/Clock.h"
#include "core/JXRequest.h"
#include "core/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

#include <QTimer>

namespace {
// The midnight timer wakes at least this often, so a wall clock set forward or back (or a machine
// that slept through midnight) is noticed within minutes.
constexpr qint64 kLongestAimMs = 10 * 60 * 1000;
// And never sooner than this: a clock standing just before midnight does not spin.
constexpr qint64 kShortestAimMs = 250;
} // namespace

JKBaseViewController::JKBaseViewController(QWidget *parent) : ViewController(parent) {}

void JKBaseViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // Scroll views never adjust their insets and the bar is opaque: both are the kit's only behaviour.
    NavigationController *nav = navigationController();
    if (!nav || nav->count() < 2)
        setVhb_prefersNavigationBarHidden(true);
}

void JKBaseViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (m_midnight && dayMoved())
        resetForDay();
    reloadOnAppear();
}

// --- Account and day ---

void JKBaseViewController::followAccount()
{
    if (m_followsAccount)
        return;
    m_followsAccount = true;
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::userIdentifierChanged, this,
            &JKBaseViewController::accountChanged);
}

void JKBaseViewController::accountChanged(const QString &previousUid)
{
    // What was asked for the old identifier answers for another account.
    m_requests.dropPendingAnswers();
    resetForAccount(previousUid);
    if (isViewLoaded() && isVisible())
        reloadOnAppear();
}

void JKBaseViewController::followToday()
{
    if (m_midnight)
        return;
    m_followedDay = Clock::shared().now().date();
    m_midnight = new QTimer(this);
    m_midnight->setSingleShot(true);
    connect(m_midnight, &QTimer::timeout, this, &JKBaseViewController::midnightPassed);
    aimAtMidnight();
}

bool JKBaseViewController::dayMoved()
{
    const QDate today = Clock::shared().now().date();
    if (today == m_followedDay)
        return false;
    m_followedDay = today;
    return true;
}

void JKBaseViewController::aimAtMidnight()
{
    const QDateTime now = Clock::shared().now();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0), now.timeZone());
    const qint64 ms = now.msecsTo(midnight);
    m_midnight->start(int(std::clamp(ms, kShortestAimMs, kLongestAimMs)));
}

void JKBaseViewController::midnightPassed()
{
    aimAtMidnight();
    // A hidden screen notices the new day as it appears.
    if (!isViewLoaded() || !isVisible() || !dayMoved())
        return;
    resetForDay();
    reloadOnAppear();
}
