#pragma once

#include <QAbstractButton>
#include <QColor>

// A tappable rounded card: the option cards of the questionnaire and the level buttons. Its look
// (border, fill) is set by the page that owns it; labels and pictures inside it pass taps through.
class OnboardingCardButton final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit OnboardingCardButton(QWidget *parent = nullptr);

    void setBorderColor(const QColor &color);
    void setFillColor(const QColor &color);
    void setBorderWidth(qreal width);
    void setRadius(qreal radius);

    // Children that should not take taps from the card.
    void addPassive(QWidget *child);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_border = Qt::transparent;
    QColor m_fill = Qt::white;
    qreal m_borderWidth = 1.5;
    qreal m_radius = 12;
};
