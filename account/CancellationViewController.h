#pragma once

#include "core/ui/JKBaseViewController.h"

class AccountNavBar;
class Button;

// Account cancellation: explains what goes, asks for confirmation, deletes the account on the
// service, resets the stored keys and closes.
class CancellationViewController : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit CancellationViewController(QWidget *parent = nullptr);

    Button *cancellationButton = nullptr;

    void cancelButton();
    void loingOut();
    void backButton();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AccountNavBar *m_bar = nullptr;
    QWidget *m_card = nullptr;
};
