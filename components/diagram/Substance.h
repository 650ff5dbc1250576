#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Control;
}  // namespace platform

// The substances a diagram describes and the full description of one of its points.

namespace pd {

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

// The molar masses a substance may have, in g/mol: real substances weigh between about 1 and
// 10^6; far beyond, a change of basis rounds every composition onto 0 or 100.
inline constexpr float MinMolMass = 1e-3f;
inline constexpr float MaxMolMass = 1e9f;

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
    // finite, positive, normal number, or lies outside MinMolMass..MaxMolMass, is refused with a
    // message and the old one kept.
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
//
// Units. Both controls hold both points in the shown units: the compositions out of the
// control's CScale (100 or 1) on the shown basis, and T in the shown temperature unit. A change
// of composition unit, of component order or of temperature unit converts a shown mark as it
// does the control's data.
struct TFullDataPoint {
    platform::Control* Owner = nullptr;  // not owned
    bool Visible = false;
    double A = 0;  // composition; the binary control's only one
    double B = 0;  // ternary control only
    double C = 0;  // ternary control only
    double T = 0;  // temperature
    std::int32_t CoPhases = 0;
    std::string PhaseName;
    std::string Phase1Name;
    std::string Phase2Name;
    double Phase1Value = 0;
    double Phase2Value = 0;
    double Phase1Ratio = 0;
    double Phase2Ratio = 0;
};

// Forgets the coexisting phases: no count, names, values or shares.
void ClearCoPhases(TFullDataPoint& point);
// Forgets what the pointer read: the composition, the temperature, the phase field and the
// coexisting phases. The owner and the visibility stay.
void ClearReadout(TFullDataPoint& point);
// Copies what the pointer read at a point into a mark, in the units it is in. The owner and the
// visibility stay.
void CopyReadout(const TFullDataPoint& from, TFullDataPoint& to);

}  // namespace pd
