#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Reading the regular files of a POSIX tar archive (ustar, with the long names of pax and GNU
// headers) into memory. Nothing is ever written to disk from an archive, so a hostile one can at
// worst be refused: the whole archive is held to MaxTarBytes, every header's checksum and size
// are checked against what the archive holds, and names that are absolute or climb out of the
// archive's folder ("..") are refused rather than cleaned up. Links, devices and folders are
// passed over: what they would name is never read through them.

namespace pddata {

// A digitizer's project with its scanned pictures stays far below this.
inline constexpr std::size_t MaxTarBytes = 128 * 1024 * 1024;

struct TTarEntry {
    std::string Name;  // '/'-separated, relative, without "." parts
    std::string Data;
};

// The archive's regular files in archive order; `EDataFile` naming `source` and the entry when
// the archive is truncated, a header is damaged, a name is unsafe or a name comes twice.
std::vector<TTarEntry> ReadTar(std::string_view archive, const std::string& source);
std::vector<TTarEntry> ReadTarFile(const std::filesystem::path& path);

}  // namespace pddata
