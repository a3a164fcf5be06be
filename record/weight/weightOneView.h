#pragma once

#include <QJsonObject>
#include <QWidget>

class QLabel;
class WeightProgressBar;

// The progress card: initial, current and target weights, a bar from the initial to the target
// weight with a marker carrying the current weight, and the service's two lines of text.
class weightOneView final : public QWidget
{
    Q_OBJECT
public:
    explicit weightOneView(const QRect &frame, QWidget *parent = nullptr);

    void setDict(const QJsonObject &dict);
    // No weights: the placeholders the card starts with.
    void clear();

    QLabel *initial_label() const { return m_initial; }
    QLabel *current_weight_label() const { return m_current; }
    QLabel *target_weight_label() const { return m_target; }
    WeightProgressBar *progressNum() const { return m_bar; }
    QLabel *disparityLabel() const { return m_disparity; }
    QLabel *subLabel() const { return m_sub; }
    QWidget *progressView() const { return m_marker; }
    // Leading offset of the marker; the middle rule moves the marker by its centre and leaves it.
    double progressX() const { return m_progressX; }

    static constexpr int kBarTop = 118;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeMarker();

    QLabel *m_initialCaption = nullptr;
    QLabel *m_targetCaption = nullptr;
    QLabel *m_initial = nullptr;
    QLabel *m_target = nullptr;
    QWidget *m_marker = nullptr;
    QLabel *m_current = nullptr;
    WeightProgressBar *m_bar = nullptr;
    QLabel *m_disparity = nullptr;
    QLabel *m_sub = nullptr;
    double m_progressX = 0.0;
    double m_centerX = -1.0; // >= 0 while the middle rule places the marker
};
