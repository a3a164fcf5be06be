#pragma once

#include <QJsonArray>
#include <QWidget>
#include <functional>

class ImageView;
class QLabel;

// Three plan cards (picture, heading, sub-text) of the fasting phase, with a button to the tips.
class userPlanPiGuTableViewCell final : public QWidget
{
    Q_OBJECT
public:
    explicit userPlanPiGuTableViewCell(QWidget *parent = nullptr);

    void setArray(const QJsonArray &array);
    std::function<void()> pigubuttonBlock;

    QLabel *title(int i) const { return m_titles[i]; }
    QLabel *sub(int i) const { return m_subs[i]; }
    ImageView *image(int i) const { return m_images[i]; }

public slots:
    void buttonClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_card = nullptr;
    QLabel *m_titles[3] = {};
    QLabel *m_subs[3] = {};
    ImageView *m_images[3] = {};
};
