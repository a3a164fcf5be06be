/*
 * Lays out the shared part of the goal rows on the card made by PlanRowCell: heading, name and the
 * line below. Derived rows choose the heights through the constructor, and setdict later fills
 * both labels.
 */
#include "plan/detail/PlanTargetCell.h"

#include "core/JXDictionaryAccessors.h"
#include "plan/detail/PlanStyle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

namespace {
constexpr int kOneLine = 20;
} // namespace

PlanTargetCell::PlanTargetCell(int rowHeight, int subHeight, QWidget *parent) : PlanRowCell(rowHeight, parent)
{
    QWidget *card = cardView();
    const int w = cardWidth();
    PlanStyle::sectionTitle(card, QStringLiteral("计划目标"));
    nameLabel = PlainLabel::make(card, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary));
    nameLabel->setGeometry(16, 48, w - 32, 24);
    sublabel = PlainLabel::make(card, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary));
    sublabel->setGeometry(16, 74, w - 32, subHeight);
    // At 20 or less the line stays unwrapped; at 40, say, it wraps and starts at the top, directly
    // under the name.
    if (subHeight > kOneLine) {
        sublabel->setWordWrap(true);
        sublabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

void PlanTargetCell::setdict(const QJsonObject &dict)
{
    nameLabel->setText(stringForKey(dict, QStringLiteral("target_content")));
    sublabel->setText(stringForKey(dict, QStringLiteral("goal_content")));
}
