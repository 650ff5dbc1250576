#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class QCommandLineParser;

namespace app {

// The command line's import of a digitizer project (pdedit::ImportWpdProject):
// `pdview --import PROJECT.json [--axes NAME] [--corners ABC|ACB|BAC|BCA|CAB|CBA] [--swap-axes]
// --out DIAGRAM.json` writes the diagram the project's axes give. A project with several sets
// of XY or ternary axes needs --axes. Exit code: 0 when the diagram is written, 2 with the
// reason on the standard error otherwise. It runs before any Qt application object exists and
// shows no window.

// The arguments after the program's name when one of them is --import; nullopt without it.
std::optional<std::vector<std::string>> ImportArguments(int argc, const char* const* argv);
// Adds --import and its options to the parser, for the usage text.
void AddImportOptions(QCommandLineParser& parser);
// Imports as the arguments say; returns the exit code.
int RunImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace app
