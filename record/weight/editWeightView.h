#pragma once

#include "record/weight/WeightSheetBase.h"

#include <QStringList>
#include <functional>

class WheelPicker;

// The initial and target weight sheet: two weights, each whole kilograms 30 to 300 and tenths,
// opening on the user's own (openOn) and on 60.0 where nothing is known, so an untouched save keeps
// the user's goal. The two weights are sent as chosen (a target above the initial weight is a goal
// to gain and is not refused).
class editWeightView final : public WeightSheetBase
{
    Q_OBJECT
public:
    explicit editWeightView(const QRect &frame, QWidget *parent = nullptr);

    void setEditWeightViewBlock(std::function<void()> block) { editWeightViewBlock = std::move(block); }

    WheelPicker *onePicek() const { return m_one; }
    WheelPicker *twoPiceker() const { return m_two; }
    WheelPicker *threePicker() const { return m_three; }
    WheelPicker *foupicker() const { return m_four; }
    const QStringList &weightArray() const;
    const QStringList &flotArray() const;
    int oneSelectRow() const { return m_oneRow; }
    int twoSelectRow() const { return m_twoRow; }
    int threeSelectRow() const { return m_threeRow; }
    int fourSelectRow() const { return m_fourRow; }

    // The user choosing a row on one of the four pickers.
    void pickRow(WheelPicker *picker, int row);
    // Shows the user's weights ("80.0"): an unknown initial weight shows the current one, and what
    // is still unknown keeps its 60.0. A weight saved on the rows it opened on is sent as it came,
    // so an untouched goal stays as it is.
    void openOn(const QString &initial, const QString &target, const QString &current = QString());

public slots:
    void saveButtonClick();
    void cancleButtonClcik();

protected:
    void layoutBody() override;

private:
    WheelPicker *m_one = nullptr;
    WheelPicker *m_two = nullptr;
    WheelPicker *m_three = nullptr;
    WheelPicker *m_four = nullptr;
    QWidget *m_initialRow = nullptr;
    QWidget *m_targetRow = nullptr;
    int m_oneRow = 30;
    int m_twoRow = 0;
    int m_threeRow = 30;
    int m_fourRow = 0;
    // The rows showing each of the user's weights, and the weight as it came.
    struct Opened
    {
        int kgRow = -1;
        int tenthRow = -1;
        QString text;
    };
    Opened m_openedInitial;
    Opened m_openedTarget;
    std::function<void()> editWeightViewBlock;
};
