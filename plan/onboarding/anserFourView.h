#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A number entry page (height, current weight, target weight) with its unit; the target page also
// shows the recommended range and the BMI.
class anserFourView final : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Height, CurrentWeight, TargetWeight };

    explicit anserFourView(Kind kind, QWidget *parent = nullptr);

    QLineEdit *textF = nullptr;
    QLabel *typeLabel = nullptr;
    QWidget *hideenView = nullptr;
    QLabel *fanweiLabel = nullptr;
    QLabel *dangqianLabel = nullptr;

    Kind kind() const { return m_kind; }
    // Says which value an empty field sends; shown while the field is empty.
    QLabel *defaultNote() const { return m_defaultNote; }
    // Range "min~max" and BMI from the range reply.
    void setRange(const QString &range, const QString &bmi);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutEntry();

    Kind m_kind;
    QWidget *m_underline = nullptr;
    QLabel *m_rangeCaption = nullptr;
    QLabel *m_defaultNote = nullptr;
};
