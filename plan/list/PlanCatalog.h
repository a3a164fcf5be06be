#pragma once

#include <QList>
#include <QString>

// The plans each tab of the plan list offers. The id is the plan's id on the fasting-data service.
struct PlanCatalogEntry final
{
    int id = 0;
    QString title;    // e.g. "16:8 轻断食"
    QString subtitle; // one line under the title
    QString badge;    // corner label, may be empty
    QString image;    // image name under resources/plan/
};

class PlanCatalog final
{
public:
    PlanCatalog() = delete;

    static const QList<PlanCatalogEntry> &dayPlans();
    static const QList<PlanCatalogEntry> &weekPlans();
};
