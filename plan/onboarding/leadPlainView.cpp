#include "plan/onboarding/leadPlainView.h"
#include "core/ui/ViewExtensions.h"

#include "plan/onboarding/LeadUserInfo.h"
#include "plan/onboarding/OnboardingStyle.h"
#include "platform/ui/Fonts.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
QLabel *makeLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &color,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(alignment);
    OnboardingStyle::setTextColor(label, color);
    return label;
}

// The downward curve from today's weight to the target, drawn on the card.
class WeightCurve final : public QWidget
{
public:
    explicit WeightCurve(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    static constexpr int kMargin = 34;
    QPointF startPoint() const { return {kMargin, 40}; }
    QPointF endPoint() const { return {qreal(width() - kMargin), height() - 40.0}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF a = startPoint(), b = endPoint();
        QPainterPath curve(a);
        curve.cubicTo(QPointF(a.x() + (b.x() - a.x()) * 0.45, a.y()), QPointF(a.x() + (b.x() - a.x()) * 0.55, b.y()),
                      b);

        QPainterPath area = curve;
        area.lineTo(b.x(), height());
        area.lineTo(a.x(), height());
        area.closeSubpath();
        QLinearGradient fill(0, a.y(), 0, height());
        fill.setColorAt(0, QColor(0x27, 0xCE, 0x99, 90));
        fill.setColorAt(1, QColor(0x27, 0xCE, 0x99, 0));
        painter.fillPath(area, fill);

        painter.setPen(QPen(QColor(0xE3, 0xE7, 0xEF), 1, Qt::DashLine));
        for (int i = 0; i < 4; ++i) {
            const qreal y = 20 + i * (height() - 40) / 3.0;
            painter.drawLine(QPointF(0, y), QPointF(width(), y));
        }
        QLinearGradient stroke(a, b);
        stroke.setColorAt(0, OnboardingStyle::blue);
        stroke.setColorAt(1, OnboardingStyle::green);
        painter.setPen(QPen(QBrush(stroke), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(curve);
        for (const auto &[point, color] : {std::pair{a, OnboardingStyle::blue}, std::pair{b, OnboardingStyle::green}}) {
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
    ViewExt::setBackgroundColor(this, Qt::white);

    makeLabel(this, QStringLiteral("您的专属计划已生成"), Fonts::semibold(24), OnboardingStyle::ink)
        ->setGeometry(24, 40, 320, 34);
    makeLabel(this, QStringLiteral("坚持轻断食，您将在计划完成时达成目标"), Fonts::regular(14),
              OnboardingStyle::secondary)
        ->setGeometry(24, 78, 327, 22);

    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("plainCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#plainCard { background: #F3FBF8; border-radius: 18px; }"));
    card->setGeometry(16, 118, w - 32, 296);
    yujiweightlabel = makeLabel(card, {}, Fonts::semibold(24), OnboardingStyle::green, Qt::AlignCenter);
    yujiweightlabel->setGeometry(0, 20, w - 32, 36);

    auto *curve = new WeightCurve(card);
    curve->setGeometry(10, 96, w - 52, 140);
    cureetnLabel = makeLabel(card, {}, Fonts::semibold(18), OnboardingStyle::blue, Qt::AlignCenter);
    cureetnLabel->setGeometry(4, 100, 100, 26);
    targetLabel = makeLabel(card, {}, Fonts::semibold(18), OnboardingStyle::green, Qt::AlignCenter);
    targetLabel->setGeometry(w - 32 - 150, 160, 136, 26);
    targetLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nowDayLabel = makeLabel(card, {}, Fonts::medium(14), OnboardingStyle::secondary, Qt::AlignLeft | Qt::AlignVCenter);
    nowDayLabel->setGeometry(24, 254, 120, 22);
    targetDayLabel =
        makeLabel(card, {}, Fonts::medium(14), OnboardingStyle::secondary, Qt::AlignRight | Qt::AlignVCenter);
    targetDayLabel->setGeometry(w - 32 - 24 - 160, 254, 160, 22);

    makeLabel(this, QStringLiteral("计划将帮助您"), Fonts::semibold(18), OnboardingStyle::ink)
        ->setGeometry(24, 434, 300, 28);
    const QStringList benefits = {QStringLiteral("科学安排断食与进食时间"),
                                  QStringLiteral("每天记录体重，看见每一点变化"),
                                  QStringLiteral("专属饮食建议，轻松坚持不反弹")};
    for (int i = 0; i < benefits.size(); ++i) {
        auto *dot = new QLabel(QStringLiteral("✓"), this);
        dot->setTextFormat(Qt::PlainText);
        dot->setAlignment(Qt::AlignCenter);
        dot->setFont(Fonts::boldSystem(13));
        dot->setStyleSheet(QStringLiteral("QLabel { color: #FFFFFF; background: #27CE99; border-radius: 11px; }"));
        dot->setGeometry(24, 475 + i * 36, 22, 22);
        makeLabel(this, benefits[i], Fonts::regular(15), OnboardingStyle::ink)->setGeometry(58, 472 + i * 36, 290, 28);
    }

    getdata();
}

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
