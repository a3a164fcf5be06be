#pragma once

#include "core/ui/UIColorHex.h"

#include <QColor>
#include <QPushButton>
#include <QString>

// The onboarding screens' colours and their one shared button look.
namespace OnboardingStyle {

inline const QColor green = colorWithHexString(QStringLiteral("#27CE99"));
inline const QColor blue = colorWithHexString(QStringLiteral("#749CFE"));
inline const QColor grey = colorWithHexString(QStringLiteral("#AFB3CC"));
inline const QColor border = colorWithHexString(QStringLiteral("#DDE1ED"));
inline const QColor ink = colorWithHexString(QStringLiteral("#1F2233"));
inline const QColor secondary = colorWithHexString(QStringLiteral("#8E94AD"));
inline const QColor paleGreen = colorWithHexString(QStringLiteral("#EEFAF5"));

// The green pill button of every onboarding step ("下一步", "继续", ...).
QPushButton *makePrimaryButton(const QString &title, QWidget *parent);
// A white pill with a grey outline (the questionnaire's back button).
QPushButton *makeSecondaryButton(const QString &title, QWidget *parent);
// Sets the text colour of a label (or any widget's text).
void setTextColor(QWidget *widget, const QColor &color);
QColor textColorOf(const QWidget *widget);

} // namespace OnboardingStyle
