/*
 * Keeps the moods in parallel lists indexed by position and builds item views only for the lines
 * near the visible area. setArray refills the lists and chooses the first mood, then layoutItems
 * turns the visible area into an index range and hands it to m_items. Each view in that range is
 * placed and filled from the lists by fill. A tap returns through itemBlock to choose, which
 * updates the lists first and the built views after.
 */
#include "record/body/bodymoodView.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/ScreenMetrics.h"
#include "record/body/bodyMoodItemView.h"

#include <QJsonObject>

#include <algorithm>

namespace {
// Lines built beyond what the page shows, so a short scroll shows items already made.
constexpr int kMargin = 200;
} // namespace

int bodymoodView::heightFor(qsizetype moods)
{
    // Adding 4 rounds up to whole lines: 6 moods give 10 / 5 = 2 lines, so 192. No moods still
    // count as one line, 96.
    const qsizetype lines = std::max<qsizetype>(1, (moods + 4) / 5);
    return int(96 * lines);
}

bodymoodView::bodymoodView(QWidget *parent) : QWidget(parent) {}

void bodymoodView::setArray(const QJsonArray &moods)
{
    m_items.clear();
    m_titles.clear();
    m_icons.clear();
    m_tags.clear();
    m_chosen.clear();
    m_moodSelectID = 0;
    for (const QJsonValue &value : moods) {
        const QJsonObject mood = value.toObject();
        m_titles.append(stringForKey(mood, "title"));
        m_icons.append(stringForKey(mood, "mode_url"));
        m_tags.append(leadingIntValue(stringForKey(mood, "id")));
        m_chosen.append(false);
    }
    if (!m_tags.isEmpty()) {
        m_chosen[0] = true;
        m_moodSelectID = m_tags.first();
    }
    layoutItems();
}

void bodymoodView::fill(bodyMoodItemView *item, int i)
{
    // Five items of 56 take the 280. At a width of 375 the gap is 71 / 6, about 11.8, so column 1
    // starts at 79.
    const double gap = (ScreenMetrics::width() - 280 - 24) / 6.0;
    // Lines of five; the phone's second line starts at 96.
    const int column = i % 5;
    const int line = i / 5;
    item->setGeometry(int(gap + (gap + 56) * column), line == 0 ? 12 : 96 * line, 56, 72);
    item->setMood(m_titles.at(i), m_icons.at(i), m_tags.at(i));
    item->setChosen(m_chosen.at(i));
}

void bodymoodView::layoutItems()
{
    const QRect area = m_shown.of(this, kMargin);
    const int n = int(m_titles.size());
    int first = 0;
    int last = -1;
    if (n > 0 && !area.isEmpty()) {
        // Line l covers [96 l, 96 l + 84) at most (the first line starts at 12).
        first = std::clamp((area.top() - 84) / 96, 0, (n - 1) / 5) * 5;
        last = area.bottom() < 0 ? -1 : std::min(n - 1, (area.bottom() / 96) * 5 + 4);
    }
    m_items.keep(
        first, last, [this] { return new bodyMoodItemView(this); },
        [this](bodyMoodItemView *item, int i) {
            item->itemBlock = [this](int tag) { choose(tag); };
            fill(item, i);
            item->show();
        });
}

bool bodymoodView::eventFilter(QObject *watched, QEvent *event)
{
    if (ShownArea::movesView(event))
        layoutItems();
    return QWidget::eventFilter(watched, event);
}

void bodymoodView::resizeEvent(QResizeEvent *)
{
    layoutItems();
}

void bodymoodView::choose(int tag)
{
    bool found = false;
    for (qsizetype i = 0; i < m_tags.size(); ++i) {
        m_chosen[i] = m_tags.at(i) == tag;
        found = found || m_chosen.at(i);
    }
    if (found)
        m_moodSelectID = tag;
    // Only the built views are touched here. A mood without a view gets its state from m_chosen
    // when fill runs for it.
    for (auto it = m_items.views().cbegin(); it != m_items.views().cend(); ++it)
        it.value()->setChosen(m_chosen.at(it.key()));
}
