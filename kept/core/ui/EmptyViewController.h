#pragma once

#include "platform/ui/ViewController.h"

namespace EmptyScreen {

// An empty screen, ready for use; nothing beyond the kit's behaviour.
class ViewController final : public ::ViewController
{
    Q_OBJECT
public:
    explicit ViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};

} // namespace EmptyScreen
