#pragma once

#include "core/RequestScope.h"
#include "core/WaterApi.h"
#include "home/PlanEntity.h"
#include "home/recipe/MealChoiceModel.h"
#include "home/stats/FastingStatistics.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>

class QObject;

// The fasting-data service's calls of the home tab, the data tab and their pages. Every call sends
// the common headers; a reply is accepted only with code 200 (another code with a message is toasted
// on a GET) and handed over read once. Callbacks are dropped when `context` is gone, and a read is
// dropped when the same context asked for the same thing again since (the plan, the water, the
// statistics, the history) or changed it (a phase switch, a cup more or less).
class HomeApi final
{
public:
    HomeApi() = delete;

    // What the screens of this area read more than once: a newer request of one of these, or a
    // change to what it reads, drops the answers of older ones.
    static constexpr RequestSlot planSlot{"plan"};
    static constexpr RequestSlot statisticsSlot{"statistics"};
    static constexpr RequestSlot historySlot{"history"};
    static constexpr RequestSlot dietSlot{"diet"};
    // One phase switch at a time: a second tap while the first is on its way would switch back.
    static constexpr RequestSlot switchKey{"switchPhase"};
    // One save of the meal choice at a time.
    static constexpr RequestSlot dietSaveKey{"saveDiet"};

    enum class SwitchOutcome {
        Switched,
        NotSwitched,     // refused by the service, or never reached it
        MayHaveSwitched, // no answer came: the switch may have happened; ask the service again
    };

    // The running plan, quietly. Code 200 gives the plan; any other code means no plan runs
    // (`noPlan` gets the code); `failed` is told of a transport failure.
    static void currentPlan(QObject *context, std::function<void(const PlanEntity &)> running,
                            std::function<void(qint64 code)> noPlan = {}, std::function<void()> failed = {});
    // Switches between fasting and eating, one switch at a time (nothing is sent while one is on
    // its way). Every outcome but a switch is said (the service's refusal, a failure, a switch
    // that may have happened); `done` is told the outcome.
    static void switchPhase(QObject *context, std::function<void(SwitchOutcome outcome)> done);

    // Today's water, read once (WaterApi: the endpoints the record tab shares).
    static void waterInfo(QObject *context, std::function<void(const WaterDay &water)> loaded);
    // One cup more, or the drink with `id` less; `done` only when the service accepted it.
    static void addCup(QObject *context, std::function<void()> done);
    static void removeDrink(const QString &id, QObject *context, std::function<void()> done);

    // Totals and chart points of the data tab, read once. `failed` is told when none came: a
    // refusal (`said`: its message was shown) or a failure on the way.
    static void statistics(QObject *context, std::function<void(const FastingStatistics &stats)> loaded,
                           std::function<void(bool said)> failed = {});
    // Past fasts, newest first; called only when the reply carries a list. `failed` as above.
    static void history(QObject *context, std::function<void(const QJsonArray &rows)> loaded,
                        std::function<void(bool said)> failed = {});
    // Tells the user a screen of this feature could not be loaded.
    static void showLoadFailed();
    // Knowledge tips of the first page, in reply order.
    // `failed` is told when no list came: a refusal or a failure on the way.
    static void knowledgeTips(QObject *context, std::function<void(const QJsonArray &entries)> loaded,
                              std::function<void()> failed = {});

    // The meals of the day with the saved choice, read once. `failed` is told when
    // no list came: a refusal or a failure on the way.
    static void dietList(QObject *context, std::function<void(const MealChoiceModel &diet)> loaded,
                         std::function<void()> failed = {});
    // Saves the chosen foods ("id," each), one save at a time. `done` is told on every outcome
    // whether it was saved.
    static void saveDietChoice(const QString &ids, QObject *context, std::function<void(bool saved)> done);
};
