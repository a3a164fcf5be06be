/*
 * Builds the result card as a fixed 375-wide layout and fills it from the values stored by
 * LeadUserInfo. The constructor creates the labels with empty texts and then calls getdata(),
 * which loads the record and writes the texts in one go. WeightCurve is pure decoration: it draws
 * the same shape whatever the weights are, and the two weight labels are positioned by hand to sit
 * above its ends. The way out is gobuttonClick(), which forwards to the callback its owner may
 * set.
 */
#include "plan/onboarding/leadPlainView.h"
#include "core/ui/ViewExtensions.h"

#include "plan/onboarding/LeadUserInfo.h"
#include "plan/onboarding/OnboardingStyle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
// The downward curve from today's weight to the target, drawn on the card.
class WeightCurve final : public QWidget
{
public:
    explicit WeightCurve(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    static constexpr int kMargin = 34;
    QPointF startPoint() const { return {kMargin, 40}; }
    // Measured from the bottom right, so the curve follows the widget's size. At the 323 x 140
    // used below, it runs from (34, 40) to (289, 100); y grows downwards, so the line falls.
    QPointF endPoint() const { return {qreal(width() - kMargin), height() - 40.0}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF a = startPoint(), b = endPoint();
        QPainterPath curve(a);
        // Each control point shares the height of its own end, which makes the curve leave and
        // arrive level. For the size above they are (148.75, 40) and (174.25, 100), giving a soft
        // S shape.
        curve.cubicTo(QPointF(a.x() + (b.x() - a.x()) * 0.45, a.y()), QPointF(a.x() + (b.x() - a.x()) * 0.55, b.y()),
                      b);

        // The fill works on a copy: the sides and bottom edge added to close the area must not be
        // in the path that is stroked later.
        QPainterPath area = curve;
        area.lineTo(b.x(), height());
        area.lineTo(a.x(), height());
        area.closeSubpath();
        QLinearGradient fill(0, a.y(), 0, height());
        fill.setColorAt(0, Theme::color(Theme::Colour::Brand, 90));
        fill.setColorAt(1, Theme::color(Theme::Colour::Brand, 0));
        painter.fillPath(area, fill);

        painter.setPen(QPen(QColor(0xE3, 0xE7, 0xEF), 1, Qt::DashLine));
        for (int i = 0; i < 4; ++i) {
            // Four guide lines from 20 below the top to 20 above the bottom: at height 140 they
            // lie at 20, 53.3, 86.7 and 120. They come after the fill and before the curve, so the
            // curve covers them.
            const qreal y = 20 + i * (height() - 40) / 3.0;
            painter.drawLine(QPointF(0, y), QPointF(width(), y));
        }
        QLinearGradient stroke(a, b);
        stroke.setColorAt(0, Theme::color(Theme::Colour::AccentBlue));
        stroke.setColorAt(1, Theme::color(Theme::Colour::Brand));
        painter.setPen(QPen(QBrush(stroke), 4, Qt::SolidLine, Qt::RoundCap));
        // No brush has been set yet, so this only strokes the path. Setting the dots' brush
        // earlier would fill the open curve as well.
        painter.drawPath(curve);
        // Drawn last so that the dots and their white rings cover the ends of the line.
        for (const auto &[point, color] : {std::pair{a, Theme::color(Theme::Colour::AccentBlue)},
                                           std::pair{b, Theme::color(Theme::Colour::Brand)}}) {
            painter.setPen(QPen(Qt::white, 3));
            painter.setBrush(color);
            painter.drawEllipse(point, 8, 8);
        }
    }
};
} // namespace

