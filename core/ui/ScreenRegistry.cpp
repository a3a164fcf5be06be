/*
 * Maps names to factory functions, one table for screens and one for views, in a single shared
 * object. Factories have to be added before the first request for their name, since a lookup runs
 * at the moment of the call. A missing screen goes to the fallback, a missing view gives null.
 */
#include "core/ui/ScreenRegistry.h"

ScreenRegistry &ScreenRegistry::shared()
{
    // Built on the first call, so registration code can use it without an initialisation order.
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const QString &className, Factory factory)
{
    // Adding a name again replaces its earlier factory.
    m_factories.insert(className, std::move(factory));
}

bool ScreenRegistry::has(const QString &className) const
{
    return m_factories.contains(className);
}

QStringList ScreenRegistry::classNames() const
{
    QStringList names = m_factories.keys();
    // QHash keeps no order, so sorting makes the result repeatable.
    names.sort();
    return names;
}

ViewController *ScreenRegistry::create(const QString &className, const QVariantMap &args) const
{
    const auto it = m_factories.constFind(className);
    // An empty std::function would throw when called, so it is treated like a missing name.
    if (it != m_factories.constEnd() && *it)
        return (*it)(args);
    return m_fallback ? m_fallback(className) : nullptr;
}

void ScreenRegistry::setFallback(std::function<ViewController *(const QString &)> fallback)
{
    m_fallback = std::move(fallback);
}

void ScreenRegistry::addView(const QString &name, ViewFactory factory)
{
    m_views.insert(name, std::move(factory));
}

QWidget *ScreenRegistry::createView(const QString &name, QWidget *parent, std::function<void()> done) const
{
    return createView(name, parent, QVariantMap(), std::move(done));
}

QWidget *ScreenRegistry::createView(const QString &name, QWidget *parent, const QVariantMap &args,
                                    std::function<void()> done) const
{
    const auto it = m_views.constFind(name);
    return it != m_views.constEnd() && *it ? (*it)(parent, args, std::move(done)) : nullptr;
}
