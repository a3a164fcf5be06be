#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class ViewController;

// Makes a screen by its class name. Feature folders depend on each other in one direction only;
// the reverse way (and anything app/ decides at start-up) goes through here.
class ScreenRegistry final
{
public:
    using Factory = std::function<ViewController *(const QVariantMap &args)>;

    static ScreenRegistry &shared();

    void add(const QString &className, Factory factory);
    bool has(const QString &className) const;
    // Every registered class name, sorted.
    QStringList classNames() const;
    // A screen not registered is made by the fallback (a named placeholder) when one is set,
    // otherwise the result is null.
    ViewController *create(const QString &className, const QVariantMap &args = {}) const;
    void setFallback(std::function<ViewController *(const QString &className)> fallback);

private:
    ScreenRegistry() = default;
    QHash<QString, Factory> m_factories;
    std::function<ViewController *(const QString &)> m_fallback;
};
