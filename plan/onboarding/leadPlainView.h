#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// The result card: the expected total loss from today to the chosen level's end date, read from
// the values the level page stored (USERINFO).
class leadPlainView final : public QWidget
{
    Q_OBJECT
public:
    explicit leadPlainView(QWidget *parent = nullptr);

    QLabel *yujiweightlabel = nullptr;
    QLabel *cureetnLabel = nullptr;
    QLabel *targetLabel = nullptr;
    QLabel *nowDayLabel = nullptr;
    QLabel *targetDayLabel = nullptr;

    std::function<void()> gohomeButtonBlock;

    // Reads USERINFO and fills the labels.
    void getdata();
    void gobuttonClick();
};
