#include "app/Readout.h"

#include "pd2c/PD2cDig.h"
#include "platform/Format.h"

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

}  // namespace app
