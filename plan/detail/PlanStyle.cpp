#include "plan/detail/PlanStyle.h"

#include "core/ui/UIColorHex.h"
#include "platform/ui/Fonts.h"

#include <QLabel>
#include <QWidget>

namespace PlanStyle {

QColor color(const char *hex)
{
    return colorWithHexString(QString::fromLatin1(hex));
}

QLabel *label(QWidget *parent, const QString &fontName, qreal points, const char *hex, const QString &text)
{
    auto *result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    result->setFont(Fonts::named(fontName, points));
    QPalette palette = result->palette();
    palette.setColor(QPalette::WindowText, color(hex));
    result->setPalette(palette);
    return result;
}

QWidget *card(QWidget *parent)
{
    auto *result = new QWidget(parent);
    result->setObjectName(QStringLiteral("planCard"));
    result->setAttribute(Qt::WA_StyledBackground, true);
    result->setStyleSheet(QStringLiteral("#planCard { background: #FFFFFF; border-radius: 12px; }"));
    return result;
}

QLabel *sectionTitle(QWidget *parent, const QString &text)
{
    auto *mark = new QWidget(parent);
    mark->setObjectName(QStringLiteral("planMark"));
    mark->setAttribute(Qt::WA_StyledBackground, true);
    mark->setStyleSheet(QStringLiteral("#planMark { background: #27CE99; border-radius: 2px; }"));
    mark->setGeometry(16, 20, 4, 16);
    auto *title = label(parent, QStringLiteral("PingFangSC-Medium"), 17, kTitle, text);
    title->setGeometry(28, 14, 260, 28);
    return title;
}

} // namespace PlanStyle
