#pragma once

// Every path the app asks its two services for, named once. A client takes only a path of its own
// service (DataClient a DataPath, AccountClient an AccountPath), so a data path cannot go to the
// account service by mistake; no other file spells a path (tests/arch checks it). The names follow
// the paths' last parts, so a path seen on the wire is found here by its name.

// A path on the fasting-data service (AppSettings::dataUrl).
struct DataPath
{
    const char *path;
};

// A path on the account service (AppSettings::accountUrl).
struct AccountPath
{
    const char *path;
};

namespace DataPaths {

// The running plan, or a code saying there is none.
inline constexpr DataPath findPlanEntity{"/api/home/findPlanEntity"};
// Switches the running plan between fasting and eating.
inline constexpr DataPath startPlanning{"/api/home/startPlanning"};
// Starts a plan from the detail page's form.
inline constexpr DataPath addPlanning{"/api/home/addPlanning"};
// One plan of the list with its days and texts.
inline constexpr DataPath planDetail{"/api/home/planDetail"};
// The data tab's statistics of the fasting periods.
inline constexpr DataPath statisticalData{"/api/home/statisticalData"};
// The home tab's list of fasting tips.
inline constexpr DataPath getKnowledgeList{"/api/home/getKnowledgeList"};
// The foods offered for each meal, with the user's choice.
inline constexpr DataPath getDietList{"/api/home/getDietList"};
// Saves the user's choice of foods.
inline constexpr DataPath updateDietDefault{"/api/home/updateDietDefault"};
// Saves the daily step target.
inline constexpr DataPath reportPedometer{"/api/home/reportPedometer"};

// The data tab's list of past fasting periods.
inline constexpr DataPath byHistoryInfo{"/api/task/byHistoryInfo"};

// Today's water: goal, cup size and the drinks so far.
inline constexpr DataPath getWaterInfo{"/api/water/getWaterInfo"};
// Adds one cup of the chosen size.
inline constexpr DataPath createWaterInfo{"/api/water/createWaterInfo"};
// Removes one drink by its identifier.
inline constexpr DataPath delWaterInfo{"/api/water/delWaterInfo"};
// Saves the water goal or the cup size.
inline constexpr DataPath updateWaterInfo{"/api/water/updateWaterInfo"};

// The weight tab's progress from the first weight to the target.
inline constexpr DataPath getWeightProgress{"/api/weight/getWeightProgress"};
// The weights of a period, for the trend chart.
inline constexpr DataPath byWeightRecord{"/api/weight/byWeightRecord"};
// Height, BMI and the day weighing began.
inline constexpr DataPath getBmiInfo{"/api/weight/getBmiInfo"};
// Saves the first and the target weight.
inline constexpr DataPath setInitialWeight{"/api/weight/setInitialWeight"};
// Saves the height.
inline constexpr DataPath updateHeightInfo{"/api/weight/updateHeightInfo"};
// Adds a weight measured at a given time.
inline constexpr DataPath createWeightDetails{"/api/weight/createWeightDetails"};
// Saves today's weight.
inline constexpr DataPath setCurrentWeight{"/api/weight/setCurrentWeight"};

// The target weight range for the typed height and weight.
inline constexpr DataPath byWeightRange{"/api/answe/byWeightRange"};
// Stores the first questionnaire's answers.
inline constexpr DataPath createWeightInfo{"/api/answe/createWeightInfo"};
// The three plan levels from the current to the target weight.
inline constexpr DataPath byTargetTime{"/api/answe/byTargetTime"};
// Stores the short questionnaire's height and weights.
inline constexpr DataPath updateWeightInfo{"/api/answe/updateWeightInfo"};
// The records of one day (diet, body state, water, steps, weight).
inline constexpr DataPath getRecordInfo{"/api/answe/getRecordInfo"};
// The moods and body states a body-state record offers.
inline constexpr DataPath byMoodList{"/api/answe/byMoodList"};
// Creates a diet record from uploaded photos.
inline constexpr DataPath createDietRecordInfo{"/api/answe/createDietRecordInfo"};
// Creates a body-state record.
inline constexpr DataPath createPhysicalRecordInfo{"/api/answe/createPhysicalRecordInfo"};
// Uploads one record photo and answers with its identifier.
inline constexpr DataPath upload{"/api/answe/upload"};

// The switches of the service (payments, contact details, videos).
inline constexpr DataPath swService{"/api/sw/service"};
// Whether this version is under review.
inline constexpr DataPath getVersionStat{"/api/sw/GetVersionStat"};

} // namespace DataPaths

namespace AccountPaths {

// Hands out the user identifier for this device at launch.
inline constexpr AccountPath launchOnActivate{"/launch/on_activate"};
// Logs in with a carrier's one-tap token.
inline constexpr AccountPath loginOne{"/login/one"};
// Logs in with an authorisation code of the messaging app.
inline constexpr AccountPath loginWechat{"/login/wechat"};
// Sends a login code by text message.
inline constexpr AccountPath loginCaptcha{"/login/captcha"};
// Logs in with a phone number and its code.
inline constexpr AccountPath loginPhone{"/login/phone"};
// Signs the account out.
inline constexpr AccountPath loginOut{"/login/out"};
// Deletes the account and signs it out.
inline constexpr AccountPath userDelete{"/user/delete"};
// The signed-in user's details.
inline constexpr AccountPath userInfo{"/user/info"};
// Reports an advertisement that was shown.
inline constexpr AccountPath totalAdvert{"/total/advert"};

} // namespace AccountPaths
