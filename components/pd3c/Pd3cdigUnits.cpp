// Units and component order of the ternary control: the composition unit with its change of
// basis, and the order of the substances at the triangle's corners.
//
// Every stored composition (boundary points, seeds, temperature points, the mark, the computed
// isotherm points) is (A, B) in percent of the current basis, C = 100 - A - B, held at the width
// of its field: 64-bit for the boundary points and the mark, 32-bit for the rest. The mark is
// shown in the current units (MarkedPoint) and kept in percent and Celsius besides. Both writers
// rewrite them all in place; a result that does not fit its field leaves the composition as it
// was rather than storing an infinity or a NaN.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "diagram/Units.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Format.h"

namespace pd3c {

namespace {

// A composition's new A and B, or nothing where it has none.
struct TNewAB {
    long double A = 0;
    long double B = 0;
};
using TMovedAB = std::optional<TNewAB>;

template <class Real>
bool FitsIn(long double value) {
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<Real>::max();
}

// Stores a moved composition at the width of its fields, both coordinates or neither.
template <class Real>
void Store(Real& a, Real& b, const TMovedAB& moved) {
    if (moved && FitsIn<Real>(moved->A) && FitsIn<Real>(moved->B)) {
        a = static_cast<Real>(moved->A);
        b = static_cast<Real>(moved->B);
    }
}

// The seeds and the temperature points in use of the given areas; temperatures stay.
template <class Move>
void MoveAreaCompositions(std::span<TTernaryArea> areas, const Move& move) {
    for (TTernaryArea& area : areas) {
        Store(area.SeedA, area.SeedB, move(area.SeedA, area.SeedB));
        const std::size_t used = std::min<std::size_t>(area.TPointCount, MaxTPoints);
        for (TTernaryTPoint& p : std::span(area.TPoints).first(used)) {
            Store(p.A, p.B, move(p.A, p.B));
        }
    }
}

// The computed isotherms stay valid with their points moved (their grid does not: the caller
// drops it). A computation under way, though, scans a picture of the compositions as they were:
// the rows it has yet to add would not match the moved ones, so it is made stale and the next
// paint computes afresh.
template <class Move>
void MoveIsothermPoints(TIsotherm& isotherms, bool computing, std::span<TIsothermChain> chains,
                        const Move& move) {
    if (!isotherms.Calculated()) {
        return;
    }
    const auto movePoints = [&move](std::vector<TIsothermPoint>& points) {
        for (TIsothermPoint& p : points) {
            Store(p.A, p.B, move(p.A, p.B));
        }
    };
    for (TIsothermChain& chain : chains) {
        movePoints(chain.Points);
        for (TIsothermLine& line : chain.Lines) {
            movePoints(line.Points);
        }
    }
    if (computing) {
        isotherms.SetCalculated(false);
    }
}

// The mark keeps its C; it follows from the new A and B.
void StoreMark(TComposition& mark, const TMovedAB& moved) {
    if (moved && FitsIn<double>(moved->A) && FitsIn<double>(moved->B)) {
        mark.A = static_cast<double>(moved->A);
        mark.B = static_cast<double>(moved->B);
        mark.C = 100 - (mark.A + mark.B);
    }
}

// ---- Composition units ------------------------------------------------------------------------

struct TUnitLook {
    double Scale;
    const char* Caption;
};

// Indexed by TCUnits.
constexpr std::array<TUnitLook, 4> UnitLooks = {{
    {100, "Мольная доля, %"},
    {1, "Мольная доля"},
    {100, "Массовая доля,  %"},
    {1, "Массовая доля"},
}};

// Carries a composition between the mass and the mole basis with the molar masses of the
// substances at the three corners: each share weighted by its molar mass, over the sum of the
// weighted shares.
class TTernaryBasisConversion {
  public:
    TTernaryBasisConversion(pd::TBasisChange change, float molMassA, float molMassB, float molMassC)
        : change_(change), molMasses_{molMassA, molMassB, molMassC} {}

