#pragma once

#include <QLineEdit>

// The number entry of the questionnaire, its text centred. Its hint stays in sight while the field
// is empty, also with the cursor in it (a centred QLineEdit hides its placeholder while it has
// focus), because the hint is the value that an empty field sends: while empty the field lines its
// text up from where the centred hint starts, so the cursor stands just before the hint.
class OnboardingNumberField final : public QLineEdit
{
    Q_OBJECT
public:
    explicit OnboardingNumberField(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeText();
};
