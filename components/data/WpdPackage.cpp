/*
 * Loads a digitizer project along with the picture it was digitized on, from either a tar archive
 * or a bare project file. ReadWpdPackage picks the archive path by a ".tar" extension in any case.
 * Both paths build an ordered list of candidate picture names, those listed in info.json first and
 * fallbacks after them, then keep the first candidate that exists. A missing or unreadable list,
 * or a missing picture, leaves Picture empty, while a project that is refused ends the whole load.
 */
#include "data/WpdPackage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/DiagramFile.h"
#include "data/JsonFields.h"
#include "data/TarArchive.h"

namespace pddata {

namespace {

using namespace json;

constexpr std::string_view ProjectName = "wpd.json";
constexpr std::string_view ListName = "info.json";
constexpr std::array<std::string_view, 3> PictureSuffixes = {".png", ".jpg", ".jpeg"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool PictureName(std::string_view name) {
    const std::string lower = Lower(name);
    // The suffix test ignores case, so "Scan.JPG" counts as a picture.
    return std::any_of(PictureSuffixes.begin(), PictureSuffixes.end(),
                       [&lower](std::string_view suffix) { return lower.ends_with(suffix); });
}

// The picture names that info.json lists, in its order; none where the text is no such list,
// since the list only helps to find the picture.
std::vector<std::string> ListedPictures(std::string_view text, const std::string& source) {
    std::vector<std::string> names;
    // Only EDataFile is caught, so a list that is broken or oversized yields no names rather than
    // refusing the project.
    try {
        const Json list = ParseDocument(text, source, "a digitizer's list of files");
        const Json* images = list.is_object() ? OptionalField(list, "images") : nullptr;
        if (images == nullptr || !images->is_array()) {
            return names;
        }
        for (const Json& image : *images) {
            // Entries of "images" that are not text are skipped.
            if (image.is_string()) {
                names.push_back(image.get<std::string>());
            }
        }
    } catch (const EDataFile&) {
        names.clear();
    }
    return names;
}

// The folder part of an archive's entry name, with its trailing '/'; empty at the top.
std::string_view Folder(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    // "proj/sub/wpd.json" gives "proj/sub/", and "wpd.json" gives "".
    return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash + 1);
}

TWpdPackage FromArchive(const std::filesystem::path& path) {
    const std::string source = path.string();
    const std::vector<TTarEntry> entries = ReadTarFile(path);
    // The project nearest the top: the digitizer puts it in the archive's one folder.
    const TTarEntry* project = nullptr;
    for (const TTarEntry& entry : entries) {
        // The bare name is tested separately because an entry at the top of the archive has no
        // '/'.
        const bool named = entry.Name == ProjectName || entry.Name.ends_with("/wpd.json");
        // The entry with fewest slashes wins. On a tie the earlier entry stays, because the
        // comparison is strict.
        if (named && (project == nullptr ||
                      std::count(entry.Name.begin(), entry.Name.end(), '/') <
                          std::count(project->Name.begin(), project->Name.end(), '/'))) {
            project = &entry;
        }
    }
    if (project == nullptr) {
        throw EDataFile(source + ": the archive holds no " + std::string(ProjectName) +
                        ", so it is no digitizer project");
    }
    const std::string folder(Folder(project->Name));
    const auto find = [&entries](const std::string& name) -> const TTarEntry* {
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&name](const TTarEntry& e) { return e.Name == name; });
        return found == entries.end() ? nullptr : &*found;
    };
    // The source reads as the archive followed by the entry, such as "p.tar:proj/wpd.json".
    TWpdPackage package{ReadWpdProject(project->Data, source + ":" + project->Name), {}};
    std::vector<std::string> candidates;
    if (const TTarEntry* list = find(folder + std::string(ListName))) {
        for (const std::string& name : ListedPictures(list->Data, source + ":" + list->Name)) {
            // Listed names are taken relative to the project's folder. They are matched against
            // the names ReadTar has already normalised, so a listed name with "." or ".." parts
            // finds no entry.
            candidates.push_back(folder + name);
        }
    }
    for (const TTarEntry& entry : entries) {
        // Pictures are matched in the project's own folder only, not its subfolders, and are added
        // in archive order after the listed names.
        if (Folder(entry.Name) == folder && PictureName(entry.Name)) {
            candidates.push_back(entry.Name);
        }
    }
    // The first candidate that exists wins, so a listed picture comes before any other picture in
    // the folder.
    for (const std::string& name : candidates) {
        if (const TTarEntry* picture = find(name)) {
            package.Picture = TWpdPicture{name.substr(Folder(name).size()), picture->Data};
            break;
        }
    }
    return package;
}

TWpdPackage FromProjectFile(const std::filesystem::path& path) {
    // The project is read first, so a refused project ends the load before any picture is looked
    // for.
    TWpdPackage package{ReadWpdProjectFile(path), {}};
    const std::filesystem::path folder = path.parent_path();
    std::vector<std::string> candidates;
    const std::filesystem::path listPath = folder / ListName;
    // With the error_code overloads, a path that cannot be checked counts as no file instead of
    // throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(listPath, error)) {
        try {
            candidates = ListedPictures(ReadWholeFile(listPath, listPath.string(), "a list"),
                                        listPath.string());
        } catch (const EDataFile&) {
            candidates.clear();
        }
    }
    for (const std::string_view suffix : PictureSuffixes) {
        // For "plot.json" the fallbacks are "plot.png", "plot.jpg" and "plot.jpeg", in that order,
        // after any listed names.
        candidates.push_back(path.stem().string() + std::string(suffix));
    }
    for (const std::string& name : candidates) {
        // Only a picture beside the project: a listed name with folders in it is passed over.
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
            continue;
        }
        const std::filesystem::path picture = folder / name;
        if (!std::filesystem::is_regular_file(picture, error)) {
            continue;
        }
        package.Picture =
            TWpdPicture{name, ReadWholeFile(picture, picture.string(), "a picture", MaxTarBytes)};
        break;
    }
    return package;
}

}  // namespace

TWpdPackage ReadWpdPackage(const std::filesystem::path& path) {
    // Any case of ".tar" counts, so "P.TAR" is read as an archive.
    return Lower(path.extension().string()) == ".tar" ? FromArchive(path) : FromProjectFile(path);
}

}  // namespace pddata
