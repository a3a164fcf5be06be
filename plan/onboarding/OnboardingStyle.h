#pragma once

#include "core/ui/UIColorHex.h"
#include <QColor>
#include <QPushButton>
#include <QString>

// The onboarding screens' one shared button look and the text colour of their option labels.
// Colours are the theme's (platform/ui/Theme.h).
namespace OnboardingStyle {

// The green pill button of every onboarding step ("下一步", "继续", ...).
QPushButton *makePrimaryButton(const QString &title, QWidget *parent);
// A white pill with a grey outline (the questionnaire's back button).
QPushButton *makeSecondaryButton(const QString &title, QWidget *parent);
// The text colour a label shows once polished (PlainLabel::setColor sets it as a style sheet).
QColor textColorOf(const QWidget *widget);

} // namespace OnboardingStyle
