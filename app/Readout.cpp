#include "app/Readout.h"

#include <array>
#include <string_view>
#include <utility>

#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cTables.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Format.h"
#include "platform/Utf8.h"

namespace app {

namespace {

const char* UnitText(pd::TTUnits units) {
    switch (units) {
        case pd::tuK:
            return "K";
        case pd::tuF:
            return "F";
        case pd::tuC:
            break;
    }
    return "°C";
}

// As the values table cuts it.
constexpr std::size_t MaxCompositionText = 18;
// As the ternary tables cut their lines.
constexpr std::size_t MaxTernaryValueText = 20;
constexpr std::size_t MaxPhaseLineText = 29;

}  // namespace

std::string ReadoutText(const pd2c::TPD2cDig& dig) {
    const bool markShown = dig.MarkMode() && dig.MarkedPoint().Visible;
    if (!markShown && !dig.CursorOnArea()) {
        return {};
    }
    const pd::TFullDataPoint& point = markShown ? dig.MarkedPoint() : dig.CurrentPoint();

    const std::string composition = platform::Format(dig.CScale() == 100 ? "%.1f" : "%.3f", point.A)
                                        .substr(0, MaxCompositionText);
    std::string text = dig.SubstanceB().Name() + ": " + composition +
                       "; T: " + platform::Format("%.2f", point.T) + " " + UnitText(dig.TUnits());

    const bool coPhases =
        !dig.Zoomed() && point.CoPhases == 2 && (markShown || !dig.DivisionPoint());
    if (coPhases) {
        // The compositions' line ends in a blank, as the table writes it.
        text += "\nХимический состав:\nФаза 1: " + platform::Format("%.2f", point.Phase1Value) +
                "; Фаза 2: " + platform::Format("%.2f ", point.Phase2Value) +
                "\nСоотношение фаз:\nФаза 1: " + platform::Format("%.2f", point.Phase1Ratio) +
                "; Фаза 2: " + platform::Format("%.2f", point.Phase2Ratio);
    }
    return text;
}

std::string ReadoutText(const pd3c::TPD3cDig& dig) {
    const bool markShown = dig.MarkMode() && dig.MarkedPoint().Visible;
    if (!markShown && !dig.CursorOnArea()) {
        return {};
    }
    const bool percent = dig.CScale() == 100;
    // The mark keeps percent whatever the unit; the pointer's point is in display units.
    const double scale = markShown && !percent ? 0.01 : 1;
    const pd::TFullDataPoint& point = markShown ? dig.MarkedPoint() : dig.CurrentPoint();
    // Built by appending: g++ 12 warns of a bogus overlap in chains of string additions.
    std::string text;
    const auto cut = [&text](std::string_view line, std::size_t maxCharacters) {
        text.append(platform::Utf8Prefix(line, maxCharacters));
    };
    const char* pattern = percent ? "%.3f" : "%.5f";
    const std::array<std::pair<const pd::TSubstance*, double>, 3> contents = {
        {{&dig.SubstanceA(), point.A}, {&dig.SubstanceB(), point.B}, {&dig.SubstanceC(), point.C}}};
    for (const auto& [substance, value] : contents) {
        text.append(substance->BaseName()).append(": ");
        cut(platform::Format(pattern, value * scale), MaxTernaryValueText);
        text.append("; ");
    }
    cut(pd3c::TemperatureText(point.T, dig.TUnits()), MaxTernaryValueText);

    const int area = dig.HotArea();
    if (!dig.Zoom() && dig.CoPhases() == 2 && area >= 0 && area < dig.Areas() &&
        !dig.DivisionPoint()) {
        text.append("\n");
        cut("Ph: " + dig.AreaList()[static_cast<std::size_t>(area)].Name, MaxPhaseLineText);
    }
    return text;
}

}  // namespace app
