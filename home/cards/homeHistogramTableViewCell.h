#pragma once

#include "home/PlanEntity.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>

// The weekly fasting histogram: seven day columns with each day's fasting window as a bar and a
// marker at the current time in today's column.
class homeHistogramTableViewCell final : public QWidget
{
    Q_OBJECT
public:
    explicit homeHistogramTableViewCell(QWidget *parent = nullptr);

    void setdict(const PlanEntity &entity);
    const QList<QWidget *> &viewArray() const { return m_viewArray; }
    // Bars and marker of the last fill.
    QList<QWidget *> bars() const;
    QWidget *marker() const { return m_marker; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setui();

    QWidget *m_card = nullptr;
    QList<QWidget *> m_viewArray;
    QList<QPointer<QWidget>> m_bars;
    QPointer<QWidget> m_marker;
};
