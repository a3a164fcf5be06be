#pragma once

#include <QJsonObject>
#include <QWidget>

// Base of the plan detail rows: a fixed-height strip as wide as the screen holding one white card.
class PlanRowCell : public QWidget
{
    Q_OBJECT
public:
    PlanRowCell(int rowHeight, QWidget *parent);

    // Shows the row's reply object.
    virtual void setdict(const QJsonObject &dict) { Q_UNUSED(dict) }

protected:
    QWidget *cardView() const { return m_card; }
    int cardWidth() const;

private:
    QWidget *m_card = nullptr;
};
