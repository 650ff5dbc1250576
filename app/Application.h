#pragma once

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

}  // namespace app
