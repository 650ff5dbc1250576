// Units and component order of the binary control: the composition unit and range, the axis
// steps, the temperature unit of the marked point, and the mirroring of the data.
//
// Stored compositions (curves, seeds, limits) are always percent of the current basis, mole or
// mass; only the marked point is held in the displayed unit (fraction units: 0..1).

#include <algorithm>
#include <cmath>
#include <utility>

#include "diagram/Units.h"
#include "pd2c/PD2cDig.h"
#include "pd2c/PD2cLimits.h"
#include "platform/Format.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace pd2c {

namespace {

using pd::IsPercentUnit;

// The content of B converted between the mass and the mole basis, for a full scale of `scale`,
// with the molar masses MA of A and MB of B: the weighted content of B over the weighted
// contents of both.
//   mass -> mole: x = (w / MB) * S / (w / MB + (S - w) / MA)
//   mole -> mass: w = (x * MB) * S / (x * MB + (S - x) * MA)
// 0 and `scale` map onto themselves.
class TBasisConversion {
  public:
    TBasisConversion(pd::TBasisChange change, float molMassA, float molMassB)
        : change_(change), molMassA_(molMassA), molMassB_(molMassB) {}

    // A value the formula cannot convert (a seed far off the axis can make its denominator
    // vanish) is left as it was.
    long double operator()(long double value, long double scale) const {
        const long double b = pd::BasisWeight(value, molMassB_, change_);
        const long double converted =
            b * scale / (b + pd::BasisWeight(scale - value, molMassA_, change_));
        return std::isfinite(converted) ? converted : value;
    }

  private:
    pd::TBasisChange change_;
    long double molMassA_;
    long double molMassB_;
};

}  // namespace

void TPD2cDig::SetCUnits(pd::TCUnits value) {
    if (Zoomed() || value == cUnits_ || value > pd::cuMassParts) {
        return;
    }
    const pd::TCUnits from = cUnits_;
    cUnits_ = value;
    cScale_ = pd::CScaleOf(value);

    const bool markShown = markMode_ && markedPoint_.Visible;
    if (markShown && IsPercentUnit(from) != IsPercentUnit(value)) {
        markedPoint_.A = IsPercentUnit(value) ? markedPoint_.A * 100 : markedPoint_.A / 100;
    }

    if (const pd::TBasisChange change = pd::BasisChange(from, value); change != pd::bcNone) {
        const TBasisConversion convert(change, SubstanceA().MolMass(), SubstanceB().MolMass());
        // Written directly: a conversion is no new choice of range, so nothing is validated. It
        // keeps the order, but rounding may bring two close limits onto one value; they then stay
        // one representable step apart.
        lowCLimit_ = std::clamp(static_cast<double>(convert(lowCLimit_, 100)), 0.0, 100.0);
        highCLimit_ = std::clamp(static_cast<double>(convert(highCLimit_, 100)), 0.0, 100.0);
        if (lowCLimit_ >= highCLimit_) {
            if (lowCLimit_ < 100) {
                highCLimit_ = std::nextafter(lowCLimit_, 100.0);
            } else {
                lowCLimit_ = std::nextafter(100.0, 0.0);
                highCLimit_ = 100;
            }
        }
        fullLowC_ = lowCLimit_;
        fullHighC_ = highCLimit_;
        if (markShown) {
            markedPoint_.A = static_cast<double>(convert(markedPoint_.A, cScale_));
        }
        if (CurveLastIndex() > 0) {
            const std::size_t curveCount = CurvePointCount();
            for (std::size_t i = 0; i < curveCount; ++i) {
                // Separators (-1) and anything off the axis stay as they are.
                if (curveX_[i] >= 0 && curveX_[i] <= 100) {
                    curveX_[i] = static_cast<double>(convert(curveX_[i], 100));
                }
            }
        }
        for (std::size_t i = 0; i < Areas(); ++i) {
            TPhaseArea& area = AreaList()[i];
            area.SeedX = static_cast<float>(convert(area.SeedX, 100));
        }
    }
    ForgetPointer();
    Invalidate();
}

