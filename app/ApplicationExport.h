#pragma once

#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <variant>

#include "app/PictureOutput.h"
#include "data/DiagramFile.h"

class QCommandLineParser;

namespace app {

// The command line's picture export, for scripts: `pdview --export OUT.png|svg|pdf [--size WxH |
// --width-mm N] [--dpi N] [--transparent] [DIAGRAM.json]` saves the diagram's picture (the
// built-in diagram without a file) as the suffix of OUT asks and ends, showing no window.
//
// The size follows TPictureOutput's rules for a size on paper: --size is the logical size, laid
// out at 96 pixels per inch, --width-mm the width on paper with the height at the default
// proportions (1280:1024), and --dpi (72 to 2400, 96 by default) the scale dpi / 96 of a PNG.
// Without a size a PNG is 1280 × 1024 logical pixels and an SVG or PDF 160 mm wide.
struct TExportRequest {
    QString Out;
    TPictureOutput Output;
    // The diagram file's records; none for the built-in diagram.
    std::optional<pddata::TDiagramFile> Records;
};

// Adds the export's options to `parser`.
void AddExportOptions(QCommandLineParser& parser);
// Whether the arguments name any of the export's options, before they are parsed: such a
// command line is a script's, and its refusal is told on the standard error only.
bool AsksForExport(const QStringList& arguments);
// The export the parsed command line asks for, with the records already read, or the message
// that refuses it; nullopt without --export.
std::optional<std::variant<TExportRequest, std::string>> ExportRequest(
    const QCommandLineParser& parser, const std::optional<pddata::TDiagramFile>& records);
// Saves the picture; the reason of a failure, empty on success.
std::string RunExport(const TExportRequest& request);

}  // namespace app
