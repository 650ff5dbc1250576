/*
 * Runs the command-line import of a digitizer project without opening a window. ImportArguments
 * picks the raw arguments out of argv when --import is among them, and ParseImport turns them into
 * a request. RunImport then reads the package, builds the diagram with pdedit::ImportWpdProject,
 * writes the decoded picture beside the diagram file and then the diagram, reports on the two
 * streams and returns 0 or 2. AddImportOptions only describes the same options for the usage text;
 * the parsing here does not go through QCommandLineParser.
 */
#include "app/ApplicationImport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <variant>

#include "data/DiagramFile.h"
#include "data/WpdPackage.h"
#include "data/WpdProject.h"
#include "edit/WpdImport.h"

namespace app {

namespace {

constexpr std::string_view ImportOption = "--import";

struct TImportRequest {
    std::string Project;
    std::string Out;
    pdedit::TWpdImportOptions Options;
};

// The request, or the message that refuses the command line.
std::variant<TImportRequest, std::string> ParseImport(const std::vector<std::string>& arguments) {
    TImportRequest request;
    // Each option is taken as NAME=VALUE, split at the first '=' so that --axes=a=b gives a=b, or
    // as NAME followed by the next argument, which is taken as the value whatever it looks like; a
    // repeated option keeps its last value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        // --swap-axes is a bare flag: written with =VALUE it matches none of the names below and
        // is refused.
        if (name == "--swap-axes" && !value) {
            request.Options.SwapAxes = true;
            continue;
        }
        if (name != ImportOption && name != "--axes" && name != "--corners" && name != "--out") {
            return "--import does not take " + arguments[i];
        }
        if (!value) {
            if (i + 1 == arguments.size()) {
                return name + " needs a value";
            }
            value = arguments[++i];
        }
        if (name == ImportOption) {
            request.Project = *value;
        } else if (name == "--axes") {
            request.Options.Axes = *value;
        } else if (name == "--out") {
            request.Out = *value;
        } else if (const auto corners = pdedit::ParseCornerOrder(*value)) {
            request.Options.Corners = *corners;
        } else {
            return "--corners must be ABC, ACB, BAC, BCA, CAB or CBA, not " + *value;
        }
    }
    if (request.Out.empty()) {
        return std::string("--import needs --out DIAGRAM.json, the diagram file to write");
    }
    return request;
}

}  // namespace

QImage DecodePicture(const pddata::TWpdPicture& picture) {
    QImage image;
    // loadFromData guesses the format from the bytes and leaves the image null when it cannot
    // decode them; the length is clamped because it takes an int.
    image.loadFromData(reinterpret_cast<const uchar*>(picture.Data.data()),
                       static_cast<int>(std::min<std::size_t>(picture.Data.size(), INT_MAX)));
    return image;
}

std::optional<std::vector<std::string>> ImportArguments(int argc, const char* const* argv) {
    // Skips argv[0], the program's name, and treats a negative argc as none: argc 3 gives argv[1]
    // and argv[2], and argc 0 or less gives an empty list.
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + std::max(argc, 0));
    const bool import = std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) {
        // Matches --import and --import=PROJECT, but not a longer name such as --imports.
        return a == ImportOption || a.starts_with(std::string(ImportOption) + "=");
    });
    if (!import) {
        return std::nullopt;
    }
    return arguments;
}

void AddImportOptions(QCommandLineParser& parser) {
    parser.addOption({QStringLiteral("import"),
                      QStringLiteral("Сделать диаграмму из проекта оцифровщика графиков "
                                     "(архив .tar или JSON, версия 4) и записать её в файл "
                                     "--out, а рисунок проекта — рядом, не открывая окна. "
                                     "Каждый набор точек становится линией границы. Код выхода: "
                                     "0 — записано, 2 — нет."),
                      QStringLiteral("проект")});
    parser.addOption({QStringLiteral("axes"),
                      QStringLiteral("Оси проекта, из которых делать диаграмму; нужны, когда в "
                                     "проекте несколько осей."),
                      QStringLiteral("имя")});
    parser.addOption({QStringLiteral("corners"),
                      QStringLiteral("Для треугольных осей: какие компоненты диаграммы — три "
                                     "значения проекта по порядку (ABC, ACB, BAC, BCA, CAB, "
                                     "CBA; по умолчанию ABC)."),
                      QStringLiteral("порядок")});
    parser.addOption({QStringLiteral("swap-axes"),
                      QStringLiteral("Для осей XY: x — температура, y — состав (по умолчанию "
                                     "наоборот).")});
    parser.addOption({QStringLiteral("out"),
                      QStringLiteral("Файл диаграммы, который записывает --import."),
                      QStringLiteral("файл")});
}

int RunImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    const auto parsed = ParseImport(arguments);
    if (const auto* refusal = std::get_if<std::string>(&parsed)) {
        errors << "pdview: " << *refusal << '\n';
        return 2;
    }
    TImportRequest request = std::get<TImportRequest>(parsed);
    const std::filesystem::path project(request.Project);
    // The diagram's title is the project's file name without its last suffix: data/run.tar gives
    // run.
    request.Options.Title = project.stem().string();
    // Declared outside the try so that the refusal below can still look at the project's axes when
    // the package was read but a later step failed.
    std::optional<pddata::TWpdProject> records;
    try {
        pddata::TWpdPackage package = pddata::ReadWpdPackage(project);
        records = std::move(package.Project);
        // The picture goes beside the diagram as the editor saves one, so that the tracing can
        // be continued there.
        QImage picture;
        // The picture's name comes from the diagram file: out/lab.json gives lab.background.png.
        // Only that bare name goes into the diagram, and the file is written in the diagram's
        // directory.
        const QString pictureName =
            QFileInfo(QString::fromStdString(request.Out)).completeBaseName() +
            QStringLiteral(".background.png");
        if (package.Picture) {
            picture = DecodePicture(*package.Picture);
            // A picture Qt cannot decode is reported and dropped, and Options.Picture stays unset,
            // so the diagram names no picture file.
            if (picture.isNull()) {
                errors << "pdview: " << request.Project << ": the picture " << package.Picture->Name
                       << " cannot be read; the diagram is written without it\n";
            } else {
                request.Options.Picture = pictureName.toStdString();
            }
        }
        const pddata::TDiagramFile diagram =
            pdedit::ImportWpdProject(*records, request.Options, request.Project);
        // Checked before the picture is written, so that a refusal leaves nothing behind.
        const std::string text = pddata::FormatDiagram(diagram, request.Out);
        if (!picture.isNull()) {
            const QString picturePath =
                QFileInfo(QString::fromStdString(request.Out)).dir().filePath(pictureName);
            QSaveFile file(picturePath);
            // QSaveFile writes a temporary file and replaces the target only on commit. Any
            // failure becomes an EDataFile, reported like the other refusals, and the import exits
            // with 2 before the diagram is written.
            if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
                throw pddata::EDataFile(picturePath.toStdString() +
                                        ": cannot be written: " + file.errorString().toStdString());
            }
        }
        pddata::WriteDiagramFile(diagram, std::filesystem::path(request.Out));
        // The diagram is a variant whose alternatives all have Boundaries; the count is reported
        // as 1 boundary or, for example, 3 boundaries.
        const std::size_t lines = std::visit(
            [](const auto& diagramRecords) { return diagramRecords.Boundaries.size(); }, diagram);
        out << request.Out << ": " << lines << (lines == 1 ? " boundary" : " boundaries")
            << " from " << request.Project;
        if (!picture.isNull()) {
            out << ", picture " << pictureName.toStdString();
        }
        out << '\n';
    } catch (const pddata::EDataFile& refusal) {
        std::string message = refusal.what();
        // Keeps each refusal on one line of the standard error.
        std::replace(message.begin(), message.end(), '\n', ' ');
        errors << "pdview: " << message << '\n';
        const auto usable = [](const pddata::TWpdAxes& axes) {
            return axes.Kind != pddata::akOther;
        };
        // The hint is added only when the package was read, no --axes was given and more than one
        // set of axes has a kind other than akOther.
        if (records && request.Options.Axes.empty() &&
            std::count_if(records->Axes.begin(), records->Axes.end(), usable) > 1) {
            errors << "pdview: choose the axes with --axes NAME\n";
        }
        return 2;
    }
    out.flush();
    return 0;
}

}  // namespace app
