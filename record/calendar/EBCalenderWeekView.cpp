#include "record/calendar/EBCalenderWeekView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"

#include <QLabel>

EBCalenderWeekView::EBCalenderWeekView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background:%1;").arg(Theme::hex(Theme::Colour::White)));
}

void EBCalenderWeekView::setWeeks(const QStringList &weeks)
{
    m_weeks = weeks;
    layoutLabels();
}

void EBCalenderWeekView::resizeEvent(QResizeEvent *)
{
    layoutLabels();
}

void EBCalenderWeekView::layoutLabels()
{
    if (height() == 0 || m_weeks.isEmpty())
        return;
    qDeleteAll(findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly));
    const int n = int(m_weeks.size());
    const double cell = double(width()) / n;
    for (int i = 0; i < n; ++i) {
        auto *label = new QLabel(m_weeks.at(i), this);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(Fonts::system(14));
        label->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::hex(Theme::Colour::TextSecondary)));
        label->setGeometry(int(cell * i), 0, int(cell * (i + 1)) - int(cell * i), height());
        label->show();
    }
}
