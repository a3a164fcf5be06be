#pragma once

// Keeps the screen from dimming while the app runs. A desktop offers no portable switch from Qt
// alone, so this is best effort: the wish is kept and reported, nothing else.
class KeepAwake final
{
public:
    KeepAwake() = delete;
    static void setIdleTimerDisabled(bool disabled);
    static bool isIdleTimerDisabled();
};
