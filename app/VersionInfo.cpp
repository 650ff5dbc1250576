#include "app/VersionInfo.h"

#include <array>
#include <utility>

namespace app {

namespace {

// PD_FILE_VERSION comes from the project's version in CMake, so the build and the window agree.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> VersionTable = {{
    {"ProductName", "Фазовые диаграммы"},
    {"ProductVersion", "1.1"},
    {"FileDescription", "Модуль отображения двухкомпонентной фазовой диаграммы"},
    {"FileVersion", PD_FILE_VERSION},
    {"LegalCopyright", "Авторы проекта"},
}};

}  // namespace

std::string_view VersionValue(std::string_view key) {
    for (const auto& [name, value] : VersionTable) {
        if (name == key) {
            return value;
        }
    }
    return {};
}

}  // namespace app
