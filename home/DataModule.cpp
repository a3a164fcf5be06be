/*
 * Registers a factory for each data screen under its screen name; a factory takes the caller's
 * arguments and returns a new page. The history and blood-sugar pages get their data set before
 * they are returned, while the other two ignore the arguments. The helpers accept either form of
 * an argument and turn it into JSON.
 */
#include "home/DataModule.h"

#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "home/stage/BloodSugarViewController.h"
#include "home/stage/PiguTipViewController.h"
#include "home/stats/DataViewController.h"
#include "home/stats/HistoryViewController.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Arguments arrive as JSON values or as plain variant maps and lists.
QJsonObject objectArg(const QVariantMap &args, const QString &key)
{
    const QVariant v = args.value(key);
    if (v.userType() == QMetaType::QJsonObject)
        return v.toJsonObject();
    // A missing key gives an invalid variant, whose map is empty, so the page gets an empty object
    // rather than an error.
    return QJsonObject::fromVariantMap(v.toMap());
}

QJsonArray arrayArg(const QVariantMap &args, const QString &key)
{
    const QVariant v = args.value(key);
    if (v.userType() == QMetaType::QJsonArray)
        return v.toJsonArray();
    // As with objects, a missing key ends as an empty list.
    return QJsonArray::fromVariantList(v.toList());
}

} // namespace

// Has to run before one of these screens is opened by name.
void registerDataScreens()
{
    ScreenRegistry &registry = ScreenRegistry::shared();
    registry.add(ScreenNames::DataViewController, [](const QVariantMap &) { return new DataViewController; });
    registry.add(ScreenNames::HistoryViewController, [](const QVariantMap &args) {
        auto *page = new HistoryViewController;
        page->setDataArray(arrayArg(args, QStringLiteral("dataArray")));
        return page;
    });
    // The home tab hands over its `blood_glucose_status` as "dict".
    registry.add(ScreenNames::BloodSugarViewController, [](const QVariantMap &args) {
        auto *page = new BloodSugarViewController;
        page->setDict(objectArg(args, QStringLiteral("dict")));
        return page;
    });
    registry.add(ScreenNames::PiguTipViewController, [](const QVariantMap &) { return new PiguTipViewController; });
}