void TPD2cDig::SetLowCLimit(double value) {
    if (std::isnan(value)) {
        return;
    }
    // Zoomed in, the zoom window stays inside the full view.
    const double lowest = Zoomed() ? fullLowC_ : 0;
    if (value < lowest) {
        lowCLimit_ = lowest;
    } else if (value >= highCLimit_) {
        platform::ShowMessage(
            "Low concentration limit must be lower then high one:" + platform::FloatToStr(value) +
            " not < " + platform::FloatToStr(highCLimit_));
        // Ten below the high limit, but never below 0 (the full view's low end while zoomed).
        lowCLimit_ = std::max(highCLimit_ - 10, lowest);
    } else {
        lowCLimit_ = value;
    }
    if (!Zoomed()) {
        fullLowC_ = lowCLimit_;
    }
    // Unlike HighCLimit, this setter repaints even when the value is unchanged.
    Invalidate();
}

void TPD2cDig::SetHighCLimit(double value) {
    if (std::isnan(value) || value == highCLimit_) {
        return;
    }
    const double highest = Zoomed() ? fullHighC_ : 100;
    if (value > highest) {
        highCLimit_ = highest;
    } else if (value > lowCLimit_) {
        highCLimit_ = value;
    } else {
        platform::ShowMessage(
            "High concentration limit must be higher then low one:" + platform::FloatToStr(value) +
            " not > " + platform::FloatToStr(lowCLimit_));
        // Ten above the low limit, but never above 100 (the full view's high end while zoomed).
        highCLimit_ = std::min(lowCLimit_ + 10, highest);
    }
    if (!Zoomed()) {
        fullHighC_ = highCLimit_;
    }
    Invalidate();
}

void TPD2cDig::SetCAxisStep(std::int32_t value) {
    // Compared before snapping: 7 while the step is 5 stores 5 again and repaints.
    if (value == cAxisStep_) {
        return;
    }
    cAxisStep_ = SnappedCAxisStep(value);
    Invalidate();
}

void TPD2cDig::SetTAxisStep(std::int32_t value) {
    // Compared before the minimum is applied, like CAxisStep.
    if (value == tAxisStep_) {
        return;
    }
    tAxisStep_ = std::max(value, MinTAxisStep);
    Invalidate();
}

void TPD2cDig::SetTUnits(pd::TTUnits value) {
    if (Zoomed() || value == TUnits() || value > pd::tuF) {
        return;
    }
    if (markMode_ && markedPoint_.Visible) {
        const double t = pd::ConvertTemperature(markedPoint_.T, TUnits(), value);
        // Celsius values are whole degrees after a conversion, like the limits.
        markedPoint_.T = value == pd::tuC ? platform::RoundEven(t) : t;
    }
    TPD2c::SetTUnits(value);
    ForgetPointer();
}

void TPD2cDig::SetDataOrientation(TDataOrientation value) {
    if (Zoomed() || value == dataOrientation_ || value > doInversed) {
        return;
    }
    dataOrientation_ = value;

    const std::size_t curveCount = CurvePointCount();
    for (std::size_t i = 0; i < curveCount; ++i) {
        if (curveX_[i] != SeparatorX) {
            curveX_[i] = 100 - curveX_[i];
        }
    }
    for (std::size_t i = 0; i < Areas(); ++i) {
        TPhaseArea& area = AreaList()[i];
        area.SeedX = 100 - area.SeedX;
        std::swap(area.Phase1Name, area.Phase2Name);
    }

    // Through SetName, so that BaseName follows; Element and ElementAtoms stay with their object.
    const std::string nameOfB = substanceB_.Name();
    substanceB_.SetName(substanceA_.Name());
    substanceA_.SetName(nameOfB);
    const float molMassOfB = substanceB_.MolMass();
    substanceB_.SetMolMass(substanceA_.MolMass());
    substanceA_.SetMolMass(molMassOfB);

    if (markMode_ && markedPoint_.Visible) {
        markedPoint_.A = cScale_ - markedPoint_.A;
    }
    ForgetPointer();
    Invalidate();
}

}  // namespace pd2c
