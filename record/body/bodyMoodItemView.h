/*
 * Declares a mood tile that shows a chosen state but does not decide it: the owner sets the mood,
 * listens for taps and marks the tile.
 */
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class Button;
class ImageView;
class QLabel;

// One mood to choose: its icon and name; the chosen one is ringed green.
class bodyMoodItemView final : public QWidget
{
    Q_OBJECT
public:
    explicit bodyMoodItemView(QWidget *parent = nullptr);

    void setMood(const QString &title, const QString &iconUrl, int tag);
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    int tag() const { return m_tag; }
    ImageView *iconImage() const { return m_icon; }
    QLabel *subLabel() const { return m_sub; }
    Button *selectButt() const { return m_button; }
    QColor borderColor() const { return m_border; }
    // Called with the tag on each tap, also when the tile is already chosen; may be left empty.
    std::function<void(int tag)> itemBlock;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageView *m_icon = nullptr;
    QLabel *m_sub = nullptr;
    Button *m_button = nullptr;
    QColor m_border = Qt::transparent;
    bool m_chosen = false;
    int m_tag = 0;
};
