/*
 * Keeps the text or hint centred by recomputing alignment and left margin when the text, the size
 * or the font changes. Setting the placeholder triggers none of these, so it should be set before
 * one of them happens.
 */
#include "plan/onboarding/OnboardingNumberField.h"

#include <QEvent>
#include <QFontMetrics>

OnboardingNumberField::OnboardingNumberField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &OnboardingNumberField::placeText);
    placeText();
}

void OnboardingNumberField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeText();
}

void OnboardingNumberField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        placeText();
}

void OnboardingNumberField::placeText()
{
    if (!text().isEmpty() || placeholderText().isEmpty()) {
        setTextMargins(0, 0, 0, 0);
        setAlignment(Qt::AlignCenter);
        return;
    }
    // Left-aligned from where the centred hint would start: Qt then draws the hint with focus too.
    const int hintWidth = QFontMetrics(font()).horizontalAdvance(placeholderText());
    const int contentWidth = width() - 4; // QLineEdit's own horizontal padding
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // At a width of 180 and a hint 76 wide the margin is (176 - 76) / 2 = 50; a hint wider than
    // the field gives 0, not a negative margin.
    setTextMargins(qMax(0, (contentWidth - hintWidth) / 2), 0, 0, 0);
}
