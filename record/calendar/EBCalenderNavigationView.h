#pragma once

#include <QWidget>
#include <functional>

class Button;
class QLabel;

// The calendar's title bar: the month shown, a left button and a right button that stays hidden.
class EBCalenderNavigationView final : public QWidget
{
    Q_OBJECT
public:
    explicit EBCalenderNavigationView(QWidget *parent = nullptr);

    void setShowDate(const QString &text);
    QString showDate() const { return m_showDate; }
    QLabel *showDateLabel() const { return m_label; }
    Button *lastMonthButton() const { return m_last; }
    Button *nextMonthButton() const { return m_next; }
    // Delegate: (the title bar, whether the right button was used).
    std::function<void(EBCalenderNavigationView *, bool isNextMonth)> calenderNavigationViewDidChangeMonth;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void changeMonthAction(bool isNext);

    QLabel *m_label = nullptr;
    Button *m_last = nullptr;
    Button *m_next = nullptr;
    QString m_showDate;
};
