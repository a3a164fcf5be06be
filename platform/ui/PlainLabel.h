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

} // namespace PlainLabel
