#pragma once

#include "home/stats/HistoryRowView.h"

#include <QWidget>
#include <functional>

class Button;

// The last fast, with a button that opens the whole history.
class DataTwoView final : public QWidget, public HistoryRowHolder
{
    Q_OBJECT
public:
    explicit DataTwoView(const QRect &frame, QWidget *parent = nullptr);

    std::function<void()> gobuttonBlock;
    void gobuttonClcik();

    Button *gobutton() const { return m_goButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Button *m_goButton = nullptr;
};
