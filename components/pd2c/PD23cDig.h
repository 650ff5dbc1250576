#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Color.h"

namespace platform {
class Control;
class TCanvas;
}  // namespace platform

// What the binary and the ternary diagram controls share: the units, the substances and points
// they describe, the off-screen bitmap of a paint, the colours of the phase areas and the label
// of an area.

namespace pd {

// Composition unit: mole percent, mole fraction, mass percent, mass fraction.
enum TCUnits : std::uint8_t { cuMolPercents, cuMolParts, cuMassPercents, cuMassParts };
// Temperature unit: degrees Celsius, Kelvin, degrees Fahrenheit.
enum TTUnits : std::uint8_t { tuC, tuK, tuF };

// One temperature converted between units, unrounded.
double ConvertTemperature(double t, TTUnits from, TTUnits to);

// Percent units show compositions out of 100, fraction units out of 1.
bool IsPercentUnit(TCUnits unit);
// Mass units hold compositions on the mass basis, the others on the mole basis.
bool IsMassUnit(TCUnits unit);
// The full scale of shown compositions: 100 in a percent unit, 1 in a fraction unit.
double CScaleOf(TCUnits unit);

// A change of composition unit that changes the basis the stored compositions are held in.
enum TBasisChange : std::uint8_t { bcNone, bcMassToMole, bcMoleToMass };
TBasisChange BasisChange(TCUnits from, TCUnits to);

// One component's share weighted by its molar mass for a change of basis: divided by it from
// mass to mole, multiplied by it from mole to mass. The weighted shares of all components stand
// in the proportion of the shares on the new basis. Extended precision, so that converting there
// and back returns a value within the rounding of the field it is stored in.
long double BasisWeight(long double share, long double molMass, TBasisChange change);

// A molar mass that a change of basis can divide and multiply by: finite, positive and normal.
bool ConvertibleMolMass(float molMass);

// The label a right press shows: the text in a tooltip-coloured box whose corner is at the pointer
// (x, y), opening to the left when `toTheLeft`, with a small red pointer in that corner. Draws
// in the canvas's current font.
void DrawAreaLabel(platform::TCanvas& canvas, int x, int y, const std::string& text,
                   bool toTheLeft);

// A diagram control that owns substances. While NamesFrozen() answers true (the control is
// zoomed in), renaming a substance leaves its BaseName alone.
class TSubstanceOwner {
  public:
    virtual bool NamesFrozen() const = 0;
    // A substance's name changed: the owner repaints.
    virtual void SubstanceRenamed() = 0;

  protected:
    ~TSubstanceOwner() = default;
};

// One component of the system: its name, characteristic element and molar mass.
class TSubstance {
  public:
    TSubstance() = default;

    // The control that created the substance; not owned. Only a control that is also a
    // TSubstanceOwner reacts to renaming.
    platform::Control* Owner() const { return owner_; }
    void SetOwner(platform::Control* owner) { owner_ = owner; }

    const std::string& Name() const { return name_; }
    // Stores the name; an owner that is a TSubstanceOwner also gets BaseName (unless its names
    // are frozen) and a repaint. Setting the current name does nothing.
    void SetName(const std::string& value);
    const std::string& BaseName() const { return baseName_; }

    const std::string& Element() const { return element_; }
    void SetElement(const std::string& value) { element_ = value; }
    std::int32_t ElementAtoms() const { return elementAtoms_; }
    void SetElementAtoms(std::int32_t value) { elementAtoms_ = value; }
    // 1.0 until set, so that mole-mass conversions never divide by zero. A value that is not a
    // finite, positive, normal number is refused with a message and the old one kept.
    float MolMass() const { return molMass_; }
    void SetMolMass(float value);

  private:
    platform::Control* owner_ = nullptr;
    std::string baseName_;
    std::string name_;
    std::string element_;
    std::int32_t elementAtoms_ = 0;
    float molMass_ = 1.0f;
};

// The full description of one point of a diagram: composition, temperature, the phase field
// there and, in a two-phase field, the coexisting phases and their shares (lever rule).
struct TFullDataPoint {
    platform::Control* Owner = nullptr;  // not owned
    bool Visible = false;
    double A = 0;  // composition in the control's current unit (binary control)
    double B = 0;  // ternary control only
    double C = 0;  // ternary control only
    double T = 0;  // temperature in the control's current unit
    std::int32_t CoPhases = 0;
    std::string PhaseName;
    std::string Phase1Name;
    std::string Phase2Name;
    double Phase1Value = 0;
    double Phase2Value = 0;
    double Phase1Ratio = 0;
    double Phase2Ratio = 0;
};

// The off-screen bitmap of a paint.
class TBltBitmap : public platform::TBitmap {
  public:
    // Takes the size of `bitmap` and fills all of it with the window-frame colour.
    void MakeLike(const platform::TBitmap& bitmap);
};

// Starts a control's picture on `canvas`: all of it in the paper colour, or inside a one-pixel
// black ring for a border; then the black pen two pixels wide and the white brush that the plot's
// frame or the triangle is drawn with.
void StartPicture(platform::TCanvas& canvas, platform::TColor paper, bool border);

// One fixed colour per phase-area record (record i uses AreaColors[i]). Filling, the legend and
// the recognition of the area under the pointer all compare against these, always through
// platform::NearestColor.
inline constexpr std::array<platform::TColor, 16> AreaColors = {
    platform::RGB(224, 255, 255), platform::RGB(224, 224, 255), platform::RGB(255, 224, 224),
    platform::RGB(216, 255, 216), platform::RGB(232, 208, 208), platform::RGB(255, 255, 208),
    platform::RGB(176, 255, 255), platform::RGB(192, 192, 255), platform::RGB(255, 192, 192),
    platform::RGB(176, 255, 176), platform::RGB(208, 168, 168), platform::RGB(255, 255, 168),
    platform::RGB(72, 255, 255),  platform::RGB(160, 160, 255), platform::RGB(255, 168, 168),
    platform::RGB(120, 255, 120),
};

}  // namespace pd
