#include "app/Readout.h"

#include <array>
#include <string_view>
#include <utility>

#include "diagram/Units.h"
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
    const bool mass = pd::IsMassUnit(dig.CUnits());
    const char* shownBasis = mass ? " мас. %" : " мол. %";
    const char* otherBasisUnit = mass ? " мол. %" : " мас. %";
    const float molMassA = dig.SubstanceA().MolMass();
    const float molMassB = dig.SubstanceB().MolMass();
    const bool convertible = pd::ConvertibleMolMass(molMassA) && pd::ConvertibleMolMass(molMassB);
    // A content of B in percent on the basis not shown.
    const auto onOtherBasis = [&](double percent) {
        const pd::TBasisChange change = mass ? pd::bcMassToMole : pd::bcMoleToMass;
        const long double b = pd::BasisWeight(percent, molMassB, change);
        const long double a = pd::BasisWeight(100 - percent, molMassA, change);
        return static_cast<double>(b / (a + b) * 100);
    };
    // A content of B, and the lever rule's share of a phase, on the shown basis and then on the
    // other one: the shares differ with the basis.
    const auto bothBases = [&](double percent) {
        std::string text = platform::Format("%.2f", percent) + shownBasis;
        if (convertible) {
            text.append(", ").append(platform::Format("%.2f", onOtherBasis(percent)));
            text.append(otherBasisUnit);
        }
        return text;
    };
    const double toPercent = 100 / dig.CScale();
    const double c = point.A * toPercent;
    const auto share = [&](double phase, double opposite) {
        std::string text =
            platform::Format("%.2f", (opposite - c) / (opposite - phase) * 100) + shownBasis;
        if (convertible) {
            const double o = onOtherBasis(opposite);
            const double s = (o - onOtherBasis(c)) / (o - onOtherBasis(phase)) * 100;
            text.append(", ").append(platform::Format("%.2f", s)).append(otherBasisUnit);
        }
        return text;
    };

    // Built by appending: g++ 12 warns of a bogus overlap in chains of string additions.
    std::string text;
    if (!point.PhaseName.empty()) {
        text.append("Поле: ").append(point.PhaseName).append("\n");
    }
    text.append(dig.SubstanceB().Name()).append(": ").append(bothBases(c)).append("\n");
    text.append("T: ").append(platform::Format("%.2f", point.T));
    text.append(" ").append(UnitText(dig.TUnits()));
    if (point.CoPhases != 2) {
        return text;
    }
    const double c1 = point.Phase1Value * toPercent;
    const double c2 = point.Phase2Value * toPercent;
    const auto phaseLine = [&](const std::string& name, const char* unnamed, double phase,
                               double opposite) {
        std::string line = name.empty() ? std::string(unnamed) : name;
        line.append(": ").append(bothBases(phase));
        line.append("; доля ").append(share(phase, opposite));
        return line;
    };
    text.append("\n").append(phaseLine(point.Phase1Name, "Фаза 1", c1, c2));
    text.append("\n").append(phaseLine(point.Phase2Name, "Фаза 2", c2, c1));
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
