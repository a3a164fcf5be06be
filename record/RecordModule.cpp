/*
 * Registers the record tab's pages and the weight sheet under their screen names, so other code
 * can open them without including their classes. Each entry is a factory that builds a new object
 * per call. This has to run before anything is looked up by name, as
 * RecordViewController::pushPage does.
 */
#include "record/RecordModule.h"

#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "platform/ui/ScreenMetrics.h"
#include "record/RecordViewController.h"
#include "record/body/RecordBodyViewController.h"
#include "record/diet/RecordDietViewController.h"
#include "record/sheets/homeEditWeightView.h"
#include "record/water/recordWaterViewController.h"
#include "record/weight/WeightModule.h"

void registerRecordScreens()
{
    ScreenRegistry &registry = ScreenRegistry::shared();
    // The page factories ignore their arguments and give the page no parent; whoever asked for it
    // takes it over.
    registry.add(ScreenNames::RecordViewController, [](const QVariantMap &) { return new RecordViewController; });
    registry.add(ScreenNames::recordWaterViewController,
                 [](const QVariantMap &) { return new recordWaterViewController; });
    registry.add(ScreenNames::RecordDietViewController,
                 [](const QVariantMap &) { return new RecordDietViewController; });
    registry.add(ScreenNames::RecordBodyViewController,
                 [](const QVariantMap &) { return new RecordBodyViewController; });
    // `weight`: the weight the sheet opens on ("80.0"), when the caller knows it.
    registry.addView(ScreenNames::homeEditWeightView, [](QWidget *parent, const QVariantMap &args,
                                                         std::function<void()> done) {
        // Without a parent the sheet is sized to the whole screen, from the origin.
        auto *sheet = new homeEditWeightView(parent ? parent->rect() : QRect(QPoint(), ScreenMetrics::size()), parent);
        // A missing argument reaches openOn as an empty string.
        sheet->openOn(args.value(QStringLiteral("weight")).toString());
        sheet->setHomeEditViewBlock(std::move(done));
        return sheet;
    });
    registerWeightScreens();
}
