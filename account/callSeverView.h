#pragma once

#include "platform/ui/Sheet.h"

class Button;
class QLabel;

// The customer-service popup over the whole key window: the service number with a copy button
// and a close button (Esc closes it too).
class callSeverView final : public Sheet
{
    Q_OBJECT
public:
    explicit callSeverView(QWidget *parent);

    QLabel *numberLabel = nullptr;
    Button *copyButton = nullptr;
    Button *closeButtonView = nullptr;

    void closeButton();
    // Copies the text the popup shows, so what the user sees is what lands on the pasteboard.
    void copyButtonClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_card = nullptr;
};