    // A' comes from (a, b, c), B' from the same shares with a held at 32-bit precision: for
    // the 32-bit fields that is a itself, for the boundary points and the mark it moves B' by a
    // few parts in 10^7 at most. `c` is the stored C of a point that keeps one, otherwise C
    // follows as 100 - a - b. Nothing where the weights sum to nothing: that composition has no
    // counterpart on the other basis.
    TMovedAB operator()(long double a, long double b,
                        std::optional<long double> c = std::nullopt) const {
        const long double newA = Share(0, {a, b, c.value_or(100 - a - b)});
        // Beyond the 32-bit range (a mark written far off the diagram) a is held as it is.
        const long double heldA = FitsIn<float>(a) ? static_cast<float>(a) : a;
        const long double newB = Share(1, {heldA, b, c.value_or(100 - heldA - b)});
        if (!std::isfinite(newA) || !std::isfinite(newB)) {
            return std::nullopt;
        }
        return TNewAB{newA, newB};
    }

  private:
    long double Share(std::size_t corner, const std::array<long double, 3>& shares) const {
        std::array<long double, 3> weighted{};
        for (std::size_t k = 0; k < 3; ++k) {
            weighted[k] = pd::BasisWeight(shares[k], molMasses_[k], change_);
        }
        return 100 * weighted[corner] / (weighted[0] + weighted[1] + weighted[2]);
    }

    pd::TBasisChange change_;
    std::array<long double, 3> molMasses_;
};

// ---- Component order --------------------------------------------------------------------------

// Moves compositions from one order of the corners to another: each corner takes the coordinate
// of the corner where its new substance stood.
class TCornerMove {
  public:
    TCornerMove(TDataOrientation from, TDataOrientation to) {
        const auto& before = CornerSubstances[from];
        const auto& after = CornerSubstances[to];
        for (std::size_t k = 0; k < 3; ++k) {
            source_[k] = static_cast<std::size_t>(
                std::find(before.begin(), before.end(), after[k]) - before.begin());
        }
    }

    // The corner whose old values corner k receives.
    std::size_t Source(std::size_t k) const { return source_[k]; }

    TMovedAB operator()(long double a, long double b) const {
        const std::array<long double, 3> old = {a, b, 100 - a - b};
        return TNewAB{old[source_[0]], old[source_[1]]};
    }

