#pragma once

#include <QWidget>

// The small view a closed splash may leave in a corner; it has its own close button.
class ZoomOutStandInView final : public QWidget
{
    Q_OBJECT
public:
    explicit ZoomOutStandInView(QWidget *parent = nullptr);

signals:
    void clicked();
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class QPushButton *m_close;
};
