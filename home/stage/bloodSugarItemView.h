#pragma once

#include <QWidget>
#include <functional>

class Button;
class ImageView;

// One stage of the blood-glucose strip: its picture, the arrow towards the next stage, and a
// button over the whole item that reports the stage's index.
class bloodSugarItemView final : public QWidget
{
    Q_OBJECT
public:
    explicit bloodSugarItemView(QWidget *parent = nullptr);

    ImageView *iconImage = nullptr;
    ImageView *rightImage = nullptr;
    Button *bbutton = nullptr;
    std::function<void(int)> bloodSugarItemViewBlock;

    void buttonClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
};
