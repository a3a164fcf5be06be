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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    Mode m_mode;
    qreal m_opacity = 1.0;
};
