#pragma once

#include <QString>

namespace app {

// The user guide's HTML file: the one installed with the program (share/doc/pdview beside the
// bin folder that holds the executable), else, for a program run from its build tree, the one
// in the docs folder of the sources it was built from. Empty when neither exists.
QString UserGuidePath(const QString& executableDir);

}  // namespace app
