#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <functional>
#include <initializer_list>
#include <memory>

class FakeServices;

// A file's own fake of both services, started the first time one of its shots asks: the sample
// routes (unless `sampleRoutes` is false), then whatever `prepare` adds. Each file keeps its own,
// so the replies it sets never reach the shots of another file.
FakeServices &startOnce(std::unique_ptr<FakeServices> &slot, const std::function<void(FakeServices &)> &prepare = {},
                        bool sampleRoutes = true);

// Environment variables put back as they were (or unset) when the scope ends.
class SavedEnvironment
{
public:
    explicit SavedEnvironment(std::initializer_list<const char *> names);
    ~SavedEnvironment();
    SavedEnvironment(const SavedEnvironment &) = delete;
    SavedEnvironment &operator=(const SavedEnvironment &) = delete;

private:
    QList<QPair<const char *, QByteArray>> m_saved;
};

// Points the app at `services` for one shot; the data and account addresses the other shots use
// are put back afterwards.
class ScopedServices
{
public:
    explicit ScopedServices(FakeServices &services);

private:
    SavedEnvironment m_saved;
};
