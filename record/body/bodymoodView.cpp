#include "record/body/bodymoodView.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/ScreenMetrics.h"
#include "record/body/bodyMoodItemView.h"

int bodymoodView::heightFor(qsizetype moods)
{
    const qsizetype lines = std::max<qsizetype>(1, (moods + 4) / 5);
    return int(96 * lines);
}

bodymoodView::bodymoodView(QWidget *parent) : QWidget(parent) {}

void bodymoodView::setArray(const QJsonArray &moods)
{
    qDeleteAll(m_items);
    m_items.clear();
    m_moodSelectID = 0;
    const double gap = (ScreenMetrics::width() - 280 - 24) / 6.0;
    for (qsizetype i = 0; i < moods.size(); ++i) {
        const QJsonObject mood = moods.at(i).toObject();
        auto *item = new bodyMoodItemView(this);
        // Lines of five; the phone's second line starts at 96.
        const int column = int(i % 5);
        const int line = int(i / 5);
        item->setGeometry(int(gap + (gap + 56) * column), line == 0 ? 12 : 96 * line, 56, 72);
        item->setMood(stringForKey(mood, "title"), stringForKey(mood, "mode_url"),
                      leadingIntValue(stringForKey(mood, "id")));
        item->itemBlock = [this](int tag) { choose(tag); };
        item->show();
        m_items.append(item);
    }
    if (!m_items.isEmpty()) {
        m_items.first()->setChosen(true);
        m_moodSelectID = m_items.first()->tag();
    }
}

void bodymoodView::choose(int tag)
{
    for (bodyMoodItemView *item : std::as_const(m_items)) {
        item->setChosen(item->tag() == tag);
        if (item->tag() == tag)
            m_moodSelectID = tag;
    }
}
