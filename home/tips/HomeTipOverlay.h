#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class Button;

// A first-use overlay: the screen dimmed except a spotlight, a short note and one button.
class HomeTipOverlay : public QWidget
{
    Q_OBJECT
public:
    HomeTipOverlay(const QRect &frame, const QRectF &spotlight, const QString &text, const QString &buttonTitle,
                   QWidget *parent);
    Button *button() const { return m_button; }

public slots:
    virtual void buttonClick() = 0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_spot;
    QString m_text;
    Button *m_button = nullptr;
};
