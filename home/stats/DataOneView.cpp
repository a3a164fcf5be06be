/*
 * Shows three figures side by side on a card, each with its unit beside it and a caption below.
 * New figures come in as ready-made strings, either from parsed statistics or from a JSON object
 * that is parsed first. Every change of text ends in layoutColumns, because the position of a
 * figure and its unit depends on how wide the figure is.
 */
#include "home/stats/DataOneView.h"
#include "home/stats/FastingStatistics.h"

#include "core/JXDictionaryAccessors.h"
#include "home/stats/DataCard.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace {

// Leaves the old text in place for an empty value, so a reply without a figure does not blank it.
void replaceIfNotEmpty(QLabel *label, const QString &value)
{
    if (!value.isEmpty())
        label->setText(value);
}

} // namespace

DataOneView::DataOneView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    const QString units[3] = {QStringLiteral("次"), QStringLiteral("小时"), QStringLiteral("天")};
    const QString captions[3] = {QStringLiteral("累计断食"), QStringLiteral("最长断食"), QStringLiteral("最长连续")};
    for (int i = 0; i < 3; ++i) {
        m_columns[i].value = PlainLabel::make(this, Fonts::named(QStringLiteral("DINAlternate-Bold"), 24),
                                              Theme::color(Theme::Colour::TextPrimary), QStringLiteral("0"));
        m_columns[i].unit =
            PlainLabel::make(this, Fonts::regular(11), Theme::color(Theme::Colour::TextSecondary), units[i]);
        m_columns[i].caption =
            PlainLabel::make(this, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary), captions[i]);
        m_columns[i].caption->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    // The public labels are the same objects as the column values, so clear and showUnknown change
    // them through m_columns.
    leijiLabel = m_columns[0].value;
    zuijinLabel = m_columns[1].value;
    lianxuLabe = m_columns[2].value;
    layoutColumns();
}

void DataOneView::setStatistics(const FastingStatistics &stats)
{
    replaceIfNotEmpty(leijiLabel, stats.count);
    replaceIfNotEmpty(zuijinLabel, stats.maximumTime);
    replaceIfNotEmpty(lianxuLabe, stats.continuousTime);
    layoutColumns();
}

void DataOneView::setDict(const QJsonObject &dict)
{
    setStatistics(FastingStatistics::fromData(dict));
}

void DataOneView::clear()
{
    for (const Column &c : m_columns)
        c.value->setText(QStringLiteral("0"));
    layoutColumns();
}

void DataOneView::showUnknown()
{
    for (const Column &c : m_columns)
        c.value->setText(QStringLiteral("--"));
    layoutColumns();
}

void DataOneView::layoutColumns()
{
    const double colW = width() / 3.0;
    for (int i = 0; i < 3; ++i) {
        const Column &c = m_columns[i];
        // Value and unit are centred together as one group.
        const int valueW = QFontMetrics(c.value->font()).horizontalAdvance(c.value->text()) + 2;
        const int unitW = QFontMetrics(c.unit->font()).horizontalAdvance(c.unit->text()) + 2;
        // The group is capped 4 short of the column. With a column of 109, a value of 30 and a
        // unit of 13 it is 30 + 3 + 13 = 46 wide and starts at int(63 / 2) = 31.
        const int groupW = std::min(int(colW) - 4, valueW + 3 + unitW);
        const int x0 = int(i * colW + (colW - groupW) / 2);
        // When the cap applies, the value gives up the width and the unit keeps its own.
        c.value->setGeometry(x0, 10, std::max(0, groupW - unitW - 3), 32);
        c.unit->setGeometry(x0 + groupW - unitW, 20, unitW, 18);
        c.caption->setGeometry(int(i * colW), 44, int(colW), 18);
    }
}

void DataOneView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutColumns();
}

void DataOneView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DataCard::paintBackground(p, this);
    p.setPen(QPen(Theme::color(Theme::Colour::Hairline), 1));
    for (int i = 1; i < 3; ++i) {
        // The half point centres the 1-wide line on one pixel column: at width 300 the first
        // separator is drawn at 100.5.
        const double x = std::round(width() * i / 3.0) + 0.5;
        p.drawLine(QPointF(x, 22), QPointF(x, height() - 22));
    }
}
