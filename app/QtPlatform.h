#pragma once

namespace app {

// Connects the platform layer to Qt for the lifetime of the object: ShowMessage opens a Qt
// information box with OK, ProcessMessages runs Qt's pending events, the platform's printer is
// the system's default printer, and the system colours follow the application's palette. The
// destructor restores the platform's defaults.
class TQtPlatform {
  public:
    TQtPlatform();
    ~TQtPlatform();
    TQtPlatform(const TQtPlatform&) = delete;
    TQtPlatform& operator=(const TQtPlatform&) = delete;

    // Copies the application palette into the platform's system colours again.
    static void ApplyPalette();
};

}  // namespace app
