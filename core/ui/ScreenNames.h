/*
 * Holds the string keys under which screens and shared views are looked up at run time. The code
 * that registers a factory and the code that asks for it use the same constant, so the two sides
 * need not include each other's headers. ScreenRegistry compares the keys as exact, case-sensitive
 * text, and keeps screens and views in separate tables.
 */
#pragma once

#include <QLatin1StringView>

// The names screens are registered and made by in the ScreenRegistry: each is its class name. A
// name is written once, here, so a misspelt one fails to compile instead of opening a placeholder.
namespace ScreenNames {
// A view onto a literal that lives as long as the program; a QString is built from it when it is
// passed to the registry. "inline" gives the including files one shared constant.
inline constexpr QLatin1StringView WebViewController{"WebViewController"};
inline constexpr QLatin1StringView IDFViewController{"IDFViewController"};
inline constexpr QLatin1StringView LeadTheProblemViewController{"LeadTheProblemViewController"};
// The lower-case first letter is part of the key: "LeadResultsViewController" would be a different
// entry.
inline constexpr QLatin1StringView leadResultsViewController{"leadResultsViewController"};
inline constexpr QLatin1StringView NomvaraViewController{"NomvaraViewController"};
inline constexpr QLatin1StringView UserPlanViewController{"UserPlanViewController"};
inline constexpr QLatin1StringView ProblemIdentificationViewController{"ProblemIdentificationViewController"};
inline constexpr QLatin1StringView MeViewController{"MeViewController"};
inline constexpr QLatin1StringView loginAkeyViewController{"loginAkeyViewController"};
inline constexpr QLatin1StringView loginWXViewController{"loginWXViewController"};
inline constexpr QLatin1StringView loginPhoneViewController{"loginPhoneViewController"};
inline constexpr QLatin1StringView QuestionViewController{"QuestionViewController"};
inline constexpr QLatin1StringView CancellationViewController{"CancellationViewController"};
inline constexpr QLatin1StringView WeightViewController{"WeightViewController"};
inline constexpr QLatin1StringView RecordViewController{"RecordViewController"};
// Lower-case at the start, unlike the RecordDiet and RecordBody names beside it; the spelling has
// to stay as it is to match.
inline constexpr QLatin1StringView recordWaterViewController{"recordWaterViewController"};
inline constexpr QLatin1StringView RecordDietViewController{"RecordDietViewController"};
inline constexpr QLatin1StringView RecordBodyViewController{"RecordBodyViewController"};
inline constexpr QLatin1StringView DataViewController{"DataViewController"};
inline constexpr QLatin1StringView HistoryViewController{"HistoryViewController"};
inline constexpr QLatin1StringView BloodSugarViewController{"BloodSugarViewController"};
inline constexpr QLatin1StringView PiguTipViewController{"PiguTipViewController"};
inline constexpr QLatin1StringView HomeViewController{"HomeViewController"};
inline constexpr QLatin1StringView TheRecipeViewController{"TheRecipeViewController"};
inline constexpr QLatin1StringView StartViewController{"StartViewController"};
inline constexpr QLatin1StringView TabbarViewController{"TabbarViewController"};

// Views one feature shows for another (made with ScreenRegistry::createView).
inline constexpr QLatin1StringView userPlanFoofTableViewCell{"userPlanFoofTableViewCell"};
// Goes with addView() and createView(); create() searches the screen table and does not see a
// factory added as a view.
inline constexpr QLatin1StringView homeEditWeightView{"homeEditWeightView"};
} // namespace ScreenNames
