/*
 * A screen that adds nothing: construction and loading go straight to the global ::ViewController.
 */
#include "kept/core/ui/EmptyViewController.h"

namespace EmptyScreen {

ViewController::ViewController(QWidget *parent) : ::ViewController(parent) {}

void ViewController::viewDidLoad()
{
    ::ViewController::viewDidLoad();
}

} // namespace EmptyScreen
