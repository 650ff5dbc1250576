#pragma once

#include <chrono>

class QApplication;

namespace app {

// The application's entry sequence: splash window, main window, the display checks and the
// event loop.
class TApplication {
  public:
    explicit TApplication(QApplication& application);

    // Runs everything up to the end of the event loop and returns the exit code: 0 after the
    // main window was closed, 1 when the display checks refused the display.
    int Run();

  private:
    QApplication& application_;
};

// Returns after the wait has passed, running the event loop meanwhile so that windows stay
// painted and events posted in the meantime are handled; the thread sleeps between events.
void WaitProcessingEvents(std::chrono::milliseconds wait);

}  // namespace app
