/*
 * Stacks the schedule's texts from the top of the card and gives the remaining height to a picture
 * or a drawn note. Each setdict call deletes the old text rows, builds new ones for the values
 * present and recomputes the picture area from where they end. Picture and note share one
 * rectangle, and showPicture makes exactly one of them visible. The note shows first; the picture
 * replaces it when imageLoaded reports success.
 */
#include "plan/detail/userPlanTimeWeekTableViewCell.h"

#include "core/JXDictionaryAccessors.h"
#include "plan/detail/PlanStyle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kRowsTop = 50;
constexpr int kRowHeight = 26;

// The note in the picture's place: a faint week of bars and one line of text.
class WeekEmptyView final : public QWidget
{
public:
    // The accessible name is also the line of text that paintEvent draws, so changing it changes
    // both.
    explicit WeekEmptyView(QWidget *parent) : QWidget(parent) { setAccessibleName(QStringLiteral("暂无每周安排图")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath panel;
        panel.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(panel, Theme::color(Theme::Colour::FieldBackground));

        static const char *const days[] = {"一", "二", "三", "四", "五", "六", "日"};
        static const int heights[] = {34, 22, 34, 34, 22, 34, 34};
        const int barWidth = 14, gap = 18;
        // Seven bars and six gaps make 7 * 14 + 6 * 18 = 206 px. The group is centred: in a 311 px
        // wide view it starts at x 52.
        const int total = 7 * barWidth + 6 * gap;
        const int left = (width() - total) / 2;
        // Common foot of the bars. y grows downwards, so each bar starts at base minus its height,
        // while the day names and the note go below base.
        const int base = height() / 2 + 6;
        painter.setFont(Fonts::regular(11));
        for (int i = 0; i < 7; ++i) {
            const int x = left + i * (barWidth + gap);
            QPainterPath bar;
            bar.addRoundedRect(QRectF(x, base - heights[i], barWidth, heights[i]), 4, 4);
            painter.fillPath(bar, QColor(QStringLiteral("#E3E6EE")));
            painter.setPen(QColor(QStringLiteral("#C4C8D6")));
            // The day's text box reaches 6 px past the bar on each side. Neighbours take 12 of the
            // 18 px gap, so the boxes do not overlap.
            painter.drawText(QRect(x - 6, base + 4, barWidth + 12, 16), Qt::AlignCenter, QString::fromUtf8(days[i]));
        }
        painter.setFont(Fonts::regular(13));
        painter.setPen(Theme::color(Theme::Colour::TextSecondary));
        painter.drawText(QRect(0, base + 26, width(), 20), Qt::AlignCenter, accessibleName());
    }
};

} // namespace

userPlanTimeWeekTableViewCell::userPlanTimeWeekTableViewCell(QWidget *parent) : PlanRowCell(352, parent)
{
    QWidget *card = cardView();
    const int w = cardWidth();
    PlanStyle::sectionTitle(card, QStringLiteral("每周安排"));
    m_content = PlainLabel::make(card, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary));
    m_content->setWordWrap(true);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_content->setGeometry(16, kRowsTop, w - 32, 36);

    imageV = new ImageView(card);
    imageV->setContentMode(ImageView::ContentMode::AspectFit);
    imageV->setCornerRadius(8);
    m_empty = new WeekEmptyView(card);
    // A failed load reports false, which keeps the note or brings it back.
    connect(imageV, &ImageView::imageLoaded, this, [this](bool ok) { showPicture(ok); });
    showPicture(false);
}

void userPlanTimeWeekTableViewCell::setdict(const QJsonObject &dict)
{
    QWidget *card = cardView();
    const int w = cardWidth();
    // Deleting the labels also removes them from the card, their parent. The list must then be
    // cleared, or the next call would delete the same pointers again.
    qDeleteAll(m_rows);
    m_rows.clear();

    // Only what the reply carries, in reading order.
    int y = kRowsTop;
    const QString content = stringForKey(dict, QStringLiteral("daily_content"));
    m_content->setText(content);
    m_content->setVisible(!content.isEmpty());
    if (!content.isEmpty())
        y += m_content->heightForWidth(m_content->width()) + 8;
    const QString hours = stringForKey(dict, QStringLiteral("daily_durationtime"));
    // The unit is added only to a non-empty duration; otherwise the unit alone would pass the
    // empty check below and make a row without a number.
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("开始进食"), stringForKey(dict, QStringLiteral("daily_starttime"))},
        {QStringLiteral("结束进食"), stringForKey(dict, QStringLiteral("daily_endtime"))},
        {QStringLiteral("进食时长"), hours.isEmpty() ? QString() : hours + QStringLiteral("小时")},
    };
    for (const auto &[caption, value] : rows) {
        // A skipped value takes no space either. With no content text and only a start time and a
        // duration, the rows sit at 50 and 76 and y ends at 102.
        if (value.isEmpty())
            continue;
        auto *name = PlainLabel::make(card, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary), caption);
        name->setGeometry(16, y, 100, kRowHeight);
        auto *text = PlainLabel::make(card, Fonts::medium(13), Theme::color(Theme::Colour::TextDark), value);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setGeometry(116, y, w - 132, kRowHeight);
        // A child created after its parent is already on screen stays hidden until shown, and
        // setdict may run at that point.
        name->show();
        text->show();
        m_rows << name << text;
        y += kRowHeight;
    }

    // Starts 6 px under the last row and stops 28 px (12 + 16) above the cell's lower edge. At a
    // cell height of 352 with three rows and no content text, y is 128, so the area starts at 134
    // and is 190 px high.
    const QRect pictureArea(16, y + 6, w - 32, height() - 12 - 16 - (y + 6));
    imageV->setGeometry(pictureArea);
    m_empty->setGeometry(pictureArea);
    // Puts the note back before a new load starts, so the previous week's picture does not stand
    // beside the new texts. It has to precede the load, since hiding the picture afterwards could
    // undo a success already reported.
    showPicture(false);
    // Anything but an http(s) address leaves the picture out.
    const QUrl url(stringForKey(dict, QStringLiteral("weekly_histogram")));
    if (url.isValid() && !url.isEmpty())
        imageV->setImageWithURL(url);
}

void userPlanTimeWeekTableViewCell::showPicture(bool shown)
{
    imageV->setVisible(shown);
    m_empty->setVisible(!shown);
}
