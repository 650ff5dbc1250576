#pragma once

#include <cstdio>
#include <string>

// Tar archives as a ustar writer makes them, for tests of what reads them.

namespace pd_test {

// The header block with its checksum worked out, as a writer seals it.
inline std::string Sealed(std::string block) {
    block.replace(148, 8, "        ");
    std::size_t sum = 0;
    for (const char c : block.substr(0, 512)) {
        sum += static_cast<unsigned char>(c);
    }
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06zo", sum);
    block.replace(148, 7, std::string(digits, 6) + '\0');
    return block;
}

// One header block as a ustar writer makes it.
inline std::string Header(const std::string& name, std::size_t size, char type = '0',
                          const std::string& prefix = {}) {
    std::string block(512, '\0');
    block.replace(0, name.size(), name);
    const auto octal = [&block](std::size_t offset, std::size_t width, std::size_t value) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%0*zo", static_cast<int>(width - 1), value);
        block.replace(offset, width - 1, digits);
    };
    octal(100, 8, 0644);
    octal(108, 8, 0);
    octal(116, 8, 0);
    octal(124, 12, size);
    octal(136, 12, 0);
    block[156] = type;
    block.replace(257, 6, std::string("ustar\0", 6));
    block.replace(263, 2, "00");
    block.replace(345, prefix.size(), prefix);
    return Sealed(block);
}

inline std::string Entry(const std::string& name, const std::string& data, char type = '0') {
    std::string entry = Header(name, data.size(), type) + data;
    entry.resize(entry.size() + (512 - data.size() % 512) % 512, '\0');
    return entry;
}

inline std::string End() {
    return std::string(1024, '\0');
}

}  // namespace pd_test
