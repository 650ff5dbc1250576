#pragma once

#include <Qt>

#include "platform/Control.h"

namespace app {

// Connects the platform layer to Qt for the lifetime of the object: ShowMessage opens a Qt
// information box with OK, the platform's printer is
// the system's default printer, the system colours follow the application's palette, and the
// screen cursor overrides every window's cursor until it is crDefault again. The destructor
// restores the platform's defaults.
class TQtPlatform {
  public:
    TQtPlatform();
    ~TQtPlatform();
    TQtPlatform(const TQtPlatform&) = delete;
    TQtPlatform& operator=(const TQtPlatform&) = delete;

    // Copies the application palette into the platform's system colours again.
    static void ApplyPalette();

  private:
    void ShowScreenCursor(platform::TCursor cursor);

    // Whether this object's cursor is on Qt's override stack, which it holds at most once.
    bool overriding_ = false;
};

// Qt's shape for a control's cursor; crDefault is the arrow.
Qt::CursorShape ToCursorShape(platform::TCursor cursor);

}  // namespace app
