/*
 * Declares the view the state row reuses for its records; it keeps no copy of the record, just the
 * widgets that show it.
 */
#pragma once

#include "record/RecordDayData.h"

#include <QWidget>

class ImageView;
class QLabel;

// One body-state record inside the body-state row: time, mood, body states, note and pictures.
class recordStateSubView final : public QWidget
{
    Q_OBJECT
public:
    explicit recordStateSubView(QWidget *parent = nullptr);

    // Replaces everything shown before, so it can be called again for another record.
    void setdict(const BodyRecord &record);
    QLabel *timeLabe() const { return m_time; }
    QLabel *subLabel() const { return m_sub; }
    ImageView *xinqingImage() const { return m_moodImage; }
    QLabel *xinqinglabel() const { return m_mood; }
    QLabel *zhuangtaiLabel() const { return m_states; }
    // The index must be 0 to 2, as the array has three slots and the index is not checked.
    ImageView *image(int index) const { return m_images[index]; }

private:
    QLabel *m_time = nullptr;
    QLabel *m_sub = nullptr;
    ImageView *m_moodImage = nullptr;
    QLabel *m_mood = nullptr;
    QLabel *m_states = nullptr;
    ImageView *m_images[3] = {};
};
