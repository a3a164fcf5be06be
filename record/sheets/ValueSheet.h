#pragma once

#include "platform/ui/Sheet.h"

#include <QString>

class Button;
class QLabel;

// The look of every value sheet of the record and weight tabs: on the dimmed backdrop a white body
// at the bottom with the title, a cancel button at the left and a wide save button near its foot.
// The body's height can change while the sheet is shown. Esc and the cancel button close it.
class ValueSheet : public Sheet
{
    Q_OBJECT
public:
    // `bodyHeight` is the body above the bottom inset; `saveGap` the room under the save button.
    ValueSheet(const QRect &frame, const QString &title, int bodyHeight, int saveGap, QWidget *parent);

    QLabel *titleLabel() const { return m_title; }
    Button *saveButton() const { return m_save; }
    Button *closeButtonWidget() const { return m_close; }
    QWidget *body() const { return m_body; }
    int bodyHeight() const { return m_bodyHeight; }
    // Title and the sheet's accessible name.
    void setTitle(const QString &title);

protected:
    void setBodyHeight(int height);
    // Places the body's own controls; called whenever the body is laid out again.
    virtual void layoutBody() {}
    // Lays out the frame and the body; subclasses call it at the end of their constructor.
    void layoutSheet();
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutFrame(); // everything but the subclass's controls

    QWidget *m_body = nullptr;
    QLabel *m_title = nullptr;
    Button *m_close = nullptr;
    Button *m_save = nullptr;
    int m_bodyHeight = 0;
    int m_saveGap = 0;
};
