#pragma once

#include "fakes/FakeService.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

#include <mutex>
#include <optional>

// The state of the sample services, per user identifier (the `uid` header): a running plan and its
// phase, the day's water, body data, weights, the step target, diet and body-state records and
// uploaded photos. What a user saves comes back on every screen that shows it. The state lives as
// long as the program, or in a file when one is given. Pictures of the replies are the drawings in
// tools/sample-services/pictures, served by the data service under /pictures/.
//
// Every reply operation acts for the user named by its request's `uid` header, and for no one else.
class SampleState final
{
public:
    SampleState();

    void install(FakeServices &services);
    // Keeps the state in this JSON file (photos in "<file>.photos/"): read now, written after every
    // change. False when the file exists but cannot be read: it is moved to "<file>.unreadable" and
    // the state starts empty.
    bool setStateFile(const QString &path);

    // Replies, public so tests and the screen renderer can ask for them directly.
    FakeReply currentPlan(const FakeRequest &request, const QDateTime &now) const;
    FakeReply planDetail(const FakeRequest &request, const QDate &today) const;
    FakeReply startPlan(const FakeRequest &request, const QDateTime &now);
    FakeReply switchPhase(const FakeRequest &request, const QDateTime &now);
    FakeReply statistics(const FakeRequest &request, const QDate &today) const;
    FakeReply history(const FakeRequest &request) const;
    FakeReply dietList(const FakeRequest &request) const;
    FakeReply saveDiet(const FakeRequest &request);
    FakeReply waterInfo(const FakeRequest &request) const;
    FakeReply addWater(const FakeRequest &request, const QDateTime &now);
    FakeReply deleteWater(const FakeRequest &request);
    FakeReply updateWater(const FakeRequest &request);

    FakeReply recordInfo(const FakeRequest &request, const QDate &today) const;
    FakeReply upload(const FakeRequest &request);
    FakeReply createDietRecord(const FakeRequest &request, const QDateTime &now);
    FakeReply createBodyRecord(const FakeRequest &request, const QDateTime &now);
    FakeReply setStepTarget(const FakeRequest &request);

    FakeReply weightRange(const FakeRequest &request) const;
    FakeReply saveAnswers(const FakeRequest &request, const QDate &today);
    FakeReply updateAnswers(const FakeRequest &request, const QDate &today);
    FakeReply targetTime(const FakeRequest &request, const QDate &today) const;
    FakeReply setCurrentWeight(const FakeRequest &request, const QDate &today);
    FakeReply setInitialWeight(const FakeRequest &request);
    FakeReply updateHeight(const FakeRequest &request);
    FakeReply addWeightEntry(const FakeRequest &request, const QDate &today);
    FakeReply weightProgress(const FakeRequest &request) const;
    FakeReply weightTrend(const FakeRequest &request, const QDate &today) const;
    FakeReply bmiInfo(const FakeRequest &request) const;

    FakeReply activate();
    FakeReply userInfo(const FakeRequest &request) const;
    FakeReply login(const FakeRequest &request, const QString &method);
    FakeReply signOut(const FakeRequest &request, bool deleteAccount);

    // A picture of the sample set (file name without ".svg") or an uploaded photo ("upload/<id>").
    FakeReply picture(const QByteArray &path) const;
    // The address of a picture; empty until install() knows the data service's address.
    QString pictureUrl(const QString &name) const;
    // Fills empty picture fields of a reply (foods, habit cards, plan pictures, moods, stages)
    // with the sample drawings that match their names.
    void fillPictures(QJsonValue &value) const;

private:
    // Both answer routes: the questionnaire (sex, start weight, a new weight history) or the later
    // update of height and weights.
    FakeReply storeAnswers(const FakeRequest &request, const QDate &today, bool questionnaire);

    struct User
    {
        // Plan
        bool running = false;
        QString planId = QStringLiteral("16");
        QString phase = QStringLiteral("1"); // "1" fasting, "2" eating
        QDateTime phaseStart;
        qint64 fastingHours = 16;
        QString planTitle; // the started plan's own name, as the plan list and detail show it
        // Fasts the user ended, oldest first: {"begin", "end" (ISO times), "title"}
        QJsonArray fasts;
        // The foods of the food plan the user chose (ids of the meal list); empty: the list's own choice
        QStringList foods;
        bool foodsChosen = false;
        // Water of the day, newest first
        QJsonArray water;
        int waterGoalMl = 2000;
        int cupMl = 250;
        // Body
        QString sex = QStringLiteral("2");
        // What the user entered; nothing until then (the replies leave the figures empty).
        std::optional<double> heightCm;
        std::optional<double> initialKg;
        std::optional<double> targetKg;
        QMap<QDate, double> weights; // the weight of each day one was entered
        int stepTarget = 8000;
        // Records by day ("yyyy-MM-dd")
        QMap<QString, QJsonArray> diet;
        QMap<QString, QJsonArray> body;
        // Account
        QString username;
        bool loggedIn = false;
        QDate created;
        QJsonObject answers;
        QDate waterDay; // water is counted per day

        // The newest weight entered, else the initial weight; nothing when neither is known.
        std::optional<double> currentKg() const;
        QJsonObject toJson() const;
        static User fromJson(const QJsonObject &json);
    };

    QJsonObject toJson() const;
    void save();

    static QString uidOf(const FakeRequest &request);
    User &user(const QString &uid);
    const User &user(const QString &uid) const;
    User &user(const FakeRequest &request) { return user(uidOf(request)); }
    const User &user(const FakeRequest &request) const { return user(uidOf(request)); }
    User newUser(const QString &uid, const QDate &today) const;
    // The plan's detail as plan.json gives it (an empty object for an unknown plan).
    QJsonObject planCatalogue(const QString &id) const;
    // The meal list with the user's choice marked, and the chosen foods of each meal for the plan replies.
    QJsonArray mealChoice(const User &u) const;
    QJsonArray chosenMeals(const User &u) const;
    FakeReply planReply(const User &u, const QDateTime &now) const;
    static QString planTitle(const User &u);
    FakeReply waterReply(const User &u) const;
    QJsonArray uploadedIds(const QString &imageIds) const;
    QJsonArray recordsForReply(const QJsonArray &stored) const;
    QString foodPicture(const QString &name) const;
    // Replies are filled with pictures before they go.
    FakeReply withPictures(qint64 code, const QString &message, const QJsonValue &data) const;

    mutable std::recursive_mutex m_mutex; // both services' threads reach the state
    mutable QHash<QString, User> m_users;
    QHash<QString, QJsonObject> m_plans; // plan details of plan.json by id
    QJsonArray m_meals;                  // the meal list of home.json
    int m_nextWaterId = 1;
    int m_nextImageId = 101;
    QHash<int, QByteArray> m_uploads;
    QString m_pictureBase; // ".../pictures/"
    QString m_pictureFolder;
    QString m_stateFile;
    QByteArray m_saved; // what the file holds, so unchanged state is not written again
};
