/*
 * Provides the helpers that both diagram controls share: unit conversions, the substance's checked
 * setters and small drawing steps for a paint. Temperatures are converted by way of Celsius. A
 * change of composition basis is found by comparing whether each unit is a mass unit, and
 * BasisWeight then divides or multiplies by the molar mass. The drawing functions leave the pen
 * and brush they last set on the canvas, so each caller sets its own afterwards.
 */
#include "pd2c/PD23cDig.h"

#include <cmath>

#include "platform/Canvas.h"
#include "platform/Control.h"
#include "platform/Format.h"
#include "platform/Messages.h"

namespace pd {

double ConvertTemperature(double t, TTUnits from, TTUnits to) {
    constexpr double kelvinOffset = 273.15;
    double celsius = t;
    // Every source unit is first brought to Celsius; for example, 212 F gives (212 - 32) / 1.8 =
    // 100 C, which is 373.15 K.
    if (from == tuF) {
        celsius = (t - 32) / 1.8;
    } else if (from == tuK) {
        celsius = t - kelvinOffset;
    }
    switch (to) {
        case tuF:
            // When the source and target units match, the input is returned as it is, so it never
            // picks up rounding from the trip through Celsius.
            return from == tuF ? t : celsius * 1.8 + 32;
        case tuK:
            return from == tuK ? t : celsius + kelvinOffset;
        case tuC:
            break;
    }
    return celsius;
}

bool IsPercentUnit(TCUnits unit) {
    return unit == cuMolPercents || unit == cuMassPercents;
}

bool IsMassUnit(TCUnits unit) {
    return unit == cuMassPercents || unit == cuMassParts;
}

double CScaleOf(TCUnits unit) {
    return IsPercentUnit(unit) ? 100 : 1;
}

TBasisChange BasisChange(TCUnits from, TCUnits to) {
    // Units on the same basis, such as mole percent and mole fraction, differ only by the scale
    // that CScaleOf gives, so no molar-mass weighting applies.
    if (IsMassUnit(from) == IsMassUnit(to)) {
        return bcNone;
    }
    return IsMassUnit(from) ? bcMassToMole : bcMoleToMass;
}

long double BasisWeight(long double share, long double molMass, TBasisChange change) {
    switch (change) {
        case bcMassToMole:
            return share / molMass;
        case bcMoleToMass:
            return share * molMass;
        case bcNone:
            break;
    }
    return share;
}

bool ConvertibleMolMass(float molMass) {
    return std::isnormal(molMass) && molMass > 0;
}

void TSubstance::SetName(const std::string& value) {
    if (value == name_) {
        return;
    }
    name_ = value;
    // Only the diagram controls know about zooming and repaint; any other owner just holds the
    // substance.
    if (auto* owner = dynamic_cast<TSubstanceOwner*>(owner_)) {
        // Only the shown name follows while zoomed in; the owner is told of the rename either way.
        if (!owner->NamesFrozen()) {
            baseName_ = value;
        }
        owner->SubstanceRenamed();
    }
}

void TSubstance::SetMolMass(float value) {
    // Mole-mass conversions divide by it; zero, negative, subnormal, infinite and NaN masses
    // would turn every composition into nonsense.
    if (!ConvertibleMolMass(value)) {
        platform::ShowMessage("Molar mass must be a positive number:" +
                              platform::FloatToStr(value));
        return;
    }
    molMass_ = value;
}

void TBltBitmap::MakeLike(const platform::TBitmap& bitmap) {
    SetSize(bitmap.Width(), bitmap.Height());
    platform::TCanvas& canvas = Canvas();
    canvas.Brush().Color = platform::clWindowFrame;
    canvas.Brush().Style = platform::bsSolid;
    canvas.FillRect({0, 0, Width(), Height()});
}

void StartPicture(platform::TCanvas& canvas, platform::TColor paper, bool border) {
    const int width = canvas.Target().Width();
    const int height = canvas.Target().Height();
    platform::TRect area{0, 0, width, height};
    if (border) {
        canvas.Brush() = platform::TBrush{platform::clBlack, platform::bsSolid};
        canvas.FillRect(area);
        // Shrinking the area by one pixel on each side leaves the black fill visible as a
        // one-pixel ring.
        area = {1, 1, width - 1, height - 1};
    }
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.FillRect(area);
    canvas.Pen() = platform::TPen{platform::clBlack, 2, platform::pmCopy};
    canvas.Brush().Color = platform::clWhite;
}

void DrawAreaLabel(platform::TCanvas& canvas, int x, int y, const std::string& text,
                   bool toTheLeft) {
    // The box pads the text by 6 pixels across and 4 down; for example, text 40 by 12 gives a box
    // 46 by 16.
    int w = canvas.TextWidth(text) + 6;
    const int h = canvas.TextHeight(text) + 4;
    if (toTheLeft) {
        // A negative width mirrors the box to the left of x, so the same corner formulas serve
        // both directions.
        w = -w;
    }
    canvas.Pen() = platform::TPen{platform::clBlack, 1, platform::pmCopy};
    canvas.Brush() = platform::TBrush{platform::clInfoBk, platform::bsSolid};
    const std::array<platform::TPoint, 4> label = {
        {{x, y - 1}, {x + w, y - 1}, {x + w, y - 1 - h}, {x, y - 1 - h}}};
    canvas.Polygon(label);
    // The text starts 4 pixels inside the box's left edge, which is x + w when the box opens
    // leftward; for example, w = -46 puts it at x - 42.
    canvas.TextOut(w > 0 ? x + 4 : x + w + 4, y - h + 1, text);

    // A small red pointer at the corner where the mouse is.
    canvas.Brush().Color = platform::clRed;
    // The pointer's tip points along the side the box opens to.
    const int tip = w > 0 ? 6 : -6;
    const std::array<platform::TPoint, 3> pointer = {{{x, y - 1}, {x, y - 7}, {x + tip, y - 1}}};
    canvas.Polygon(pointer);
}

}  // namespace pd
