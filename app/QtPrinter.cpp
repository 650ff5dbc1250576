#include "app/QtPrinter.h"

#include "platform/Printer.h"

namespace app {

// Stands in until the platform printer over QPrinter is in place.
void PrintDiagram(pd2c::TPD2cDig& /*dig*/, QPrinter& /*printer*/) {
    throw platform::EPrinter("printing is not available yet");
}

}  // namespace app
