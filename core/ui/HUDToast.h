#pragma once

#include <QPointer>
#include <QString>

class QWidget;
class HUDView;

// Toasts and loading overlays shown above everything on a window (or on a given view).
// Toasts hide themselves after 2 seconds; loading overlays stay until hidden, and while shown
// they block input to what is under them. Overlays are hidden by handle where possible so one
// caller never hides an overlay that another call showed.
class HUDToast final
{
public:
    HUDToast() = delete;

    // Toasts on a view (null: the last window).
    static void show(const QString &message, const QString &icon, QWidget *view);
    static void showMessage(const QString &message, QWidget *view);
    static void showSuccess(const QString &message, QWidget *view);
    static void showError(const QString &message, QWidget *view);
    static void showWarning(const QString &message, QWidget *view);
    static void showMessageWithImageName(const QString &icon, const QString &message, QWidget *view);

    // Toasts on the key window.
    static void showMessage(const QString &message);
    static void showSuccess(const QString &message);
    static void showError(const QString &message);
    static void showWarning(const QString &message);
    static void showMessageWithImageName(const QString &icon, const QString &message);

    // Loading overlays; they never hide by themselves.
    static HUDView *showLoading(QWidget *view = nullptr); // spinner without text (the request manager's)
    static HUDView *showActivityMessage(const QString &message, QWidget *view);
    static HUDView *showActivityMessage(const QString &message);
    static HUDView *showProgressBarToView(QWidget *view);
    static void showCircularHUDProgressToView(QWidget *view);
    static HUDView *showGif();

    // Finding and hiding.
    static HUDView *getHUDProgressToview(QWidget *view);
    static HUDView *getHUDProgress();
    static void hide(HUDView *hud); // hides exactly this overlay; null or already gone does nothing
    static void hideHUDForView(QWidget *view);
    static void hideHUD();
    static void hideAllHUD();
};
