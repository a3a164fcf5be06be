#pragma once

#include "core/ui/JKBaseViewController.h"
#include "record/RecordDay.h"
#include "record/RecordDayData.h"

#include <QPointer>

class Button;
class QLabel;
class TableView;
#include "record/calendar/recordSelectTimeView.h"

// The record tab: the day's water, steps and weight, then its diet and body-state records. It opens
// on today; the calendar shows another day of this month, read only. A tab showing today follows
// the date: shown again after midnight it asks for the new day. Another user identifier empties it
// at once and starts it on today again (asked for while shown, else as it appears).
class RecordViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit RecordViewController(QWidget *parent = nullptr);
    ~RecordViewController() override;

    // The type ("0" on load and appearing, "1" after a calendar pick) is not sent. The day is shown
    // (with `dayTime` and `isNow`) once its records arrive; a refused or failed request leaves
    // the screen as it was, and after a pick says so.
    void getDataWithTime(const QString &day, const QString &type);
    void moreButtonClick();
    void handleInitGetSteps();
    void rightButtonClick(int tag);

    const QString &dayTime() const { return m_day.shown(); }
    const QString &requestedDay() const { return m_day.requested(); }
    bool isNow() const { return m_day.isNow(); }
    // True while the tab shows today and follows the date (not a day picked in the past).
    bool followsToday() const { return m_day.followsToday(); }
    const RecordDay &day() const { return m_day; }
    // The day the step count shown was asked for ("yyyy-MM-dd").
    const QString &stepsDay() const { return m_stepsDay; }
    // The records of the day shown, as its last accepted answer gave them.
    const RecordDayData &records() const { return m_records; }
    bool hasData() const { return m_hasData; }
    qint64 walkNumber() const { return m_walkNumber; }
    TableView *mainTable() const { return m_mainTable; }
    Button *moreButton() const { return m_moreButton; }
    QLabel *dayLabel() const { return m_dayLabel; }
    recordSelectTimeView *selectTimeView() const { return m_selectTimeView; }
    int replyCount() const { return m_replyCount; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    void reloadOnAppear() override;
    void resetForAccount(const QString &previousUid) override;

private:
    void reloadTable();
    void layoutPage();
    void pickedDay(const QString &day);
    void pushPage(const QString &className);
    QWidget *cellFor(int section, int row);
    // The steps shown are the day's the tab shows as today: a new day asks the health store again.
    void followStepsDay();

    QLabel *m_titleLabel = nullptr;
    QLabel *m_dayLabel = nullptr;
    Button *m_moreButton = nullptr;
    TableView *m_mainTable = nullptr;
    QPointer<recordSelectTimeView> m_selectTimeView;
    RecordDay m_day;
    QString m_stepsDay;
    RecordDayData m_records;
    bool m_hasData = false;
    bool m_loadFailed = false;  // the last load failed while nothing was shown
    bool m_failureSaid = false; // in this appearance
    qint64 m_walkNumber = 0;
    int m_replyCount = 0;
};
