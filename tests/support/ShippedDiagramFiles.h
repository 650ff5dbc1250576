#pragma once

// The diagram files shipped in data/, as the tests read them.

#include <fstream>
#include <iterator>
#include <string>

#ifndef PD_DATA_DIR
#error "PD_DATA_DIR must name the shipped data folder"
#endif

namespace pddata_test {

inline const std::string BinaryFile = PD_DATA_DIR "/SiO2-Al2O3.json";
inline const std::string TernaryFile = PD_DATA_DIR "/ternary-sample.json";

inline std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace pddata_test
