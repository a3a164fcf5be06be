#include "platform/ui/PlainLabel.h"

#include <QLabel>

namespace PlainLabel {

QLabel *make(QWidget *parent, const QFont &font, const QColor &color, const QString &text, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(alignment);
    // A style sheet rather than the palette: the screens around it style with sheets, which would
    // override a palette colour.
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color.name(QColor::HexArgb)));
    label->setText(text);
    return label;
}

} // namespace PlainLabel
