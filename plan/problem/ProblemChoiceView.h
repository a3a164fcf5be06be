#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QLabel;

// A single-choice page of the short questionnaire: one question, four exclusive options; the first
// is chosen at the start. The choice is not sent anywhere.
class ProblemChoiceView : public QWidget
{
    Q_OBJECT
public:
    int chosenIndex() const { return m_chosen; }

    void oneButtonClick() { choose(0); }
    void twoButtonClick() { choose(1); }
    void threeButtonClick() { choose(2); }
    void fourButtonClick() { choose(3); }

    QWidget *oneView = nullptr;
    QWidget *twoView = nullptr;
    QWidget *threeView = nullptr;
    QWidget *fourView = nullptr;
    QLabel *ONELabel = nullptr;
    QLabel *twoLabel = nullptr;
    QLabel *threeLabel = nullptr;
    QLabel *fourLabel = nullptr;
    QAbstractButton *oneButton = nullptr;
    QAbstractButton *twoButton = nullptr;
    QAbstractButton *threeButton = nullptr;
    QAbstractButton *fourButton = nullptr;

protected:
    ProblemChoiceView(const QString &question, const QStringList &options, QWidget *parent);

private:
    void choose(int index);
    void paintOptions();

    int m_chosen = 0;
};
