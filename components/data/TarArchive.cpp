/*
 * Reads the regular files of a tar archive held in memory. ReadTar walks the archive header by
 * header: it checks each 512-byte header's checksum and its octal size, slices out the data that
 * follows, and jumps over the padding to the next header. A pax 'x' or GNU 'L' entry only sets the
 * name of the entry after it. Every other name is built from the ustar prefix and name, normalised
 * by SafeName and required to be unique. ReadTarFile reads the file up to MaxTarBytes and passes
 * it on.
 */
#include "data/TarArchive.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>

#include "data/DiagramFile.h"
#include "data/JsonFields.h"

namespace pddata {

namespace {

// Headers take one block, and each entry's data is padded up to a whole number of blocks.
constexpr std::size_t BlockSize = 512;

// Offsets and widths of the ustar header's fields.
struct TField {
    std::size_t Offset;
    std::size_t Width;
};
constexpr TField NameField{0, 100};
constexpr TField SizeField{124, 12};
constexpr TField ChecksumField{148, 8};
constexpr std::size_t TypeOffset = 156;
constexpr TField MagicField{257, 5};
constexpr TField PrefixField{345, 155};

std::string_view Text(std::string_view block, TField field) {
    const std::string_view raw = block.substr(field.Offset, field.Width);
    // A field may fill its whole width with no NUL; find then gives npos, and min keeps the full
    // field.
    return raw.substr(0, std::min(raw.size(), raw.find('\0')));
}

// An octal number as tar writes one, padded with spaces or NULs; nullopt for anything else,
// base-256 sizes included, which only archives far beyond our bound need.
std::optional<std::uint64_t> Octal(std::string_view block, TField field) {
    const std::string_view raw = block.substr(field.Offset, field.Width);
    std::uint64_t value = 0;
    bool digits = false;
    bool ended = false;
    for (const char c : raw) {
        if (c >= '0' && c <= '7' && !ended) {
            // This guard keeps the multiplication by 8 from overflowing 64 bits; a 12-byte size
            // field can never reach it.
            if (value > (std::uint64_t{1} << 60)) {
                return std::nullopt;
            }
            value = value * 8 + static_cast<std::uint64_t>(c - '0');
            digits = true;
        } else if (c == ' ' || c == '\0') {
            // Padding before the first digit is skipped, but padding after a digit ends the
            // number. So "0000644 \0" reads as 420, while "12 3" is refused when its later digit
            // comes.
            ended = ended || digits;
        } else {
            return std::nullopt;
        }
    }
    // A field that holds only spaces or NULs has no number.
    return digits ? std::optional(value) : std::nullopt;
}

bool ChecksumMatches(std::string_view block) {
    const std::optional<std::uint64_t> stored = Octal(block, ChecksumField);
    if (!stored) {
        return false;
    }
    // The sum is taken with the checksum field read as spaces; some old writers summed signed
    // bytes, so either sum is taken.
    std::uint64_t unsignedSum = 0;
    std::int64_t signedSum = 0;
    for (std::size_t i = 0; i < BlockSize; ++i) {
        const bool inField =
            i >= ChecksumField.Offset && i < ChecksumField.Offset + ChecksumField.Width;
        // The stored checksum's own eight bytes count as spaces.
        const char c = inField ? ' ' : block[i];
        unsignedSum += static_cast<unsigned char>(c);
        // The cast to signed char makes bytes 0x80 and above count as negative.
        signedSum += static_cast<signed char>(c);
    }
    return *stored == unsignedSum || static_cast<std::int64_t>(*stored) == signedSum;
}

bool Zero(std::string_view block) {
    // An all-NUL header ends the reading; any blocks after it, a second zero block included, are
    // not looked at.
    return std::all_of(block.begin(), block.end(), [](char c) { return c == '\0'; });
}

// The name without "." parts; nullopt when it is absolute, empty or climbs with "..".
std::optional<std::string> SafeName(std::string_view name) {
    // A backslash is refused outright, so a name cannot hide ".." or a root behind a different
    // separator.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string safe;
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        // Splitting "a//./b/" gives the parts "a", "", ".", "b", which yield "a/b".
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
        if (part == "..") {
            return std::nullopt;
        }
        // Empty parts come from doubled or trailing slashes.
        if (part.empty() || part == ".") {
            continue;
        }
        if (!safe.empty()) {
            safe += '/';
        }
        safe += part;
    }
    // A name made only of "." parts, such as "./", leaves nothing and is refused.
    return safe.empty() ? std::nullopt : std::optional(safe);
}

// The "path" record of a pax extended header ("<length> path=<name>\n" records); nullopt when
// it holds none.
std::optional<std::string> PaxPath(std::string_view data) {
    std::optional<std::string> path;
    while (!data.empty()) {
        const std::size_t space = data.find(' ');
        std::size_t length = 0;
        // The length is checked against the data's size before each new digit, so a long run of
        // digits cannot overflow.
        for (std::size_t i = 0; i < space && space != std::string_view::npos; ++i) {
            if (data[i] < '0' || data[i] > '9' || length > data.size()) {
                return std::nullopt;
            }
            length = length * 10 + static_cast<std::size_t>(data[i] - '0');
        }
        // A record's length counts its digits, the space and the newline. For "13 path=a/bc\n",
        // the record taken is substr(3, 9), which is "path=a/bc".
        if (space == std::string_view::npos || length <= space + 1 || length > data.size() ||
            data[length - 1] != '\n') {
            return std::nullopt;
        }
        const std::string_view record = data.substr(space + 1, length - space - 2);
        if (record.starts_with("path=")) {
            // A later path record replaces an earlier one.
            path = std::string(record.substr(5));
        }
        data.remove_prefix(length);
    }
    return path;
}

}  // namespace

