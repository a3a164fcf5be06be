#include "home/cards/CardStyle.h"

#include <QLabel>

namespace CardStyle {

QLabel *label(QWidget *parent, const QFont &font, const QString &color, const QString &text, Qt::Alignment alignment)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setAlignment(alignment);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color));
    return l;
}

QWidget *card(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("homeCard"));
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#homeCard{background:#FFFFFF;border-radius:12px;}"));
    return w;
}

} // namespace CardStyle
