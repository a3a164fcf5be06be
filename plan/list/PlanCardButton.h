#pragma once

#include "plan/list/PlanCatalog.h"

#include <QAbstractButton>

// One plan on the plan list: picture, badge, title and subtitle on a white card; the whole card is
// the button. Its tag is the plan's id.
class PlanCardButton final : public QAbstractButton
{
    Q_OBJECT
public:
    PlanCardButton(const PlanCatalogEntry &entry, QWidget *parent);

    int tag() const { return m_entry.id; }
    const PlanCatalogEntry &entry() const { return m_entry; }

    // Card height for a card width: the picture keeps its 335:160 shape, the texts take 64 points.
    static int cardHeightForWidth(int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PlanCatalogEntry m_entry;
};
