#pragma once

#include <QWidget>

class Button;
class QLabel;

// The header the account pages draw themselves (their navigation bar is hidden): a back button
// and a centred title below the status bar.
class AccountNavBar final : public QWidget
{
    Q_OBJECT
public:
    AccountNavBar(const QString &title, QWidget *parent);

    static int barHeight(); // status bar + 44

    Button *backButton = nullptr;
    QLabel *titleLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
