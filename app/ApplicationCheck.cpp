/*
 * Handles the --check mode before Qt starts: it finds the option in the raw arguments, lists it in
 * the usage text, and checks each named file, reporting findings and read failures separately.
 */
#include "app/ApplicationCheck.h"

#include <QCommandLineParser>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "data/DiagramFile.h"
#include "edit/DiagramFindings.h"

namespace app {

namespace {

constexpr std::string_view CheckOption = "--check";

// A message on one line, as scripts read the standard error.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

std::optional<std::vector<std::string>> CheckArguments(int argc, const char* const* argv) {
    // The program's name is skipped. The min and max keep argc values of 0 or below from giving a
    // bad range: argc 0 gives an empty list, and argc 3 gives argv[1] and argv[2].
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + std::max(argc, 0));
    const auto check = std::find(arguments.begin(), arguments.end(), CheckOption);
    if (check == arguments.end()) {
        return std::nullopt;
    }
    // Only the first --check is removed; a repeated one stays and is refused below as an option.
    arguments.erase(check);
    return arguments;
}

void AddCheckOption(QCommandLineParser& parser) {
    parser.addOption(
        {QString::fromUtf8(CheckOption.substr(2)),
         QStringLiteral("Проверить файлы диаграмм, названные после ключа, и выйти, не открывая "
                        "окна. Каждая находка — строка «ФАЙЛ: предмет: текст (место)», место в "
                        "единицах диаграммы, например «C 12.5 %, T 1585 °C». Код выхода: 0 — "
                        "находок нет, 1 — есть находки, 2 — файл не прочитан.")});
}

int RunCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    if (arguments.empty()) {
        errors << "pdview: --check needs one or more diagram files\n";
        return 2;
    }
    for (const std::string& argument : arguments) {
        // A lone "-" passes, since only arguments longer than one character are taken as options.
        if (argument.size() > 1 && argument.front() == '-') {
            errors << "pdview: --check takes diagram files only, not " << argument << '\n';
            return 2;
        }
    }
    bool unread = false;
    bool found = false;
    for (const std::string& file : arguments) {
        try {
            const pddata::TDiagramFile records =
                pddata::ReadDiagramFile(std::filesystem::path(file));
            for (const pdedit::TFinding& finding : pdedit::CheckDiagramFile(records)) {
                out << pdedit::FindingLine(file, finding) << '\n';
                found = true;
            }
        } catch (const pddata::EDataFile& refusal) {
            errors << "pdview: " << OneLine(refusal.what()) << '\n';
            unread = true;
        }
    }
    out.flush();
    // A file that could not be read outranks findings: unread files give 2 even when other files
    // had findings.
    return unread ? 2 : found ? 1 : 0;
}

}  // namespace app
