/*
 * Lets the user set fasting and eating hours with two plus/minus strips under a bar that shows the
 * split. The hours are held only in m_stepper, and showHours redraws both labels and the bar from
 * it. A press runs one of four slots, which asks the stepper to move and passes its answer to
 * changed(), where the redraw and the callback happen. setTimeIndex also redraws but leaves the
 * callback out.
 */
#include "plan/detail/userPlanTargetTimeTableViewCell.h"

#include "plan/detail/HoursBar.h"
#include "plan/detail/PlanButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

namespace {

QString hoursText(int hours)
{
    return QStringLiteral("%1小时").arg(hours);
}

} // namespace

userPlanTargetTimeTableViewCell::userPlanTargetTimeTableViewCell(QWidget *parent) : PlanTargetCell(322, 40, parent)
{
    QWidget *card = cardView();
    const int w = cardWidth();

    m_bar = new HoursBar(card);
    m_bar->setGeometry(16, 126, w - 32, 10);
    auto *fastLegend =
        PlainLabel::make(card, Fonts::regular(12), Theme::color(Theme::Colour::Brand), QStringLiteral("● 断食"));
    fastLegend->setGeometry(16, 142, 80, 18);
    auto *eatLegend =
        PlainLabel::make(card, Fonts::regular(12), QColor(QStringLiteral("#F2B33D")), QStringLiteral("● 进食"));
    eatLegend->setGeometry(w - 96, 142, 80, 18);
    eatLegend->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // One strip's data. The label is given by the address of its member, since the label itself is
    // created only in the loop, and the two slots are member pointers that connect() accepts
    // directly.
    struct Line
    {
        QString caption;
        QLabel **value;
        void (userPlanTargetTimeTableViewCell::*minus)();
        void (userPlanTargetTimeTableViewCell::*plus)();
        QString name;
    };
    const Line lines[] = {
        {QStringLiteral("断食时长"), &duanshiLabel, &userPlanTargetTimeTableViewCell::oneJianButton,
         &userPlanTargetTimeTableViewCell::oneJIaButton, QStringLiteral("断食")},
        {QStringLiteral("进食时长"), &jinshilable, &userPlanTargetTimeTableViewCell::twoJIanButton,
         &userPlanTargetTimeTableViewCell::twoJIabutton, QStringLiteral("进食")},
    };
    int y = 176;
    for (const Line &line : lines) {
        auto *strip = new QWidget(card);
        strip->setObjectName(QStringLiteral("hoursStrip"));
        strip->setAttribute(Qt::WA_StyledBackground, true);
        strip->setStyleSheet(QStringLiteral("#hoursStrip { background: %1; border-radius: 10px; }")
                                 .arg(Theme::hex(Theme::Colour::FieldBackground)));
        // Strips are 56 px high and y advances by 64, so they sit at 176 and 240 with 8 px between
        // them.
        strip->setGeometry(16, y, w - 32, 56);
        auto *caption =
            PlainLabel::make(strip, Fonts::regular(15), Theme::color(Theme::Colour::TextPrimary), line.caption);
        caption->setGeometry(14, 0, 100, 56);
        auto *minus = new PlanButton(QString(), PlanButton::Look::Icon, strip);
        minus->setIconImage(QStringLiteral("plan_minus"), 28, line.name + QStringLiteral("减少一小时"));
        // The controls are placed from the strip's right edge: minus covers 150 to 118, the value
        // 116 to 44 and plus 44 to 12, so they stay together whatever the card's width.
        minus->setGeometry(strip->width() - 150, 12, 32, 32);
        auto *value = PlainLabel::make(strip, Fonts::medium(17), Theme::color(Theme::Colour::TextDark));
        value->setAlignment(Qt::AlignCenter);
        value->setGeometry(strip->width() - 116, 0, 72, 56);
        auto *plus = new PlanButton(QString(), PlanButton::Look::Icon, strip);
        plus->setIconImage(QStringLiteral("plan_plus"), 28, line.name + QStringLiteral("增加一小时"));
        plus->setGeometry(strip->width() - 44, 12, 32, 32);
        connect(minus, &PlanButton::clicked, this, line.minus);
        connect(plus, &PlanButton::clicked, this, line.plus);
        *line.value = value;
        y += 64;
    }
    // Comes last because showHours dereferences the bar and both value labels, which exist only
    // after the loop.
    showHours();
}

void userPlanTargetTimeTableViewCell::setTimeIndex(int fastingHours)
{
    m_stepper.setFastingHours(fastingHours);
    // Redraws directly instead of through changed(), so restoring hours does not call the block as
    // if the user had pressed a button.
    showHours();
}

void userPlanTargetTimeTableViewCell::oneJianButton()
{
    // The stepper decides whether the step is allowed; this row knows no limits of its own.
    changed(m_stepper.oneJianButton());
}

void userPlanTargetTimeTableViewCell::oneJIaButton()
{
    changed(m_stepper.oneJIaButton());
}

void userPlanTargetTimeTableViewCell::twoJIanButton()
{
    changed(m_stepper.twoJIanButton());
}

void userPlanTargetTimeTableViewCell::twoJIabutton()
{
    changed(m_stepper.twoJIabutton());
}

void userPlanTargetTimeTableViewCell::changed(bool didChange)
{
    // A press that moved nothing ends here, so the block hears of real changes only.
    if (!didChange)
        return;
    // The row is redrawn before the block runs, so the owner's code finds labels and bar already
    // showing the hours it is given.
    showHours();
    if (m_block)
        m_block(m_stepper.timeIndex());
}

void userPlanTargetTimeTableViewCell::showHours()
{
    duanshiLabel->setText(hoursText(m_stepper.timeIndex()));
    // Both figures are read back from the stepper on each redraw, so a press on one strip also
    // refreshes the other.
    jinshilable->setText(hoursText(m_stepper.jinshiIndex()));
    m_bar->setFastingHours(m_stepper.timeIndex());
}
