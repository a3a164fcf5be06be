#pragma once

// Makes the toasts and loading overlays on the key window the request layer's feedback and gives
// it the active window. Runs once when HUDView is linked into a program (see HUDView.cpp), so any
// program that can show an overlay has them; calling it again is harmless.
bool installRequestOverlays();
