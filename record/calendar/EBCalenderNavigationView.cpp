/*
 * Lays out the title bar and turns clicks on either button into one callback, whose flag tells
 * them apart. It does not change the month text itself: the owner sets that with setShowDate.
 */
#include "record/calendar/EBCalenderNavigationView.h"

#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

EBCalenderNavigationView::EBCalenderNavigationView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background:%1;").arg(Theme::hex(Theme::Colour::White)));
    m_last = new Button(this);
    m_last->setImage(QStringLiteral("leadresult_back"));
    m_last->setAccessibleName(QStringLiteral("关闭日历"));
    connect(m_last, &QAbstractButton::clicked, this, [this] { changeMonthAction(false); });
    m_next = new Button(this);
    m_next->setBackgroundColor(colorWithHexString(QStringLiteral("00b5b3")));
    m_next->setImage(QStringLiteral("calendar_right"));
    m_next->setAccessibleName(QStringLiteral("下个月"));
    // Hidden but still wired and laid out, so showing it would be enough to make it work.
    m_next->hide();
    connect(m_next, &QAbstractButton::clicked, this, [this] { changeMonthAction(true); });
    m_label = PlainLabel::make(this, Fonts::medium(18), QColor(0x26, 0x26, 0x38), {}, Qt::AlignCenter);
}

void EBCalenderNavigationView::setShowDate(const QString &text)
{
    m_showDate = text;
    m_label->setText(text);
}

void EBCalenderNavigationView::changeMonthAction(bool isNext)
{
    // The callback is optional; without one a click does nothing.
    if (calenderNavigationViewDidChangeMonth)
        calenderNavigationViewDidChangeMonth(this, isNext);
}

void EBCalenderNavigationView::resizeEvent(QResizeEvent *)
{
    const int w = width();
    const int h = height();
    m_last->setGeometry(0, 0, 60, h);
    // One point is left free on each side of the title. At 375 wide the title spans 61 to 314 and
    // the right button starts at 315; below 122 the title's width stays 0.
    m_label->setGeometry(61, 0, std::max(0, w - 122), h);
    m_next->setGeometry(61 + std::max(0, w - 122) + 1, 0, 60, h);
}
