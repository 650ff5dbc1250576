#pragma once

#include <QStringList>
#include <chrono>

class QApplication;

namespace app {

// The application's entry sequence: the command line, splash window, main window, the display
// checks and the event loop.
//
// The command line is `pdview [FILE]`: a diagram file to show in place of the built-in diagram.
// A file that cannot be read or is refused is reported on the standard error and in a message
// box, and the program ends with exit code 2 before any window opens. With `--export OUT` it
// saves the diagram's picture instead and ends (ApplicationExport.h): exit code 0, or 2 with a
// line on the standard error and no window or message box at all. `--check FILE...` checks
// diagram files and prints what it finds (ApplicationCheck.h); main() runs it before this
// object, and the application's own parser only lists it in the usage. `--help` prints the
// usage.
class TApplication {
  public:
    explicit TApplication(QApplication& application);

    // Runs everything up to the end of the event loop and returns the exit code: 0 after the
    // main window was closed or the picture was exported, 1 when the display checks refused the
    // display, 2 for a command line or a file that could not be used.
    int Run(const QStringList& arguments);

  private:
    QApplication& application_;
};

// Returns after the wait has passed, running the event loop meanwhile so that windows stay
// painted and events posted in the meantime are handled; the thread sleeps between events.
void WaitProcessingEvents(std::chrono::milliseconds wait);

}  // namespace app
