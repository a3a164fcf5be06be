/*
 * Declares a state pill that, unlike the mood tile, changes its own choice on a tap; the owner
 * follows through itemViewBlock.
 */
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class Button;
class ImageView;
class QLabel;

// One body state to toggle: a tick icon and its name in a rounded border.
class bodyStateItemView final : public QWidget
{
    Q_OBJECT
public:
    explicit bodyStateItemView(QWidget *parent = nullptr);

    void setState(const QString &title, int tag);
    void setChosen(bool chosen);
    bool isChosen() const;
    int tag() const { return m_tag; }
    ImageView *iconImage() const { return m_icon; }
    QLabel *titleLabel() const { return m_title; }
    Button *selectbutt() const { return m_button; }
    QColor borderColor() const { return m_border; }
    // Runs after a tap has changed the choice. setChosen does not call it, so the owner can set a
    // state without hearing back.
    std::function<void(int tag)> itemViewBlock;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buttonClick();

    ImageView *m_icon = nullptr;
    QLabel *m_title = nullptr;
    Button *m_button = nullptr;
    QColor m_border;
    int m_tag = 0;
};
