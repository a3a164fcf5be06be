#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QWidget;
class ViewController;

// Makes a screen by its class name (the names are in core/ScreenNames.h). Feature folders depend on each other in one
// direction only; the reverse way (and anything app/ decides at start-up) goes through here.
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

    // A view one feature shows for another (a card, a sheet), made on `parent`; `args` is what it
    // is to show (a sheet's opening value), `done` is called when a view with a completion
    // completes. Unknown names make nothing.
    using ViewFactory = std::function<QWidget *(QWidget *parent, const QVariantMap &args, std::function<void()> done)>;
    void addView(const QString &name, ViewFactory factory);
    QWidget *createView(const QString &name, QWidget *parent, std::function<void()> done = {}) const;
    QWidget *createView(const QString &name, QWidget *parent, const QVariantMap &args,
                        std::function<void()> done) const;

private:
    ScreenRegistry() = default;
    QHash<QString, Factory> m_factories;
    QHash<QString, ViewFactory> m_views;
    std::function<ViewController *(const QString &)> m_fallback;
};
