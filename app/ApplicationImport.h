#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class QCommandLineParser;
class QImage;

namespace pddata {
struct TWpdPicture;
}

namespace app {

// The command line's import of a digitizer project (pdedit::ImportWpdProject):
// `pdview --import PROJECT.tar|PROJECT.json [--axes NAME] [--corners ABC|ACB|BAC|BCA|CAB|CBA]
// [--swap-axes]
// --out DIAGRAM.json` writes the diagram the project's axes give (pddata::ReadWpdPackage finds
// the project and its picture). The picture is written beside it as the editor saves one,
// DIAGRAM.background.png, placed by the axes' calibration points; a picture that cannot be
// decoded is named on the standard error and left out. A project with several sets of XY or
// ternary axes needs --axes. Exit code: 0 when the diagram is written, 2 with the
// reason on the standard error otherwise. It runs before any Qt application object exists and
// shows no window.

// The arguments after the program's name when one of them is --import; nullopt without it.
std::optional<std::vector<std::string>> ImportArguments(int argc, const char* const* argv);
// Adds --import and its options to the parser, for the usage text.
void AddImportOptions(QCommandLineParser& parser);
// The picture of a digitizer project, null when its bytes are no picture Qt reads.
QImage DecodePicture(const pddata::TWpdPicture& picture);
// Imports as the arguments say; returns the exit code.
int RunImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace app
