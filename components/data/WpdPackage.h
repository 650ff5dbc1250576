#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "data/WpdProject.h"

// A digitizer project as the digitizer saves it, with the picture it was digitized on: either a
// tar archive of a folder holding the project (wpd.json), a list of its files (info.json, whose
// "images" names the pictures) and the pictures, or the project's JSON alone with its picture
// saved beside it (the name a neighbouring info.json lists, else the project's own name with
// .png, .jpg or .jpeg).

namespace pddata {

struct TWpdPicture {
    std::string Name;  // the picture's file name, without folders
    std::string Data;  // the file's bytes, as saved (PNG or JPEG)
};

struct TWpdPackage {
    TWpdProject Project;
    std::optional<TWpdPicture> Picture;  // none where the project comes without one
};

// A name ending in .tar (any case) is read as an archive (ReadTar), anything else as the JSON
// project. `EDataFile` naming the file for an archive without wpd.json, or whatever the archive
// or the project is refused for; a picture that is missing is no fault.
TWpdPackage ReadWpdPackage(const std::filesystem::path& path);

}  // namespace pddata
