#pragma once

#include "record/weight/WeightSheetBase.h"

#include <functional>

class QLabel;
class QLineEdit;
class Button;

// The height sheet: shows the current weight and edits the height in centimetres.
class editBmiView final : public WeightSheetBase
{
    Q_OBJECT
public:
    editBmiView(const QRect &frame, const QString &weight, const QString &height, QWidget *parent = nullptr);

    void setEditBmiBlock(std::function<void()> block) { editBmiBlock = std::move(block); }
    // The prefilled height is a stand-in, not the user's: saving it untouched asks for the height
    // instead of sending it. Typing in the field, or another height, makes it the user's.
    void setHeightIsStandIn(bool standIn) { m_heightIsStandIn = standIn; }
    bool heightIsStandIn() const { return m_heightIsStandIn; }

    QLabel *curteenWeightLable() const { return m_weightLabel; }
    QLineEdit *heithtTextF() const { return m_heightField; }
    Button *editButtonWidget() const { return m_edit; }

    // A height the service can work a BMI from: a plain decimal number of centimetres from 30 to
    // 300 with at most one decimal (surrounding blanks allowed). An empty, zero or garbled height
    // would give the BMI a zero or nonsense divisor, so the sheet does not send it.
    static bool isValidHeight(const QString &text);
    // The number sent for a height as shown ("0170" and "170.0" give "170"); empty when invalid.
    static QString heightToSend(const QString &text);

public slots:
    void baocunButton();
    void editButtonClick();
    void closeButton();

protected:
    void layoutBody() override;

private:
    QLabel *m_weightCaption = nullptr;
    QLabel *m_weightLabel = nullptr;
    QLabel *m_heightCaption = nullptr;
    QLineEdit *m_heightField = nullptr;
    QLabel *m_unit = nullptr;
    Button *m_edit = nullptr;
    QWidget *m_line1 = nullptr;
    QWidget *m_line2 = nullptr;
    std::function<void()> editBmiBlock;
    bool m_heightIsStandIn = false;
    QString m_standIn; // the prefilled height
};
