#pragma once

#include "platform/ui/Sheet.h"

#include <functional>

class Button;
class QLabel;

// A confirm dialog over the whole key window: title, sub-text, cancel and confirm. It removes
// itself after either button; Esc cancels.
class ShowView final : public Sheet
{
    Q_OBJECT
public:
    explicit ShowView(QWidget *parent);

    enum class Confirm { Plain, Destructive };
    // Adds a dialog to the key window, full size, and shows it. A destructive confirm is red.
    static ShowView *showOnKeyWindow(const QString &title, const QString &subText, std::function<void()> onSure,
                                     Confirm confirm = Confirm::Plain);

    QLabel *titleLabel = nullptr;
    QLabel *subLabel = nullptr;
    Button *sureButton = nullptr;
    Button *cancelButton = nullptr;
    std::function<void()> showViewBlock;

    void sureBUtton();
    void canckeButton();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_card = nullptr;
};
