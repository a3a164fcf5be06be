#pragma once

#include "plan/list/PlanCatalog.h"

#include <QWidget>
#include <functional>

class PlanCardButton;

// The plans of one tab of the plan list. Each card's tag is its plan's id; a tap reports it.
class PlanListView : public QWidget
{
    Q_OBJECT
public:
    PlanListView(const QString &heading, const QString &intro, const QList<PlanCatalogEntry> &plans, int viewHeight,
                 QWidget *parent);

    // The card of a plan id, or null.
    PlanCardButton *buttonForPlan(int planId) const;
    QList<PlanCardButton *> buttons() const { return m_buttons; }

    // Action of every plan card.
    void buttonClick(PlanCardButton *sender);

protected:
    virtual void report(int tag) = 0;

private:
    QList<PlanCardButton *> m_buttons;
};
