#pragma once

#include <functional>

#include "platform/Control.h"

namespace platform {

// The cursor shown over the whole application, whatever each control asks for: a long
// computation shows crHourGlass and restores crDefault, which gives every window its own cursor
// back. The host installs a handler that shows it; without one only the value is kept.
TCursor ScreenCursor();
void SetScreenCursor(TCursor cursor);
// Installs the handler that hears of every change of the screen cursor; an empty function
// removes it.
void SetScreenCursorHandler(std::function<void(TCursor)> handler);

}  // namespace platform
