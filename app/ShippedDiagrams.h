#pragma once

#include <QString>

namespace app {

// The folder of the diagram files shipped with the program: the installed one (share/pdview/
// diagrams beside the bin folder that holds the executable), else, for a program run from its
// build tree, the data folder of the sources it was built from. Empty when neither exists.
QString ShippedDiagramsFolder(const QString& executableDir);

}  // namespace app
