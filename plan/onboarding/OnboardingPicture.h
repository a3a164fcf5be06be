#pragma once

#include <QString>
#include <QWidget>

// A picture from the app's images, drawn sharp at the widget's size. Fill mode scales it to the
// widget's width and keeps it at the top (backgrounds); fit mode keeps it whole and centred.
class OnboardingPicture final : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Fit, FillWidth };

    explicit OnboardingPicture(QWidget *parent = nullptr, Mode mode = Mode::Fit);

    QString imageName() const { return m_name; }
    void setImageName(const QString &name);
    void setOpacity(qreal opacity);
    // Fill mode: draws the picture this far down and fills the band above with its top colour
    // (taller status bars keep the picture in line with what is laid out over it).
    void setTopInset(int points);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    Mode m_mode;
    qreal m_opacity = 1.0;
    int m_topInset = 0;
};
