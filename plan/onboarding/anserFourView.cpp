/*
 * Builds one number entry page and adapts it to its kind: unit, hint, font and whether the range
 * panel shows. The constructor creates all the children, lets the kind fill them in, derives the
 * note from the result and then places everything; later size changes only repeat the placing. The
 * page itself sends nothing: its owner reads textF and passes range and BMI in through setRange.
 */
#include "plan/onboarding/anserFourView.h"
#include "core/ui/ViewExtensions.h"

#include "plan/onboarding/OnboardingNumberField.h"
#include "plan/onboarding/OnboardingStyle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

anserFourView::anserFourView(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    textF = new OnboardingNumberField(this);
    textF->setAlignment(Qt::AlignCenter);
    textF->setFrame(false);
    textF->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Digits with at most one decimal; the screen checks the value again before sending it.
    textF->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,3}(\\.[0-9]?)?$")), textF));
    // This only asks an on-screen keyboard for number keys. The validator decides what can be
    // typed, and it also accepts an empty field, "." and "53.", so the text need not be a complete
    // number.
    textF->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Colours by palette, not a style sheet, which would replace the hint's colour with its own.
    QPalette palette = textF->palette();
    // A clear base lets the page behind the field show through.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Theme::color(Theme::Colour::Ink));
    palette.setColor(QPalette::PlaceholderText, Theme::color(Theme::Colour::OptionIdle));
    textF->setPalette(palette);

    typeLabel = PlainLabel::make(this, Fonts::medium(20), Theme::color(Theme::Colour::TextSoft));

    m_underline = new QWidget(this);
    ViewExt::setBackgroundColor(m_underline, Theme::color(Theme::Colour::Outline));

    hideenView = new QWidget(this);
    hideenView->setObjectName(QStringLiteral("rangePanel"));
    hideenView->setAttribute(Qt::WA_StyledBackground);
    // The rule names the panel by its object name, so the labels inside do not pick up its
    // background and rounding.
    hideenView->setStyleSheet(QStringLiteral("#rangePanel { background: %1; border-radius: 14px; }")
                                  .arg(Theme::hex(Theme::Colour::BrandPale)));
    m_rangeCaption = PlainLabel::make(hideenView, Fonts::regular(13), Theme::color(Theme::Colour::TextSoft),
                                      QStringLiteral("推荐体重范围 (KG)"));
    fanweiLabel = PlainLabel::make(hideenView, Fonts::semibold(22), Theme::color(Theme::Colour::Brand));
    dangqianLabel = PlainLabel::make(hideenView, Fonts::medium(15), Theme::color(Theme::Colour::Ink), {},
                                     Qt::AlignRight | Qt::AlignVCenter);

    // Each case sets the hint before the font: the font change makes the field place its text
    // again, and it then measures the new hint.
    switch (kind) {
    case Kind::Height:
        typeLabel->setText(QStringLiteral("cm"));
        textF->setPlaceholderText(QStringLiteral("170"));
        textF->setFont(Fonts::named(QStringLiteral("DINAlternate-Bold"), 58));
        textF->setAccessibleName(QStringLiteral("身高"));
        hideenView->hide();
        break;
    case Kind::CurrentWeight:
        typeLabel->setText(QStringLiteral("KG"));
        textF->setPlaceholderText(QStringLiteral("60"));
        textF->setFont(Fonts::named(QStringLiteral("PingFangSC-Semibold"), 48));
        textF->setAccessibleName(QStringLiteral("体重"));
        hideenView->hide();
        break;
    case Kind::TargetWeight:
        typeLabel->setText(QStringLiteral("KG"));
        textF->setPlaceholderText(QStringLiteral("53.7"));
        textF->setFont(Fonts::named(QStringLiteral("PingFangSC-Semibold"), 48));
        textF->setAccessibleName(QStringLiteral("目标体重"));
        hideenView->show();
        break;
    }
    m_defaultNote =
        PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextSoft), {}, Qt::AlignCenter);
    // Has to follow the switch, since it is put together from the hint and unit set there: the
    // target page reads "不填写将按 53.7KG 提交".
    m_defaultNote->setText(QStringLiteral("不填写将按 %1%2 提交").arg(textF->placeholderText(), typeLabel->text()));
    // The field starts empty and the note starts shown, so the two agree before the first change
    // arrives.
    connect(textF, &QLineEdit::textChanged, m_defaultNote,
            [this](const QString &text) { m_defaultNote->setVisible(text.isEmpty()); });
    layoutEntry();
}

// Works for every kind, but the labels are seen only where the panel is shown.
void anserFourView::setRange(const QString &range, const QString &bmi)
{
    fanweiLabel->setText(range);
    dangqianLabel->setText(QStringLiteral("当前BMI:%1").arg(bmi));
}

void anserFourView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutEntry();
}

void anserFourView::layoutEntry()
{
    // The rows hang from the field's bottom edge at 40 + 76 = 116: underline at 120, note at 128,
    // panel from 156 to 242. The page must be at least 242 high to show the whole panel.
    const int fieldW = 180, fieldH = 76, y = 40;
    const int x = (width() - fieldW) / 2;
    textF->setGeometry(x, y, fieldW, fieldH);
    typeLabel->setGeometry(x + fieldW + 6, y + fieldH - 36, 50, 28);
    m_underline->setGeometry(x - 10, y + fieldH + 4, fieldW + 20, 2);
    m_defaultNote->setGeometry(24, y + fieldH + 12, width() - 48, 20);
    hideenView->setGeometry(24, y + fieldH + 40, width() - 48, 86);
    m_rangeCaption->setGeometry(20, 14, 200, 20);
    fanweiLabel->setGeometry(20, 38, 200, 32);
    // Positions inside the panel count from its own left edge. At a page width of 375 the panel is
    // 327 wide, and the label runs from 157 to 307, 20 short of the right edge.
    dangqianLabel->setGeometry(width() - 48 - 20 - 150, 38, 150, 32);
}
