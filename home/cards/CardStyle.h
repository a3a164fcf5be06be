#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Small helpers for the home cards' look: white rounded cards on the page's grey.
namespace CardStyle {

inline constexpr int margin = 15;
QLabel *label(QWidget *parent, const QFont &font, const QString &color, const QString &text = {},
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// A white card with rounded corners.
QWidget *card(QWidget *parent);

} // namespace CardStyle
