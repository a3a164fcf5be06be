#pragma once

#include <QColor>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

// Colours and small widget makers shared by the plan screens, so every row reads the same.
namespace PlanStyle {

inline constexpr const char *kGreen = "#27CE99";
inline constexpr const char *kTitle = "#0C0C0D";
inline constexpr const char *kText = "#333333";
inline constexpr const char *kGrey = "#999999";
inline constexpr const char *kBackground = "#F5F6F8";
inline constexpr const char *kLine = "#EEF0F4";

QColor color(const char *hex);

// A plain-text label (service texts are never rich text).
QLabel *label(QWidget *parent, const QString &fontName, qreal points, const char *hex, const QString &text = {});
// A white card with rounded corners inside a row.
QWidget *card(QWidget *parent);
// The row's section title with a green mark in front of it.
QLabel *sectionTitle(QWidget *parent, const QString &text);

} // namespace PlanStyle
