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

// What a readout reads: the shown mark, else the pointer's point over the diagram, else
// nothing. Both are in the shown units whichever the control.
template <class Dig>
const pd::TFullDataPoint* ReadPoint(const Dig& dig) {
    if (dig.MarkMode() && dig.MarkedPoint().Visible) {
        return &dig.MarkedPoint();
    }
    return dig.CursorOnArea() ? &dig.CurrentPoint() : nullptr;
}

}  // namespace

std::string ReadoutText(const pd2c::TPD2cDig& dig) {
    const pd::TFullDataPoint* read = ReadPoint(dig);
    if (read == nullptr) {
        return {};
    }
    const pd::TFullDataPoint& point = *read;
    const bool markShown = read == &dig.MarkedPoint();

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
    const pd::TFullDataPoint* read = ReadPoint(dig);
    if (read == nullptr) {
        return {};
    }
    const pd::TFullDataPoint& point = *read;
    // Built by appending: g++ 12 warns of a bogus overlap in chains of string additions.
    std::string text;
    const auto cut = [&text](std::string_view line, std::size_t maxCharacters) {
        text.append(platform::Utf8Prefix(line, maxCharacters));
    };
    const char* pattern = dig.CScale() == 100 ? "%.3f" : "%.5f";
    const std::array<std::pair<const pd::TSubstance*, double>, 3> contents = {
        {{&dig.SubstanceA(), point.A}, {&dig.SubstanceB(), point.B}, {&dig.SubstanceC(), point.C}}};
    for (const auto& [substance, value] : contents) {
        text.append(substance->BaseName()).append(": ");
        cut(platform::Format(pattern, value), MaxTernaryValueText);
        text.append("; ");
    }
    // "T: —" where no method gives a temperature, as the values table says it.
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
