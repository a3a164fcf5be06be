/*
 * Offers three periods above a trend chart. A click goes through choose, which marks the button
 * with select and then reports the period's number to weightTwoViewbuttonBlock. The data comes
 * back separately through setDict, which leaves the selection alone. Periods are numbered from 1,
 * while m_buttons counts from 0.
 */
#include "record/weight/weightTwoView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"
#include "platform/ui/chart/AreaChartView.h"
#include "record/weight/WeightTrendData.h"

#include <QLabel>

weightTwoView::weightTwoView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("weightTwoView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#weightTwoView{background:%1;border-radius:12px;}").arg(Theme::hex(Theme::Colour::White)));

    m_segment = new QWidget(this);
    m_segment->setObjectName(QStringLiteral("periodSegment"));
    m_segment->setAttribute(Qt::WA_StyledBackground);
    m_segment->setStyleSheet(QStringLiteral("#periodSegment{background:%1;border-radius:16px;}")
                                 .arg(Theme::hex(Theme::Colour::ControlTrack)));
    const QString titles[3] = {QStringLiteral("周"), QStringLiteral("月"), QStringLiteral("年")};
    const QString names[3] = {QStringLiteral("按周查看"), QStringLiteral("按月查看"), QStringLiteral("按年查看")};
    for (int i = 0; i < 3; ++i) {
        auto *b = new Button(m_segment);
        b->setTitle(titles[i]);
        // A title of one character says little when read aloud. Each name contains its title, "周"
        // in "按周查看", which AccessibleAudit::problems requires of a button.
        b->setAccessibleName(names[i]);
        b->setFont(Fonts::medium(14));
        b->setTitleColor(Theme::color(Theme::Colour::TextSecondary));
        b->setTitleColor(Theme::color(Theme::Colour::Brand), Button::State::Selected);
        b->setBackgroundColor(Qt::transparent);
        b->setCornerRadius(14);
        m_buttons[i] = b;
    }
    connect(m_buttons[0], &QAbstractButton::clicked, this, &weightTwoView::oneButtonClick);
    connect(m_buttons[1], &QAbstractButton::clicked, this, &weightTwoView::twoButtonClick);
    connect(m_buttons[2], &QAbstractButton::clicked, this, &weightTwoView::threeButtonClick);

    m_unit = new QLabel(QStringLiteral("单位：kg"), this);
    m_unit->setFont(Fonts::regular(12));
    m_unit->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(Theme::hex(Theme::Colour::TextSecondary)));

    m_backView = new QWidget(this);
    m_chart = new AreaChartView(m_backView);
    // The chart's size is fixed here from the screen's width; resizeEvent changes only the view
    // that holds it.
    m_chart->setGeometry(0, 0, ScreenMetrics::width() - 48, 180);
    m_chart->setAccessibleName(QStringLiteral("体重趋势图"));
    setGeometry(frame);
}

void weightTwoView::setUI()
{
    // Uses select, not choose, so the callback does not run. Before this call no button is
    // selected.
    select(1);
}

void weightTwoView::setDict(const QJsonObject &dict)
{
    // Kept so that chartData() can return what was last drawn.
    m_chartData = WeightTrendData::fromReply(dict);
    m_chart->setData(m_chartData);
}

void weightTwoView::oneButtonClick()
{
    choose(1);
}
void weightTwoView::twoButtonClick()
{
    choose(2);
}
void weightTwoView::threeButtonClick()
{
    choose(3);
}

// index must be 1, 2 or 3; it is used to reach into m_buttons unchecked.
void weightTwoView::choose(int index)
{
    // Picking the period already shown does nothing, so the callback is not run again for it.
    if (m_buttons[index - 1]->isSelected())
        return;
    // Selects before the callback, which may then read the buttons or call setDict and find the
    // new period in place.
    select(index);
    if (weightTwoViewbuttonBlock)
        weightTwoViewbuttonBlock(index);
}

void weightTwoView::select(int index)
{
    for (int i = 0; i < 3; ++i) {
        // Exactly one button ends up on: index 2 matches i = 1 and turns the other two off.
        const bool on = i == index - 1;
        m_buttons[i]->setSelected(on);
        // The title's colour follows the Selected state by itself, but the background has to be
        // switched by hand.
        m_buttons[i]->setBackgroundColor(on ? QColor(Qt::white) : QColor(Qt::transparent));
    }
}

void weightTwoView::resizeEvent(QResizeEvent *)
{
    const int w = width();
    const int segW = 168;
    m_segment->setGeometry(w - 12 - segW, 12, segW, 32);
    // Buttons 54 wide at steps of 55 start at 2, 57 and 112; the last ends at 166, leaving the
    // same margin of 2 in the 168-pixel track.
    for (int i = 0; i < 3; ++i)
        m_buttons[i]->setGeometry(2 + i * 55, 2, 54, 28);
    m_unit->setGeometry(14, 12, 100, 32);
    m_backView->setGeometry(12, 60, w - 24, 190);
}
