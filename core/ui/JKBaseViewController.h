#pragma once

#include "core/RequestScope.h"
#include "platform/ui/ViewController.h"

// Base of every page: a page that is the root of its stack (or has no stack) hides the navigation
// bar; pages pushed later show it unless they set setVhb_prefersNavigationBarHidden(true).
class JKBaseViewController : public ViewController
{
    Q_OBJECT
public:
    explicit JKBaseViewController(QWidget *parent = nullptr);

    // The requests this page sent (slots, one-at-a-time keys, the user identifier): the page is
    // the caller of its API operations, and their answers reach it through this scope.
    RequestScope &requests() { return m_requests; }
    const RequestScope &requests() const { return m_requests; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    RequestScope m_requests{this};
};
