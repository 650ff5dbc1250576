#pragma once

// The synthetic ternary system of tests/data/ternary-sample.json, loaded into a ternary control:
// three primary fields meeting at a ternary eutectic, with 30 temperature points. The tests and
// the benchmarks draw exactly these data, so that figures can be put beside reference figures
// measured on the same file.

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

#include "pd3c/Pd3cdig.h"

#ifndef PD_TERNARY_SAMPLE
#error "PD_TERNARY_SAMPLE must name tests/data/ternary-sample.json"
#endif

namespace pd3c_test {

inline nlohmann::json ReadTernarySample() {
    std::ifstream file(PD_TERNARY_SAMPLE);
    if (!file) {
        throw std::runtime_error("cannot read " + std::string(PD_TERNARY_SAMPLE));
    }
    return nlohmann::json::parse(file);
}

// The sample's components, areas with their seeds and temperature points, and boundaries, with
// the switches that draw them.
inline void LoadTernarySample(pd3c::TPD3cDig& dig) {
    const nlohmann::json sample = ReadTernarySample();
    pd::TSubstance* substances[] = {&dig.SubstanceA(), &dig.SubstanceB(), &dig.SubstanceC()};
    for (std::size_t i = 0; i < 3; ++i) {
        const nlohmann::json& component = sample.at("components").at(i);
        substances[i]->SetName(component.at("name").get<std::string>());
        substances[i]->SetMolMass(component.at("molMass").get<float>());
    }
    const nlohmann::json& areas = sample.at("areas");
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const nlohmann::json& area = areas.at(i);
        pd3c::TTernaryArea& record = dig.AreaList().at(i);
        record.Name = area.at("name").get<std::string>();
        record.TwoPhase = area.at("twoPhase").get<bool>();
        record.SeedA = area.at("seed").at("A").get<float>();
        record.SeedB = area.at("seed").at("B").get<float>();
        const nlohmann::json& points = area.at("tpoints");
        record.TPointCount = static_cast<std::uint8_t>(points.size());
        for (std::size_t t = 0; t < points.size(); ++t) {
            record.TPoints.at(t) = {points.at(t).at("A").get<float>(),
                                    points.at(t).at("B").get<float>(),
                                    points.at(t).at("T").get<std::int32_t>()};
        }
    }
    dig.SetAreas(static_cast<std::uint8_t>(areas.size()));
    pd3c::TSplinesData boundaries;
    for (const nlohmann::json& line : sample.at("boundaries")) {
        for (const nlohmann::json& point : line) {
            boundaries.Points.push_back({point.at("A").get<float>(), point.at("B").get<float>()});
        }
        boundaries.Points.push_back({-1, -1});
    }
    boundaries.LastIndex = static_cast<std::uint16_t>(boundaries.Points.size() - 1);
    dig.SetSplinesData(boundaries);
    dig.SetDrawSplines(true);
    dig.SetDrawAreas(true);
    dig.SetDrawTPoints(true);
}

}  // namespace pd3c_test
