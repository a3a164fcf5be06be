#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class HUDView;

// Holds a record page still while it saves: its controls are switched off (taps and screen-reader
// presses alike) and a loading overlay on the window blocks every tap, the back keys and the edge
// swipe, so the record carries exactly what the user confirmed.
class RecordSaveLock final
{
public:
    RecordSaveLock() = default;
    ~RecordSaveLock();
    RecordSaveLock(const RecordSaveLock &) = delete;
    RecordSaveLock &operator=(const RecordSaveLock &) = delete;

    void lock(QWidget *page, const QList<QWidget *> &controls);
    void unlock();
    // Takes the overlay away but keeps the controls off (the save is done, the page is leaving).
    void hideOverlay();
    bool isLocked() const { return m_locked; }

private:
    QList<QPointer<QWidget>> m_controls;
    QPointer<HUDView> m_overlay;
    bool m_locked = false;
};
