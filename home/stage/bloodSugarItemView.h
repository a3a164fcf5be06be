#pragma once

#include <QWidget>
#include <functional>

class Button;
class ImageView;
class QLabel;
class QUrl;

// One stage of the blood-glucose strip: its picture, the arrow towards the next stage, and a
// button over the whole item that reports the stage's index. Until its picture has arrived, or when
// there is none, the item draws the stage's name on a tile of its own instead, green while it is the
// chosen stage, and the current stage carries a "当前" mark.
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

    void setStageName(const QString &name);
    // The stage of the fasting now: the button is marked selected.
    void setCurrent(bool current);
    // Loads the picture; chosen tells whether it is the stage's own picture (the one whose texts
    // show) or its picture for the other stages.
    void showPicture(const QUrl &url, bool chosen);

    bool isChosen() const { return m_chosen; }
    // The drawn stand-in for a missing picture.
    QLabel *fallbackName() const { return m_fallbackName; }
    QLabel *currentMark() const { return m_currentMark; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFallback(bool shown);

    QLabel *m_fallbackName = nullptr;
    QLabel *m_currentMark = nullptr;
    bool m_chosen = false;
    bool m_fallback = true;
};
