#pragma once

#include <QWidget>

class QLabel;

// The marker over the progress bar: a green bubble with a pointer underneath, carrying a label.
class WeightMarkerView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBubbleHeight = 26;
    static constexpr int kPointerHeight = 6;

    explicit WeightMarkerView(QWidget *parent = nullptr);
    QLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_label = nullptr;
};
