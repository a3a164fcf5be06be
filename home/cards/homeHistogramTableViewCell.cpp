/*
 * Shows a week of fasting windows as bars in seven day columns, with a marker for the current
 * time. The constructor builds the card, hour scale, columns and day names once, and setdict()
 * replaces the bars and the marker at each fill. HistogramGeometry supplies rectangles in column
 * coordinates. The position of a column in m_viewArray ties it to the entry of the reply's week
 * with the same index.
 */
#include "home/cards/homeHistogramTableViewCell.h"

#include "core/Clock.h"
#include "core/JXDictionaryAccessors.h"
#include "home/HistogramGeometry.h"
#include "home/PlanEntity.h"
#include "home/cards/CardStyle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int kColumnTop = 50;
constexpr int kColumnWidth = 30;
// Room for the hour labels, which end 6 before the column area.
constexpr int kLeft = 44;

// A day column: hour lines behind the bars.
class DayColumn final : public QWidget
{
public:
    explicit DayColumn(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF3, 0xF4, 0xF6));
        // One upright track, 6 wide and centred: in a column 30 wide it starts at x = 12.
        p.drawRoundedRect(QRectF((width() - 6) / 2.0, 0, 6, height()), 3, 3);
    }
};
} // namespace

homeHistogramTableViewCell::homeHistogramTableViewCell(QWidget *parent) : QWidget(parent)
{
    m_card = CardStyle::card(this);
    auto *title = PlainLabel::make(m_card, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary),
                                   QStringLiteral("本周断食"));
    title->setGeometry(15, 14, 200, 22);
    setui();
}

void homeHistogramTableViewCell::setui()
{
    // The order fixes which day each column stands for: index 0 is Monday.
    static const QStringList days{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                  QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                  QStringLiteral("日")};
    // Hour scale at the left.
    for (int h : {0, 6, 12, 18, 24}) {
        auto *l = PlainLabel::make(m_card, Fonts::regular(10), Theme::color(Theme::Colour::TextFaint),
                                   QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) + QStringLiteral(":00"),
                                   Qt::AlignRight | Qt::AlignVCenter);
        // Hours grow upwards, so hour 0 lies on the lower edge of the columns.
        const int y = kColumnTop + int(HistogramGeometry::columnHeight - h * HistogramGeometry::pointsPerHour);
        // Moving up by 7, half the label's height, centres the text on its hour.
        l->setGeometry(0, y - 7, kLeft - 6, 14);
    }
    // (345 - 44 - 10) / 7 gives 41 in whole numbers. Each column is then inset by (41 - 30) / 2 =
    // 5, so the first two start at x = 49 and x = 90.
    const int step = (345 - kLeft - 10) / 7;
    for (int i = 0; i < 7; ++i) {
        auto *column = new DayColumn(m_card);
        column->setGeometry(kLeft + i * step + (step - kColumnWidth) / 2, kColumnTop, kColumnWidth,
                            int(HistogramGeometry::columnHeight));
        m_viewArray.append(column);
        auto *day = PlainLabel::make(m_card, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary), days.at(i),
                                     Qt::AlignCenter);
        day->setGeometry(column->x(), kColumnTop + int(HistogramGeometry::columnHeight) + 8, kColumnWidth, 16);
    }
}

void homeHistogramTableViewCell::resizeEvent(QResizeEvent *)
{
    // Leaves 8 free above and below; the lower bound keeps the height from going negative in a row
    // under 16 tall.
    m_card->setGeometry(CardStyle::margin, 8, width() - 2 * CardStyle::margin, std::max(0, height() - 16));
}

// Skips bars whose widget has been destroyed since the last fill, as their QPointer then reads
// null.
QList<QWidget *> homeHistogramTableViewCell::bars() const
{
    QList<QWidget *> list;
    for (const QPointer<QWidget> &b : m_bars)
        if (b)
            list.append(b);
    return list;
}

void homeHistogramTableViewCell::setdict(const PlanEntity &entity)
{
    // Deleting through the QPointer is harmless when the widget is already gone, because it then
    // yields null.
    for (const QPointer<QWidget> &b : std::as_const(m_bars))
        delete b.data();
    m_bars.clear();
    // The QPointer clears itself here, so marker() returns null if no new marker is made below.
    delete m_marker.data();

    const QJsonArray week = entity.weeklyJson();
    // Days beyond the seventh are ignored, and a short week leaves the remaining columns without
    // bars.
    for (qsizetype i = 0; i < week.size() && i < m_viewArray.size(); ++i) {
        QWidget *column = m_viewArray.at(i);
        const int max = numberForKey(week.at(i), QStringLiteral("max")).intValue();
        const int min = numberForKey(week.at(i), QStringLiteral("min")).intValue();
        for (const QRectF &r : HistogramGeometry::bars(min, max, column->width(), column->height())) {
            auto *bar = new QWidget(column);
            bar->setObjectName(QStringLiteral("histogramBar"));
            bar->setAttribute(Qt::WA_StyledBackground);
            bar->setStyleSheet(QStringLiteral("#histogramBar{background:#FFAD53;border-radius:2px;}"));
            bar->setGeometry(r.toRect());
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            bar->show();
            m_bars.append(bar);
        }
    }

    // The reply counts days from 1: 1 selects the first column, while 0 gives -1 and no marker.
    const int c = entity.weeklyCurrent() - 1;
    if (c >= 0 && c < m_viewArray.size()) {
        QWidget *column = m_viewArray.at(c);
        const QTime now = Clock::shared().now().time();
        const QRectF r = HistogramGeometry::marker(now.hour(), now.minute(), column->width(), column->height());
        // The marker may reach above the column near midnight; it lives on the card so it is not clipped.
        auto *marker = new ImageView(QStringLiteral("home_red"), m_card);
        // Adding the column's position converts to card coordinates: in the first column, at (49,
        // 50), a y of 10 becomes 60.
        marker->setGeometry(r.translated(column->pos()).toRect());
        marker->show();
        m_marker = marker;
    }
}
