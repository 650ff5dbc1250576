#pragma once

namespace app {

// Whether something will answer a request to maximize a window. On X11 that takes a window
// manager, and an EWMH one announces itself: the root window's _NET_SUPPORTING_WM_CHECK names a
// window that carries the same property naming itself. Without one, a window asked to maximize
// keeps the size it was mapped with. Other platforms (Wayland compositors, the offscreen
// platform) place their windows themselves.
bool WindowManagerAnswersMaximize();

}  // namespace app
