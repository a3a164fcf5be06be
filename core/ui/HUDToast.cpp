/*
 * Puts up and takes down overlays: short toasts that vanish by themselves, and loading or progress
 * overlays that block input until they are hidden. The toast methods all end in show(), which
 * builds a new HUDView on the target widget. Message overloads without a view aim at the key
 * window, a null view falls back to the last window, and with no window nothing appears. An
 * overlay is hidden again through its handle or through the widget it lies on.
 */
#include "core/ui/HUDToast.h"

#include "core/ui/HUDView.h"
#include "platform/ui/Window.h"

#include <QApplication>

namespace {

constexpr int toastMs = 2000;
constexpr int gifGraceMs = 500;

// The last window of the application: the last Window made, else the last visible top-level widget.
QWidget *lastWindow()
{
    if (Window *w = Window::lastWindow())
        return w;
    const QWidgetList tops = QApplication::topLevelWidgets();
    // Walks backwards to prefer later entries. Hidden widgets and menus are passed over, because a
    // toast placed on one would stay unseen or vanish with the menu.
    for (auto it = tops.crbegin(); it != tops.crend(); ++it) {
        if ((*it)->isVisible() && (*it)->isWindow() && !(*it)->inherits("QMenu"))
            return *it;
    }
    return nullptr;
}

QWidget *keyWindow()
{
    // Falls back in steps: the key Window, Qt's active window, then lastWindow(), which can still
    // be null.
    if (Window *w = Window::keyWindow())
        return w;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return lastWindow();
}

} // namespace

void HUDToast::show(const QString &message, const QString &icon, QWidget *view)
{
    QWidget *target = view ? view : lastWindow();
    if (!target)
        return;
    auto *hud = new HUDView(target);
    hud->setLabelText(message);
    if (!icon.isEmpty()) {
        hud->setIconName(icon);
        hud->setMode(HUDView::Mode::CustomView);
    } else {
        hud->setMode(HUDView::Mode::Text);
    }
    // A toast only informs, so the screen beneath stays usable while it is up.
    hud->setBlocksInput(false);
    hud->showAnimated(true);
    // The caller gets no handle, so the toast has to end by its own timer, here after 2 seconds.
    hud->hideAfterDelay(toastMs);
}

void HUDToast::showMessage(const QString &message, QWidget *view)
{
    show(message, QString(), view);
}

void HUDToast::showSuccess(const QString &message, QWidget *view)
{
    show(message, QStringLiteral("success.png"), view);
}

void HUDToast::showError(const QString &message, QWidget *view)
{
    show(message, QStringLiteral("error.png"), view);
}

void HUDToast::showWarning(const QString &message, QWidget *view)
{
    show(message, QStringLiteral("warn"), view);
}

void HUDToast::showMessageWithImageName(const QString &icon, const QString &message, QWidget *view)
{
    show(message, icon, view);
}

void HUDToast::showMessage(const QString &message)
{
    showMessage(message, keyWindow());
}

void HUDToast::showSuccess(const QString &message)
{
    showSuccess(message, keyWindow());
}

void HUDToast::showError(const QString &message)
{
    showError(message, keyWindow());
}

void HUDToast::showWarning(const QString &message)
{
    showWarning(message, keyWindow());
}

void HUDToast::showMessageWithImageName(const QString &icon, const QString &message)
{
    showMessageWithImageName(icon, message, keyWindow());
}

HUDView *HUDToast::showLoading(QWidget *view)
{
    QWidget *target = view ? view : lastWindow();
    if (!target)
        return nullptr;
    auto *hud = new HUDView(target);
    hud->setMode(HUDView::Mode::Indeterminate);
    hud->setBlocksInput(true);
    hud->showAnimated(true);
    // No timer is set, so the caller has to end this overlay, by passing the handle to hide() or
    // by hiding the overlay of the same view.
    return hud;
}

HUDView *HUDToast::showActivityMessage(const QString &message, QWidget *view)
{
    HUDView *hud = showLoading(view);
    // The handle is null when there was no window to show on, and that null is passed on to the
    // caller.
    if (hud)
        hud->setLabelText(message);
    return hud;
}

HUDView *HUDToast::showActivityMessage(const QString &message)
{
    return showActivityMessage(message, keyWindow());
}

HUDView *HUDToast::showProgressBarToView(QWidget *view)
{
    QWidget *target = view ? view : lastWindow();
    if (!target)
        return nullptr;
    auto *hud = new HUDView(target);
    hud->setMode(HUDView::Mode::Determinate);
    hud->setLabelText(QStringLiteral("加载中..."));
    hud->setBlocksInput(true);
    hud->showAnimated(true);
    return hud;
}

void HUDToast::showCircularHUDProgressToView(QWidget *view)
{
    // Hides the overlay found on this view first, so that it does not stay up together with the
    // new ring.
    hideHUDForView(view);
    QWidget *target = view ? view : lastWindow();
    if (!target)
        return;
    auto *hud = new HUDView(target);
    hud->setMode(HUDView::Mode::Annular);
    hud->setDimColor(Qt::white);
    hud->setLabelText(QStringLiteral("加载中..."));
    hud->setBlocksInput(true);
    hud->showAnimated(true);
}

HUDView *HUDToast::showGif()
{
    QWidget *target = lastWindow();
    if (!target)
        return nullptr;
    auto *hud = new HUDView(target);
    hud->setMode(HUDView::Mode::EmptyImage);
    hud->setBlocksInput(true);
    // Quick requests finish inside the grace time and never flash an overlay.
    hud->showAnimated(true, gifGraceMs);
    return hud;
}

HUDView *HUDToast::getHUDProgressToview(QWidget *view)
{
    // Uses the same fallback as the show methods, so an overlay put up with a null view is also
    // found with a null view, provided the last window is still the same one.
    QWidget *target = view ? view : lastWindow();
    return target ? HUDView::hudForView(target) : nullptr;
}

HUDView *HUDToast::getHUDProgress()
{
    return getHUDProgressToview(nullptr);
}

void HUDToast::hide(HUDView *hud)
{
    // The handle may outlive its overlay: only touch it while it is still registered.
    if (hud && HUDView::isAlive(hud))
        hud->hideAnimated(true);
}

void HUDToast::hideHUDForView(QWidget *view)
{
    if (HUDView *hud = getHUDProgressToview(view))
        hud->hideAnimated(true);
}

void HUDToast::hideHUD()
{
    hideHUDForView(nullptr);
}

void HUDToast::hideAllHUD()
{
    hideHUDForView(nullptr);
}