  private:
    std::array<std::size_t, 3> source_{};
};

}  // namespace

TPD3cDig::TMarkOrigin TPD3cDig::MarkOrigin() const {
    const pd::TFullDataPoint& m = markedPoint_;
    // A mark without a temperature keeps none.
    const bool sameT = m.T == markShownT_ || (std::isnan(m.T) && std::isnan(markShownT_));
    if (m.A == markShownAt_.A && m.B == markShownAt_.B && m.C == markShownAt_.C && sameT) {
        return markOrigin_;
    }
    const double toPercent = 100 / cScale_;
    return {{m.A * toPercent, m.B * toPercent, m.C * toPercent},
            pd::ConvertTemperature(m.T, tUnits_, pd::tuC)};
}

void TPD3cDig::PublishMark(const TMarkOrigin& origin) {
    // Times 0.01 rather than over 100: the readouts have always shown a fraction so.
    const double toShown = cScale_ == 100 ? 1 : 0.01;
    markOrigin_ = origin;
    markShownAt_ = {origin.Percent.A * toShown, origin.Percent.B * toShown,
                    origin.Percent.C * toShown};
    markShownT_ = pd::ConvertTemperature(origin.Celsius, pd::tuC, tUnits_);
    markedPoint_.A = markShownAt_.A;
    markedPoint_.B = markShownAt_.B;
    markedPoint_.C = markShownAt_.C;
    markedPoint_.T = markShownT_;
}

void TPD3cDig::PublishCurrentT(double celsius) {
    currentCelsius_ = celsius;
    currentPoint_.T = pd::ConvertTemperature(celsius, pd::tuC, tUnits_);
}

void TPD3cDig::NameCornersAfterWindow() {
    // The corner's composition in the display unit, with one decimal.
    const auto name = [this](const TComposition& corner) {
        const double divisor = 100 / cScale_;
        return platform::Format("%s-%.1f;%s-%.1f;%s-%.1f", substanceA_.BaseName(),
                                corner.A / divisor, substanceB_.BaseName(), corner.B / divisor,
                                substanceC_.BaseName(), corner.C / divisor);
    };
    substanceA_.SetName(name(zoomCorners_.A));
    substanceC_.SetName(name(zoomCorners_.C));
    substanceB_.SetName(name(zoomCorners_.B));
}

void TPD3cDig::SetCUnits(pd::TCUnits value) {
    if (value == cUnits_ || value >= UnitLooks.size()) {
        return;
    }
    const pd::TBasisChange change = pd::BasisChange(cUnits_, value);
    const std::array<float, 3> molMasses = {substanceA_.MolMass(), substanceB_.MolMass(),
                                            substanceC_.MolMass()};
    // The substances refuse such masses; were one ever to slip through, the data would be
    // rewritten into nonsense while labelled as converted, so the unit stays as it is.
    if (change != pd::bcNone &&
        !std::all_of(molMasses.begin(), molMasses.end(), pd::ConvertibleMolMass)) {
        return;
    }
    // Read before the scale changes: a mark written through MarkedPoint() is in the old unit.
    TMarkOrigin mark = MarkOrigin();
    cUnits_ = value;
    compCaption_ = UnitLooks[value].Caption;
    cScale_ = UnitLooks[value].Scale;
    if (allowZoom_ && zoom_) {
        NameCornersAfterWindow();
    }

    if (change != pd::bcNone) {
        const TTernaryBasisConversion convert(change, molMasses[0], molMasses[1], molMasses[2]);
        StoreMark(mark.Percent, convert(mark.Percent.A, mark.Percent.B, mark.Percent.C));
        if (curveLastIndex_ > 0) {
            const std::size_t count = CurvePointCount();
            for (std::size_t i = 0; i < count; ++i) {
                // Separators (A = -1) and anything off the diagram stay as they are.
                const double a = curveA_[i];
                const double b = curveB_[i];
                if (a >= 0 && a <= 100 && b >= 0 && b <= 100) {
                    Store(curveA_[i], curveB_[i], convert(a, b));
                }
            }
        }
        MoveAreaCompositions(std::span(AreaList()).first(Areas()), convert);
        MoveIsothermPoints(isotherms_, IsothermJobPending(), isothermChains_, convert);
        // The grid's points stood on a lattice of the old basis; it is computed again when the
        // isotherms have to be made again.
        isothermGrid_.reset();
    }
    if (MarkShown()) {
        PublishMark(mark);
    }
    ForgetPointer();
    Invalidate();
}

void TPD3cDig::SetDataOrientation(TDataOrientation value) {
    if (zoom_ || value == dataOrientation_ || value >= CornerSubstances.size()) {
        return;
    }
    const TCornerMove move(dataOrientation_, value);
    dataOrientation_ = value;

    if (curveLastIndex_ > 0) {
        const std::size_t count = CurvePointCount();
        for (std::size_t i = 0; i < count; ++i) {
            if (curveA_[i] != SeparatorA) {
                Store(curveA_[i], curveB_[i], move(curveA_[i], curveB_[i]));
            }
        }
    }
    MoveAreaCompositions(std::span(AreaList()).first(Areas()), move);
    if (MarkShown()) {
        TMarkOrigin mark = MarkOrigin();
        StoreMark(mark.Percent, move(mark.Percent.A, mark.Percent.B));
        PublishMark(mark);
    }
    MoveIsothermPoints(isotherms_, IsothermJobPending(), isothermChains_, move);
    isothermGrid_.reset();

    // Each substance keeps its own name and molar mass wherever it now stands. Through SetName,
    // so that BaseName follows; Element and ElementAtoms stay with their objects.
    const std::array<pd::TSubstance*, 3> corners = {&substanceA_, &substanceB_, &substanceC_};
    const std::array<std::string, 3> names = {substanceA_.Name(), substanceB_.Name(),
                                              substanceC_.Name()};
    const std::array<float, 3> molMasses = {substanceA_.MolMass(), substanceB_.MolMass(),
                                            substanceC_.MolMass()};
    for (std::size_t k = 0; k < 3; ++k) {
        corners[k]->SetName(names[move.Source(k)]);
        corners[k]->SetMolMass(molMasses[move.Source(k)]);
    }
    ForgetPointer();
    Invalidate();
}

}  // namespace pd3c
