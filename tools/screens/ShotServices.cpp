#include "ShotServices.h"

#include "fakes/FakeService.h"

FakeServices &startOnce(std::unique_ptr<FakeServices> &slot, const std::function<void(FakeServices &)> &prepare,
                        bool sampleRoutes)
{
    if (!slot) {
        slot = std::make_unique<FakeServices>();
        slot->start();
        if (sampleRoutes) {
            slot->loadSampleRoutes();
            // The running plan is the sample services' state, not a route: shots that show the tab
            // bar get a user with no plan, so the home tab behind them has nothing to say.
            slot->data().setReply("GET", "/api/home/findPlanEntity", FakeReply::envelope(201, QString()));
        }
        if (prepare)
            prepare(*slot);
    }
    return *slot;
}

SavedEnvironment::SavedEnvironment(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        m_saved.append({name, qgetenv(name)});
}

SavedEnvironment::~SavedEnvironment()
{
    for (const auto &[name, value] : m_saved) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

ScopedServices::ScopedServices(FakeServices &services) : m_saved({"NOMVARA_DATA_URL", "NOMVARA_ACCOUNT_URL"})
{
    services.installEnvironment();
}
