#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The one way screens make a text label. Text from the services may look like HTML; a label made
// here always shows it as plain text, so a reply can never inject markup or load a local file.
namespace PlainLabel {

QLabel *make(QWidget *parent, const QFont &font, const QColor &color, const QString &text = {},
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Gives a label made here another text colour. The colour is a style sheet (the screens around the
// label style with sheets, which would override a palette colour), so it is changed here too.
void setColor(QWidget *label, const QColor &color);

} // namespace PlainLabel
