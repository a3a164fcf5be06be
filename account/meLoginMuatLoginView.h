#pragma once

#include <QWidget>
#include <functional>

class Button;

// The chooser of the other ways to log in on the carrier page: WeChat (tag 10) and phone (tag 20).
class meLoginMuatLoginView final : public QWidget
{
    Q_OBJECT
public:
    explicit meLoginMuatLoginView(const QRect &frame, QWidget *parent = nullptr);

    Button *wechatButton = nullptr;
    Button *phoneButton = nullptr;
    std::function<void(int tag)> meloginmuatBlock;

    void buttonClick(Button *sender);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
