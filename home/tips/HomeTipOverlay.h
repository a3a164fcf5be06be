#pragma once

#include "platform/ui/Sheet.h"

#include <QRect>
#include <QString>

class Button;

// A first-use overlay: the screen dimmed except a spotlight, a short note on a backing of its own
// beside the spotlight (never over it), and one button. Note and button keep clear of the tab bar
// and its raised centre button. Esc taps the button.
class HomeTipOverlay : public Sheet
{
    Q_OBJECT
public:
    HomeTipOverlay(const QRect &frame, const QRectF &spotlight, const QString &text, const QString &buttonTitle,
                   QWidget *parent);
    Button *button() const { return m_button; }
    QString text() const { return m_text; }
    QRectF spotlight() const { return m_spot; }
    // The note's backing, in the overlay's coordinates.
    QRectF noteRect() const { return m_note; }
    // Lowest y the note and the button may reach: above the tab bar and its raised centre button.
    static double clearBottom(const QRect &frame);

public slots:
    virtual void buttonClick() = 0;

protected:
    void dismiss() override { buttonClick(); }
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutNote(const QRect &frame);
    QFont noteFont() const;

    QRectF m_spot;
    QString m_text;
    QRectF m_note;
    bool m_noteBelow = true;
    Button *m_button = nullptr;
};