std::vector<TTarEntry> ReadTar(std::string_view archive, const std::string& source) {
    // This is the same bound that ReadTarFile reads to, so an archive passed in from memory is
    // held to it as well.
    if (archive.size() > MaxTarBytes) {
        throw EDataFile(source + ": the archive is larger than " + std::to_string(MaxTarBytes) +
                        " bytes");
    }
    std::vector<TTarEntry> entries;
    std::set<std::string> names;
    std::optional<std::string> longName;
    std::size_t at = 0;
    // refuse throws, so the code after each of its calls only runs for a header that passed.
    const auto refuse = [&source](std::size_t offset, const std::string& what) {
        throw EDataFile(source + ": the archive's entry at byte " + std::to_string(offset) + " " +
                        what);
    };
    while (at < archive.size()) {
        // A remainder shorter than one block cannot hold a header.
        if (archive.size() - at < BlockSize) {
            refuse(at, "is cut short: the archive is truncated");
        }
        const std::string_view header = archive.substr(at, BlockSize);
        if (Zero(header)) {
            break;  // the end of the archive
        }
        if (!ChecksumMatches(header)) {
            refuse(at, "has a damaged header (its checksum does not match)");
        }
        // Base-256 sizes give nullopt and are refused here.
        const std::optional<std::uint64_t> size = Octal(header, SizeField);
        if (!size) {
            refuse(at, "has no readable size");
        }
        const std::size_t dataAt = at + BlockSize;
        // Comparing against the bytes left avoids overflow. In a 1024-byte archive, a header at 0
        // that claims 600 bytes has only 512 after it and is refused.
        if (*size > archive.size() - dataAt) {
            refuse(at, "claims " + std::to_string(*size) + " bytes, more than the archive holds");
        }
        const std::string_view data = archive.substr(dataAt, static_cast<std::size_t>(*size));
        // The data is rounded up to whole blocks: 600 bytes take 2 blocks, so the next header sits
        // at 512 + 1024 = 1536, and 0 bytes take none.
        const std::size_t padded = (static_cast<std::size_t>(*size) + BlockSize - 1) / BlockSize;
        at = dataAt + padded * BlockSize;
        const char type = header[TypeOffset];
        if (type == 'x' || type == 'L') {
            // An 'L' name ends at its first NUL. A pax header without a path record gives nullopt,
            // and the next entry then keeps the name from its own header.
            longName = type == 'L' ? std::optional(std::string(data.substr(0, data.find('\0'))))
                                   : PaxPath(data);
            continue;
        }
        std::string name;
        if (longName) {
            name = *longName;
        } else {
            // Only the first five magic bytes are compared, so both "ustar\0" and GNU's "ustar "
            // take the prefix; other headers ignore those bytes.
            const std::string_view prefix = Text(header, MagicField) == "ustar"
                                                ? Text(header, PrefixField)
                                                : std::string_view();
            if (!prefix.empty()) {
                name.assign(prefix).append(1, '/');
            }
            name.append(Text(header, NameField));
        }
        // The long name is reset before the type test, so a long name given to a folder or link
        // does not pass on to the next file.
        longName.reset();
        // Types '0' and '\0' are regular files, and '7' is a contiguous file; all three are read
        // as data.
        if (type != '0' && type != '\0' && type != '7') {
            continue;  // folders, links, devices and global headers
        }
        const std::optional<std::string> safe = SafeName(name);
        // dataAt - BlockSize is the offset of this entry's header.
        if (!safe) {
            refuse(dataAt - BlockSize, "is named \"" + rules::Excerpt(name) +
                                           "\", which leads outside the archive's folder");
        }
        // Names are compared after normalising, so "a/b" and "./a//b" count as the same name.
        if (!names.insert(*safe).second) {
            refuse(dataAt - BlockSize, "names \"" + rules::Excerpt(*safe) + "\" a second time");
        }
        entries.push_back({*safe, std::string(data)});
    }
    return entries;
}

std::vector<TTarEntry> ReadTarFile(const std::filesystem::path& path) {
    const std::string source = path.string();
    // The file is read only up to MaxTarBytes, the same bound ReadTar applies.
    return ReadTar(json::ReadWholeFile(path, source, "an archive", MaxTarBytes), source);
}

}  // namespace pddata
