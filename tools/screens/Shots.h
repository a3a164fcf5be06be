#pragma once

#include <QString>
#include <functional>

class Window;

// Self-registering screenshots for nomvara-screens. In a tools/screens/shots_<area>.cpp:
//
//   static ShotRegistrar homeShot("home_main", [](ShotContext &ctx) {
//       ctx.window().setRootViewController(new JKBaseNavgationController(new HomeViewController));
//       ctx.waitUntil([&] { return ...loaded...; }, 3000); // bounded wait on events / network
//   });
//
// Each shot gets a fresh, shown Window (375 x 667 unless NOMVARA_SCREEN says otherwise; animations
// off) and is written to <out>/<name>.png at device pixel ratio 2 once the function returns.
class ShotContext
{
public:
    virtual ~ShotContext() = default;
    virtual Window &window() = 0;
    // Processes events until the predicate holds or the time is up; returns the predicate's value.
    virtual bool waitUntil(const std::function<bool()> &predicate, int timeoutMs = 3000) = 0;
    // Processes events for a while (layout, queued calls, a short network answer).
    virtual void settle(int ms = 50) = 0;
};

using ShotFunction = std::function<void(ShotContext &)>;

struct ShotRegistrar
{
    ShotRegistrar(const QString &name, ShotFunction function);
};

struct Shot
{
    QString name;
    ShotFunction function;
};

QList<Shot> &registeredShots();
