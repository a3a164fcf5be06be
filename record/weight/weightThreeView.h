#pragma once
#include "platform/ui/Theme.h"

#include <QColor>
#include <QJsonObject>
#include <QWidget>

#include <functional>

class Button;
class QLabel;

// The BMI card: the value, a badge with the band name in the band's colours, a band scale and the
// button that records a dated weight.
class weightThreeView final : public QWidget
{
    Q_OBJECT
public:
    explicit weightThreeView(const QRect &frame, QWidget *parent = nullptr);

    void setDict(const QJsonObject &dict);
    // No BMI: the placeholder and the colours the card starts with.
    void clear();

    QLabel *bmiLabel() const { return m_bmi; }
    QLabel *jiaobiaolabel() const { return m_badge; }
    Button *addRecordButton() const { return m_add; }
    QColor valueColor() const { return m_valueColor; }
    QColor badgeColor() const { return m_badgeColor; }

    std::function<void()> weightThreeViewblock;

public slots:
    void addRecordButtonClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColors();
    void layoutBadge();

    QLabel *m_caption = nullptr;
    QLabel *m_bmi = nullptr;
    QLabel *m_badge = nullptr;
    Button *m_add = nullptr;
    QWidget *m_scale = nullptr;
    QColor m_valueColor = Theme::color(Theme::Colour::TextPrimary);
    QColor m_badgeColor{0x00, 0xBF, 0x84};
};
