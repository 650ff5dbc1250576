#pragma once

class QPrinter;

namespace pd2c {
class TPD2cDig;
}

namespace app {

// Prints the diagram on `printer`: installs a platform printer over the QPrinter and calls the
// control's PrintDiagram(). A failure throws platform::EPrinter with a message for the user.
void PrintDiagram(pd2c::TPD2cDig& dig, QPrinter& printer);

}  // namespace app
