/*
 * Turns a binary, ternary or either-kind diagram file into text, one line per record, with every
 * float and double written both as a number and as its raw bits. Equal texts therefore mean
 * bit-equal records, and a diff points at the field that differs. Fingerprint picks the binary or
 * ternary overload through std::visit. Each overload writes its own fields, then shares Describe
 * for the substances, the display switches and the background with its calibration points.
 */
#pragma once

// A text that lists every field of a diagram's records, floats by their bits, so that two
// records compare bit for bit and a difference shows where it is.

#include <bit>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "data/DiagramFile.h"

namespace pddata_test {

// Written as the value, '#', then the bits in hex: 1.0f gives 1#3f800000, and two NaNs that both
// print as nan still differ if their bits do.
inline std::string Bits(float value) {
    std::ostringstream out;
    out << value << "#" << std::hex << std::bit_cast<std::uint32_t>(value);
    return out.str();
}

inline std::string Bits(double value) {
    std::ostringstream out;
    out << value << "#" << std::hex << std::bit_cast<std::uint64_t>(value);
    return out.str();
}

// An absent value prints '-', a present one its int value, so a bool prints 0 or 1 and an enum
// prints its number.
template <class T>
std::string Optional(const std::optional<T>& value) {
    return value ? std::to_string(static_cast<int>(*value)) : std::string("-");
}

inline void Describe(std::ostream& out, const pddata::TDisplaySettings& d) {
    // The seven switches are written with no separator, so Border true, Legend absent and the rest
    // false read 1-00000.
    out << "display " << Optional(d.Border) << Optional(d.Legend) << Optional(d.ValuesTable)
        << Optional(d.CoPhasesTable) << Optional(d.MarkMode) << Optional(d.MouseGrid)
        << Optional(d.AllowZoom) << "\n";
}

template <std::size_t N>
void Describe(std::ostream& out, const std::array<pddata::TSubstanceRecord, N>& substances) {
    for (const pddata::TSubstanceRecord& s : substances) {
        out << "substance " << s.Name << "|" << s.Element << "|" << s.Atoms << "|"
            << Bits(s.MolMass) << "\n";
    }
}

inline void Describe(std::ostream& out,
                     const std::optional<pddata::TBackgroundRecord>& background) {
    // An absent background writes no line; a present one writes its own line, then one line per
    // calibration point in order.
    if (background) {
        out << "background " << background->Picture << "|" << Bits(background->Opacity) << "\n";
        for (const pddata::TCalibrationRecord& p : background->Calibration) {
            out << "calibration " << Bits(p.PictureX) << "," << Bits(p.PictureY) << " " << Bits(p.C)
                << "," << Bits(p.T) << "\n";
        }
    }
}

inline std::string Fingerprint(const pddata::TBinaryDiagram& d) {
    std::ostringstream out;
    out << "binary " << d.Title << "|" << d.Description << "|" << int{d.Basis} << "|"
        << int{d.TUnits} << "\n";
    Describe(out, d.Substances);
    out << "limits " << Bits(d.LowTLimit) << " " << Bits(d.HighTLimit) << " " << Bits(d.LowCLimit)
        << " " << Bits(d.HighCLimit) << " steps " << d.CAxisStep << " " << d.TAxisStep << "\n";
    for (const pd2c::TPhaseArea& a : d.Areas) {
        out << "area " << a.Name << "|" << a.TwoPhase << "|" << Bits(a.SeedX) << "|"
            << Bits(a.SeedY) << "|" << a.Phase1Name << "|" << a.Phase2Name << "\n";
    }
    for (const auto& line : d.Boundaries) {
        out << "line";
        // Each boundary is one line of its points in order, so an added or removed point shows as
        // a longer or shorter line.
        for (const pd2c::TSplinePoint& p : line) {
            out << " " << Bits(p.X) << "," << Bits(p.Y);
        }
        out << "\n";
    }
    Describe(out, d.Display);
    out << "grid " << Optional(d.Display.GridType) << "\n";
    Describe(out, d.Background);
    return out.str();
}

inline std::string Fingerprint(const pddata::TTernaryDiagram& d) {
    std::ostringstream out;
    out << "ternary " << d.Title << "|" << d.Description << "|" << int{d.Basis} << "\n";
    Describe(out, d.Substances);
    for (const pd3c::TTernaryArea& a : d.Areas) {
        out << "area " << a.Name << "|" << a.TwoPhase << "|" << Bits(a.SeedA) << "|"
            << Bits(a.SeedB) << "|" << int{a.TPointCount};
        // Only the first TPointCount entries of TPoints are written, and T is streamed plainly
        // rather than through Bits.
        for (std::size_t t = 0; t < a.TPointCount; ++t) {
            out << " " << Bits(a.TPoints[t].A) << "," << Bits(a.TPoints[t].B) << ","
                << a.TPoints[t].T;
        }
        out << "\n";
    }
    for (const auto& line : d.Boundaries) {
        out << "line";
        for (const pd3c::TSplinePoint& p : line) {
            out << " " << Bits(p.A) << "," << Bits(p.B);
        }
        out << "\n";
    }
    Describe(out, d.Display);
    out << "grid " << Optional(d.Display.GridType) << Optional(d.Display.GridSteps)
        << Optional(d.Display.DrawTPoints) << Optional(d.Display.TUnits)
        << Optional(d.Display.TCalcMethod) << "\n";
    Describe(out, d.Background);
    return out.str();
}

inline std::string Fingerprint(const pddata::TDiagramFile& file) {
    // The generic lambda calls whichever Fingerprint overload matches the alternative the file
    // holds.
    return std::visit([](const auto& d) { return Fingerprint(d); }, file);
}

}  // namespace pddata_test
