/*
 * Shows one label per name in equal columns. Both setWeeks and a resize end in layoutLabels, which
 * rebuilds the labels from m_weeks.
 */
#include "record/calendar/EBCalenderWeekView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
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
    // Names set before the row has a height are only stored; the later resize creates their
    // labels.
    if (height() == 0 || m_weeks.isEmpty())
        return;
    // The old labels go first, otherwise each resize would stack another set on top.
    qDeleteAll(findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly));
    const int n = int(m_weeks.size());
    const double cell = double(width()) / n;
    for (int i = 0; i < n; ++i) {
        auto *label = PlainLabel::make(this, Fonts::system(14), Theme::color(Theme::Colour::TextSecondary),
                                       m_weeks.at(i), Qt::AlignCenter);
        label->setGeometry(int(cell * i), 0, int(cell * (i + 1)) - int(cell * i), height());
        label->show();
    }
}
