#include "record/body/bodyStateView.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/ScreenMetrics.h"
#include "record/body/bodyStateItemView.h"

int bodyStateView::heightFor(qsizetype states)
{
    const qsizetype lines = (states + 1) / 2;
    return std::max(200, int(60 * lines + 24));
}

bodyStateView::bodyStateView(QWidget *parent) : QWidget(parent) {}

void bodyStateView::setArray(const QJsonArray &states)
{
    qDeleteAll(m_items);
    m_items.clear();
    m_selectID.clear();
    const int w = (ScreenMetrics::width() - 24 - 72) / 2;
    for (qsizetype k = 0; k < states.size(); ++k) {
        const QJsonObject state = states.at(k).toObject();
        auto *item = new bodyStateItemView(this);
        const int line = int(k / 2);
        const int column = int(k % 2);
        item->setGeometry((w + 24) * column + 24, 60 * line + 24, w, 36);
        item->setState(stringForKey(state, "content"), leadingIntValue(stringForKey(state, "id")));
        item->itemViewBlock = [this](int) { rebuildSelectID(); };
        item->show();
        m_items.append(item);
    }
    if (!m_items.isEmpty()) {
        m_items.first()->setChosen(true);
        m_selectID = stringForKey(states.at(0).toObject(), "id");
    }
}

void bodyStateView::rebuildSelectID()
{
    QString ids;
    for (const bodyStateItemView *item : std::as_const(m_items))
        if (item->isChosen())
            ids += QString::number(item->tag()) + QLatin1Char(',');
    m_selectID = ids;
}
