#pragma once

#include "core/ui/JKBaseViewController.h"

// Stands in for a screen that is not part of this build yet: its class name, centred.
class PlaceholderViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit PlaceholderViewController(const QString &className, QWidget *parent = nullptr);
    QString className() const { return m_className; }

protected:
    void viewDidLoad() override;

private:
    QString m_className;
};
