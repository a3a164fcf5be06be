#pragma once

#include "record/RecordDayData.h"

#include <QWidget>

class ImageView;
class QLabel;

// One diet record inside the diet row: its time and up to three pictures.
class recordEatSubView final : public QWidget
{
    Q_OBJECT
public:
    explicit recordEatSubView(QWidget *parent = nullptr);

    void setdict(const DietRecord &record);
    QLabel *timeLabe() const { return m_time; }
    ImageView *image(int index) const { return m_images[index]; }

private:
    QLabel *m_time = nullptr;
    ImageView *m_images[3] = {};
};
