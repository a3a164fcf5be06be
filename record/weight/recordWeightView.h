#pragma once

#include "record/weight/WeightSheetBase.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>

class Button;
class QLabel;
class WheelPicker;
class WeightPickerRow;

// The dated weight sheet: a weight (whole kilograms and tenths) for a day of this year from the
// begin date through today, at an hour and minute. It opens on the present minute and on the user's
// weight when told it (openOn), else 60.0 kg; the day, hour and minute pickers sit in a panel that
// opens from the time row.
class recordWeightView final : public WeightSheetBase
{
    Q_OBJECT
public:
    recordWeightView(const QRect &frame, const QString &timeStr, QWidget *parent = nullptr);

    void setErecordWeightViewBlock(std::function<void()> block) { erecordWeightViewBlock = std::move(block); }

    static QList<QDateTime> getDatesWithStartDate(const QString &startDate, const QString &endDate);

    WheelPicker *dayPicker() const { return m_day; }
    WheelPicker *hourPicker() const { return m_hour; }
    WheelPicker *minPicker() const { return m_min; }
    WheelPicker *weightPiceker() const { return m_kg; }
    WheelPicker *flotPicker() const { return m_tenth; }
    QLabel *timeLabel() const { return m_timeLabel; }
    // The day and minute the time row shows, as a full date: what is sent.
    const QDateTime &chosenTime() const { return m_chosen; }
    QWidget *hideenView() const { return m_hidden; }
    Button *editTimeButtonWidget() const { return m_editTime; }
    QString begin_date() const { return m_beginDate; }

    const QList<QDateTime> &dayArray() const { return m_days; }
    const QStringList &hourArray() const;
    const QStringList &minArray() const;

    int DaySelectRow() const { return m_dayRow; }
    int hourSelectRow() const { return m_hourRow; }
    int MinSelectRow() const { return m_minRow; }
    int weightSelectRow() const { return m_kgRow; }
    int flotSelectRow() const { return m_tenthRow; }
    int hideenViewHeight() const { return m_hiddenHeight; }
    int hideenTop() const { return m_hiddenTop; }
    int backViewHight() const { return bodyHeight(); }

    // The user choosing a row on one of the five pickers.
    void pickRow(WheelPicker *picker, int row);
    // Shows the user's weight ("80.0"); an unknown one leaves 60.0. Saved on those rows, the sheet
    // sends the user's weight as it came.
    void openOn(const QString &weight);

public slots:
    void saveButtonclick();
    void editTimeButton();
    void closeButtonCLICK();

protected:
    void layoutBody() override;

private:
    void updateTimeLabel();

    QString m_beginDate;
    QList<QDateTime> m_days;
    QDateTime m_chosen;
    QLabel *m_timeCaption = nullptr;
    QLabel *m_timeLabel = nullptr;
    Button *m_editTime = nullptr;
    QWidget *m_hidden = nullptr;
    QLabel *m_colon = nullptr;
    WheelPicker *m_day = nullptr;
    WheelPicker *m_hour = nullptr;
    WheelPicker *m_min = nullptr;
    WeightPickerRow *m_weightRow = nullptr;
    WheelPicker *m_kg = nullptr;
    WheelPicker *m_tenth = nullptr;
    QWidget *m_line = nullptr;
    int m_dayRow = 0;
    int m_hourRow = 0;
    int m_minRow = 0;
    int m_kgRow = 30;
    int m_tenthRow = 0;
    int m_openedKgRow = -1; // the rows showing the user's weight
    int m_openedTenthRow = -1;
    QString m_openedWeight;
    int m_hiddenTop = 0;
    int m_hiddenHeight = 0;
    std::function<void()> erecordWeightViewBlock;
};