leadPlainView::leadPlainView(QWidget *parent) : QWidget(parent)
{
    const int w = 375;
    ViewExt::setBackgroundColor(this, Theme::color(Theme::Colour::White));

    PlainLabel::make(this, Fonts::semibold(24), Theme::color(Theme::Colour::Ink), QStringLiteral("您的专属计划已生成"))
        ->setGeometry(24, 40, 320, 34);
    PlainLabel::make(this, Fonts::regular(14), Theme::color(Theme::Colour::TextSoft),
                     QStringLiteral("坚持轻断食，您将在计划完成时达成目标"))
        ->setGeometry(24, 78, 327, 22);

    auto *card = new QWidget(this);
    // The style sheet selects by this name, so the background and radius apply to the card and are
    // not inherited by the labels inside it.
    card->setObjectName(QStringLiteral("plainCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#plainCard { background: #F3FBF8; border-radius: 18px; }"));
    card->setGeometry(16, 118, w - 32, 296);
    yujiweightlabel =
        PlainLabel::make(card, Fonts::semibold(24), Theme::color(Theme::Colour::Brand), {}, Qt::AlignCenter);
    yujiweightlabel->setGeometry(0, 20, w - 32, 36);

    // Created before the weight labels, which overlap its area: later siblings stack on top, so
    // the texts stay above the drawing. In card coordinates the curve starts at (44, 136) and ends
    // at (299, 196), just below the two labels.
    auto *curve = new WeightCurve(card);
    curve->setGeometry(10, 96, w - 52, 140);
    cureetnLabel =
        PlainLabel::make(card, Fonts::semibold(18), Theme::color(Theme::Colour::AccentBlue), {}, Qt::AlignCenter);
    cureetnLabel->setGeometry(4, 100, 100, 26);
    targetLabel = PlainLabel::make(card, Fonts::semibold(18), Theme::color(Theme::Colour::Brand), {}, Qt::AlignCenter);
    targetLabel->setGeometry(w - 32 - 150, 160, 136, 26);
    // Replaces the centring passed to make(), so a longer weight grows to the left and its right
    // edge stays at 329 of the card's 343.
    targetLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nowDayLabel = PlainLabel::make(card, Fonts::medium(14), Theme::color(Theme::Colour::TextSoft), {},
                                   Qt::AlignLeft | Qt::AlignVCenter);
    nowDayLabel->setGeometry(24, 254, 120, 22);
    targetDayLabel = PlainLabel::make(card, Fonts::medium(14), Theme::color(Theme::Colour::TextSoft), {},
                                      Qt::AlignRight | Qt::AlignVCenter);
    targetDayLabel->setGeometry(w - 32 - 24 - 160, 254, 160, 22);

    PlainLabel::make(this, Fonts::semibold(18), Theme::color(Theme::Colour::Ink), QStringLiteral("计划将帮助您"))
        ->setGeometry(24, 434, 300, 28);
    const QStringList benefits = {QStringLiteral("科学安排断食与进食时间"),
                                  QStringLiteral("每天记录体重，看见每一点变化"),
                                  QStringLiteral("专属饮食建议，轻松坚持不反弹")};
    for (int i = 0; i < benefits.size(); ++i) {
        auto *dot = PlainLabel::make(this, Fonts::boldSystem(13), Theme::color(Theme::Colour::White),
                                     QStringLiteral("✓"), Qt::AlignCenter);
        dot->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 11px; }")
                               .arg(Theme::hex(Theme::Colour::White), Theme::hex(Theme::Colour::Brand)));
        // The tick and its text share a centre line: 475 + 11 and 472 + 14 both give 486 for the
        // first row, and rows are 36 apart. The radius of 11 is half of 22, which makes the badge
        // round.
        dot->setGeometry(24, 475 + i * 36, 22, 22);
        PlainLabel::make(this, Fonts::regular(15), Theme::color(Theme::Colour::Ink), benefits[i])
            ->setGeometry(58, 472 + i * 36, 290, 28);
    }

    // Has to stay last, because getdata() writes to the labels without checking that they exist.
    getdata();
}

// Loads the record afresh on each call, so calling it again after a new store updates the card.
// The start label is a fixed word, not a stored date.
void leadPlainView::getdata()
{
    const LeadUserInfo info = LeadUserInfo::load();
    yujiweightlabel->setText(info.expectedLossText());
    cureetnLabel->setText(info.dangqian);
    targetLabel->setText(info.mubiao);
    targetDayLabel->setText(info.yujitime);
    nowDayLabel->setText(QStringLiteral("今天"));
}

void leadPlainView::gobuttonClick()
{
    if (gohomeButtonBlock)
        gohomeButtonBlock();
}
