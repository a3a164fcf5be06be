#pragma once

#include "platform/ui/Sheet.h"

#include <QRect>
#include <QString>

class Button;

// A first-use overlay: the screen dimmed except a spotlight, a short note and one button (Esc taps it).
class HomeTipOverlay : public Sheet
{
    Q_OBJECT
public:
    HomeTipOverlay(const QRect &frame, const QRectF &spotlight, const QString &text, const QString &buttonTitle,
                   QWidget *parent);
    Button *button() const { return m_button; }

public slots:
    virtual void buttonClick() = 0;

protected:
    void dismiss() override { buttonClick(); }
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Button *m_button = nullptr;
};
