/*
 * Switches a set of controls off and puts a loading overlay on the page's window, then undoes
 * both; m_locked makes a second lock or a second unlock do nothing.
 */
#include "record/photos/RecordSaveLock.h"

#include "core/ui/HUDToast.h"
#include "core/ui/HUDView.h"

RecordSaveLock::~RecordSaveLock()
{
    unlock();
}

void RecordSaveLock::lock(QWidget *page, const QList<QWidget *> &controls)
{
    if (m_locked)
        return;
    m_locked = true;
    for (QWidget *control : controls) {
        if (!control)
            continue;
        control->setEnabled(false);
        // Held as a guarded pointer, so a control deleted during the save is skipped by unlock.
        m_controls.append(control);
    }
    if (page && page->window())
        m_overlay = HUDToast::showLoading(page->window());
}

void RecordSaveLock::unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    for (const QPointer<QWidget> &control : std::as_const(m_controls))
        if (control)
            control->setEnabled(true);
    m_controls.clear();
    hideOverlay();
}

void RecordSaveLock::hideOverlay()
{
    if (m_overlay)
        HUDToast::hide(m_overlay);
    m_overlay.clear();
}
