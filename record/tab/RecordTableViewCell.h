/*
 * Declares a row filled from one string map, with the bar's share set on its own and taps handed
 * to a callback.
 */
#pragma once

#include "record/RecordRows.h"

#include <QWidget>
#include <functional>

class Button;
class ImageView;
class QLabel;
class RecordProgressBar;

// A plain row of the record tab: icon, title, sub-text, an optional progress bar and a right button.
class RecordTableViewCell final : public QWidget
{
    Q_OBJECT
public:
    explicit RecordTableViewCell(QWidget *parent = nullptr);

    void setDict(const RecordRows::Row &dict);
    void setProgress(double progress);
    // Receives the right button's tag, so one handler can tell several rows apart; it may stay
    // empty.
    std::function<void(int tag)> RecordTableViewCellbuttonClick;

    ImageView *iconIamge() const { return m_icon; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *subLabel() const { return m_sub; }
    RecordProgressBar *progressV() const { return m_progress; }
    Button *rightButton() const { return m_right; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rightButtonClick();

    // The child widgets belong to the row through Qt's parent link and are created in the
    // constructor, so the getters work from then on.
    ImageView *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_sub = nullptr;
    RecordProgressBar *m_progress = nullptr;
    Button *m_right = nullptr;
};
