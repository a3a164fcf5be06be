/*
 * Lists the body states in two columns and keeps which are chosen. The choices live in m_chosen,
 * not in the item views, since those are built only near the shown part and reused as the page
 * scrolls.
 */
#include "record/body/bodyStateView.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/ScreenMetrics.h"
#include "record/body/bodyStateItemView.h"

#include <QJsonObject>

#include <algorithm>

namespace {
// Lines built beyond what the page shows, so a short scroll shows items already made.
constexpr int kMargin = 200;
} // namespace

// Rounds up to whole lines: five states make 3 lines and 204, while two lines (144) are raised to
// 200.
int bodyStateView::heightFor(qsizetype states)
{
    const qsizetype lines = (states + 1) / 2;
    return std::max(200, int(60 * lines + 24));
}

bodyStateView::bodyStateView(QWidget *parent) : QWidget(parent) {}

void bodyStateView::setArray(const QJsonArray &states)
{
    // Views go first: keep() does not refill an index it already shows, so old titles would stay.
    m_items.clear();
    m_titles.clear();
    m_tags.clear();
    m_chosen.clear();
    m_selectID.clear();
    for (const QJsonValue &value : states) {
        const QJsonObject state = value.toObject();
        m_titles.append(stringForKey(state, "content"));
        m_tags.append(leadingIntValue(stringForKey(state, "id")));
        m_chosen.append(false);
    }
    if (!m_chosen.isEmpty()) {
        m_chosen[0] = true;
        m_selectID = stringForKey(states.at(0).toObject(), "id");
    }
    layoutItems();
}

void bodyStateView::fill(bodyStateItemView *item, int k)
{
    const int w = (ScreenMetrics::width() - 24 - 72) / 2;
    const int line = k / 2;
    const int column = k % 2;
    item->setGeometry((w + 24) * column + 24, 60 * line + 24, w, 36);
    item->setState(m_titles.at(k), m_tags.at(k));
    item->setChosen(m_chosen.at(k));
    // Replaced on each fill, so a reused view writes to its new index.
    item->itemViewBlock = [this, item, k](int) {
        m_chosen[k] = item->isChosen();
        rebuildSelectID();
    };
}

void bodyStateView::layoutItems()
{
    const QRect area = m_shown.of(this, kMargin);
    const int n = int(m_titles.size());
    int first = 0;
    int last = -1;
    if (n > 0 && !area.isEmpty()) {
        // Line l covers [60 l + 24, 60 l + 60).
        first = std::clamp((area.top() - 60) / 60, 0, (n - 1) / 2) * 2;
        last = area.bottom() < 24 ? -1 : std::min(n - 1, ((area.bottom() - 24) / 60) * 2 + 1);
    }
    m_items.keep(
        first, last, [this] { return new bodyStateItemView(this); },
        [this](bodyStateItemView *item, int k) {
            fill(item, k);
            item->show();
        });
}

bool bodyStateView::eventFilter(QObject *watched, QEvent *event)
{
    if (ShownArea::movesView(event))
        layoutItems();
    return QWidget::eventFilter(watched, event);
}

void bodyStateView::resizeEvent(QResizeEvent *)
{
    layoutItems();
}

// Tags 3, 7 and 9 with the first and last chosen give "3,9,"; none chosen gives an empty string.
void bodyStateView::rebuildSelectID()
{
    QString ids;
    for (qsizetype k = 0; k < m_chosen.size(); ++k) {
        if (m_chosen.at(k))
            ids += QString::number(m_tags.at(k)) + QLatin1Char(',');
    }
    m_selectID = ids;
}
