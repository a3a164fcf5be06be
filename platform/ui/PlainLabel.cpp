/*
 * Builds plain-text QLabels whose colour comes from a style sheet that setColor writes.
 */
#include "platform/ui/PlainLabel.h"

#include <QLabel>

namespace PlainLabel {

QLabel *make(QWidget *parent, const QFont &font, const QColor &color, const QString &text, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(alignment);
    setColor(label, color);
    label->setText(text);
    return label;
}

void setColor(QWidget *label, const QColor &color)
{
    // Replaces the label's whole sheet; HexArgb keeps the colour's alpha.
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color.name(QColor::HexArgb)));
}

} // namespace PlainLabel
