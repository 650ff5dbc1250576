#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class QCommandLineParser;

namespace app {

// The command line's diagram check, for scripts and authors of diagram files:
// `pdview --check FILE...` checks each file (pdedit::CheckDiagramFile) and prints every finding
// as one line on the standard output, `FILE: <subject>: <text> (<place>)` (pdedit::FindingLine),
// for example
//   traced.json: boundary 3: ends 0.6 pixels short of boundary 4 (C 79 %, T 1852 °C)
// with the place in the diagram's own units. A file that cannot be read is told on the standard
// error, and the other files are still checked. Exit code: 0 when every file is clean, 1 when
// there are findings, 2 when a file could not be read (or the command line is wrong). It runs
// before any Qt application object exists and shows no window.

// The arguments after the program's name when one of them is --check, less that one; nullopt
// without --check.
std::optional<std::vector<std::string>> CheckArguments(int argc, const char* const* argv);
// Adds --check to the parser, for the usage text.
void AddCheckOption(QCommandLineParser& parser);
// Checks the files the arguments name; returns the exit code.
int RunCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace app
