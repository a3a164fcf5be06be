#include "home/stage/bloodSugarItemView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

bloodSugarItemView::bloodSugarItemView(QWidget *parent) : QWidget(parent)
{
    iconImage = new ImageView(this);
    iconImage->setContentMode(ImageView::ContentMode::AspectFit);
    iconImage->setCornerRadius(14);
    iconImage->setBackgroundColor(QColor(0xF5, 0xF6, 0xF8));
    rightImage = new ImageView(QStringLiteral("stage_arrow"), this);
    rightImage->setContentMode(ImageView::ContentMode::AspectFit);
    bbutton = new Button(this);
    bbutton->setCursor(Qt::PointingHandCursor);
    connect(bbutton, &Button::clicked, this, &bloodSugarItemView::buttonClick);
}

void bloodSugarItemView::buttonClick()
{
    if (bloodSugarItemViewBlock)
        bloodSugarItemViewBlock(bbutton->tag());
}

void bloodSugarItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Picture square on the left; the arrow sits in the gap towards the next stage.
    iconImage->setGeometry(0, 6, 84, 96);
    rightImage->setGeometry(86, 48, 12, 12);
    bbutton->setGeometry(rect());
}
