// Draws both diagram controls off screen from the shipped diagram files and fails unless each
// picture shows its diagram: the boundaries in black and the fields in their area colours.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <variant>

#include "data/DiagramApply.h"
#include "data/DiagramFile.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"

namespace {

// Whether the picture holds black and at least `fields` of the area colours.
bool ShowsDiagram(const platform::Control& control, int fields) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < control.Height(); ++y) {
        for (int x = 0; x < control.Width(); ++x) {
            colours.insert(static_cast<std::uint32_t>(control.Screen().Canvas().Pixel(x, y)));
        }
    }
    int shown = 0;
    for (const platform::TColor colour : pd::AreaColors) {
        shown += colours.count(static_cast<std::uint32_t>(colour)) != 0 ? 1 : 0;
    }
    return colours.count(static_cast<std::uint32_t>(platform::clBlack)) != 0 && shown >= fields;
}

// Sets the control up from a shipped file and paints it.
template <class TDiagram, class TDig>
void Draw(const char* file, TDig& dig) {
    dig.SetSize(800, 600);
    pddata::Apply(std::get<TDiagram>(pddata::ReadDiagramFile(std::string(PD_DATA_DIR) + file)),
                  dig);
    dig.Update();
}

}  // namespace

int main() {
    try {
        pd2c::TPD2cDig binary;
        Draw<pddata::TBinaryDiagram>("/SiO2-Al2O3.json", binary);
        pd3c::TPD3cDig ternary;
        Draw<pddata::TTernaryDiagram>("/ternary-sample.json", ternary);
        if (!ShowsDiagram(binary, 8) || !ShowsDiagram(ternary, 3)) {
            std::fputs("a control did not draw its diagram\n", stderr);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::puts("both controls drew their diagrams without Qt");
    return 0;
}
