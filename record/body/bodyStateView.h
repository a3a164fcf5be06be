#pragma once

#include <QJsonArray>
#include <QList>
#include <QWidget>

class bodyStateItemView;

// The body-state grid: two to a line, any number chosen (the first at the start).
class bodyStateView final : public QWidget
{
    Q_OBJECT
public:
    explicit bodyStateView(QWidget *parent = nullptr);

    void setArray(const QJsonArray &states);
    const QList<bodyStateItemView *> &viewArray() const { return m_items; }
    // The chosen ids: the first state's id alone until a toggle, then "id," per chosen state in order.
    const QString &selectID() const { return m_selectID; }

    // At least 200 high, more when the lines need it.
    static int heightFor(qsizetype states);

private:
    void rebuildSelectID();

    QList<bodyStateItemView *> m_items;
    QString m_selectID;
};
