/*
 * Drives one binary control through a seeded run of random actions and reports, through Broken,
 * which of its state invariants fail. Step snapshots the zoom flag and the full view, then picks
 * one action with Uniform(0, 99); Broken compares the state after that action with the snapshot,
 * so the two are called in turn: Step, then Broken. Every action writes a short text into action_
 * so that a failing step can be named. The random draws come from the privately inherited
 * TSoakRandom, so one seed replays the same run.
 */
#pragma once

// A seeded, reproducible soak of the binary control: random pointer events (inside, outside, on
// the plot's edges, every button and shift state, coordinates up to the integer limits), drags,
// zooms, marks, resizes between 0 x 0 and 4K, unit, order and limit changes (NaN, infinities and
// huge values among them) and repaints, with the control's invariants checked after every step.
// The tests run it for a short while under the sanitizers; bench/soak_pd2c runs it long.
// Messages go through platform::ShowMessage; the caller installs a handler that takes them.

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"
#include "platform/Messages.h"
#include "support/SoakRandom.h"

namespace pd2c_soak {

class TBinarySoak : private pd_soak::TSoakRandom {
  public:
    // Starts from the built-in diagram at 800 x 600 and paints once, so the first step's
    // coordinates are drawn against the mapping of a painted control.
    explicit TBinarySoak(std::uint32_t seed) : TSoakRandom(seed) {
        app::SetUpBuiltinDiagram(dig_);
        dig_.SetSize(800, 600);
        dig_.Update();
    }

    pd2c::TPD2cDig& Control() { return dig_; }
    int Steps() const { return steps_; }
    // The last action, to tell what a failing step did.
    const std::string& LastAction() const { return action_; }

    // One random action.
    void Step() {
        // The snapshot comes before the action, so Broken can tell that this step ended a zoom or
        // moved the full view; painted_ is cleared so that only Repaint and Resize, which set it
        // again, force the pixel scan.
        ++steps_;
        painted_ = false;
        zoomedBefore_ = dig_.Zoomed();
        fullBefore_ = FullView();
        // The pick is split into bands: below 45 moves, 45..54 presses or releases, 55..62 drags,
        // 63..69 repaints, 70..73 resizes, 74..79 changes units, 80..89 changes limits, and the
        // rest flips switches.
        const int pick = Uniform(0, 99);
        if (pick < 45) {
            Move();
        } else if (pick < 55) {
            Button();
        } else if (pick < 63) {
            Drag();
        } else if (pick < 70) {
            Repaint();
        } else if (pick < 74) {
            Resize();
        } else if (pick < 80) {
            ChangeUnits();
        } else if (pick < 90) {
            ChangeLimits();
        } else {
            ChangeSwitches();
        }
    }

    // What is wrong with the control's state now; empty when every invariant holds. Reading
    // every pixel for flood-fill markers is slow on a 4K screen, so it is done only after the
    // steps that paint, and every 50th step.
    std::string Broken() const {
        std::ostringstream out;
        // Each failed check appends its text and a semicolon, so several broken invariants show up
        // together in one string.
        const auto check = [&](bool ok, const char* what) {
            if (!ok) {
                out << what << "; ";
            }
        };
        const double lowC = dig_.LowCLimit();
        const double highC = dig_.HighCLimit();
        const double lowT = dig_.LowTLimit();
        const double highT = dig_.HighTLimit();
        // The limits must stay finite and ordered, and composition must stay within 0..100, even
        // after a setter was given NaN, an infinity or 1e300.
        check(std::isfinite(lowC) && std::isfinite(highC) && 0 <= lowC && lowC < highC &&
                  highC <= 100,
              "composition limits out of order");
        check(std::isfinite(lowT) && std::isfinite(highT) && lowT < highT,
              "temperature limits out of order");
        check(std::isfinite(dig_.FullLowC()) && dig_.FullLowC() < dig_.FullHighC(),
              "full composition range out of order");
        check(std::isfinite(dig_.FullLowT()) && dig_.FullLowT() < dig_.FullHighT(),
              "full temperature range out of order");
        // The zoom state: the full view is the limits unless zoomed in; zoomed in, it holds the
        // zoom window and stays as it was; zooming out brings it back.
        const TRanges full = FullView();
        const TRanges limits = {lowC, highC, lowT, highT};
        if (!dig_.Zoomed()) {
            check(full == limits, "the full view differs from the limits while not zoomed");
            // If this step ended a zoom, the limits must now equal the full view recorded before
            // the step.
            check(!zoomedBefore_ || limits == fullBefore_,
                  "zooming out did not return to the full view");
        } else {
            check(full.LowC <= lowC && highC <= full.HighC && full.LowT <= lowT &&
                      highT <= full.HighT,
                  "the zoom window leaves the full view");
            // Zoomed both before and after the step: the full view must not move, even when a
            // further drag narrows the window.
            check(!zoomedBefore_ || full == fullBefore_, "the full view changed while zoomed");
        }
        const pd::TFullDataPoint& point = dig_.CurrentPoint();
        if (!dig_.CursorOnArea()) {
            check(point.A == 0 && point.T == 0 && point.CoPhases == 0 && point.PhaseName.empty(),
                  "readout not cleared outside the plot");
        }
        if (point.CoPhases == 2) {
            // The tolerance is relative: for a CScale of 100 the two ratios may miss their sum by
            // at most 1e-7.
            check(std::fabs(point.Phase1Ratio + point.Phase2Ratio - dig_.CScale()) <=
                      1e-9 * dig_.CScale(),
                  "shares do not add up to CScale");
        }
        // Only a painting step or every 50th step (50, 100, ...) goes on to the pixel scan; any
        // other step returns the cheap checks' result here.
        if (!painted_ && steps_ % 50 != 0) {
            return out.str();
        }
        const platform::TBitmap& screen = dig_.Screen();
        bool clean = true;
        // The product is formed in size_t; at 3840 x 2160 it is 8,294,400 pixels.
        const std::size_t pixels = static_cast<std::size_t>(screen.Width()) * screen.Height();
        // The scan stops at the first pixel whose top byte is set, because one marker is enough to
        // fail.
        for (std::size_t i = 0; i < pixels && clean; ++i) {
            clean = (screen.Bits()[i] >> 24) == 0;
        }
        check(clean, "a flood-fill marker left in a pixel");
        return out.str();
    }

  private:
    // The four ends of a view. The defaulted == compares doubles exactly, so a view with a NaN end
    // never equals anything.
    struct TRanges {
        double LowC = 0;
        double HighC = 0;
        double LowT = 0;
        double HighT = 0;
        bool operator==(const TRanges&) const = default;
    };
    TRanges FullView() const {
        return {dig_.FullLowC(), dig_.FullHighC(), dig_.FullLowT(), dig_.FullHighT()};
    }

    // The coordinate is drawn by Coordinate from the control's size and the plot's edges in
    // dig_.Mapping() as it stands; nothing is painted first.
    int X() {
        const pd2c::TPlotRect& p = dig_.Mapping().Plot;
        return Coordinate(dig_.Width(), p.Left, p.Right());
    }
    int Y() {
        const pd2c::TPlotRect& p = dig_.Mapping().Plot;
        return Coordinate(dig_.Height(), p.Top, p.Bottom());
    }

    void Move() {
        const int x = X();
        const int y = Y();
        action_ = MovePointer(dig_, x, y);
    }

    void Button() {
        const platform::TMouseButton button = AnyButton();
        const int x = X();
        const int y = Y();
        action_ = PressOrRelease(dig_, button, x, y);
    }

    void Drag() {
        const int x1 = X();
        const int y1 = Y();
        const int x2 = X();
        const int y2 = Y();
        action_ = "drag " + std::to_string(x1) + ", " + std::to_string(y1) + " to " +
                  std::to_string(x2) + ", " + std::to_string(y2);
        dig_.MouseDown(platform::mbLeft, platform::ssLeft, x1, y1);
        // Halving each end before adding keeps the midpoint in range when both coordinates are
        // near the int limits, where x1 + x2 would overflow; for example, 7 and 9 give 3 + 4 = 7.
        dig_.MouseMove(platform::ssLeft, (x1 / 2) + (x2 / 2), (y1 / 2) + (y2 / 2));
        dig_.MouseMove(platform::ssLeft, x2, y2);
        dig_.MouseUp(platform::mbLeft, {}, x2, y2);
    }

    void Repaint() {
        action_ = "repaint";
        dig_.Update();
        painted_ = true;
    }

    void Resize() {
        int width = 0;
        int height = 0;
        // Case 0 keeps 0 x 0, case 1 gives sides of 1..3, case 3 gives a fixed 4K size, and the
        // others give ordinary window sizes.
        switch (Uniform(0, 4)) {
            case 0:
                break;  // 0 x 0
            case 1:
                width = Uniform(1, 3);
                height = Uniform(1, 3);
                break;
            case 2:
                width = Uniform(100, 400);
                height = Uniform(100, 400);
                break;
            case 3:
                width = 3840;
                height = 2160;
                break;
            default:
                width = Uniform(400, 1920);
                height = Uniform(300, 1080);
                break;
        }
        action_ = "resize to " + std::to_string(width) + " x " + std::to_string(height);
        dig_.SetSize(width, height);
        // The control is painted right after every resize, so Broken scans the new screen.
        dig_.Update();
        painted_ = true;
    }

    void ChangeUnits() {
        // Each case changes only one setting, so a broken invariant can be traced to one kind of
        // change.
        switch (Uniform(0, 2)) {
            case 0:
                action_ = "composition unit";
                dig_.SetCUnits(static_cast<pd::TCUnits>(Uniform(0, 3)));
                break;
            case 1:
                action_ = "temperature unit";
                dig_.SetTUnits(static_cast<pd::TTUnits>(Uniform(0, 2)));
                break;
            default:
                action_ = "component order";
                dig_.SetDataOrientation(static_cast<pd2c::TDataOrientation>(Uniform(0, 1)));
                break;
        }
    }

    // A limit value: plausible, at the ends of the ranges, or bad.
    double LimitValue(double low, double high) {
        // Case 0 gives NaN, 1 an infinity of either sign, 2 a huge value, and 3 an exact end; the
        // rest stay within 50 of the range. For 0 and 100 that is -50..150, so about half of them
        // fall outside.
        switch (Uniform(0, 9)) {
            case 0:
                return std::numeric_limits<double>::quiet_NaN();
            case 1:
                return Uniform(0, 1) == 0 ? std::numeric_limits<double>::infinity()
                                          : -std::numeric_limits<double>::infinity();
            case 2:
                return UniformReal(-1e300, 1e300);
            case 3:
                return Uniform(0, 1) == 0 ? low : high;
            default:
                return UniformReal(low - 50, high + 50);
        }
    }

    void ChangeLimits() {
        // Both values are drawn on every call, whichever case follows, although each case uses at
        // most one of them.
        const double value = LimitValue(0, 100);
        const double t = LimitValue(0, 5500);
        switch (Uniform(0, 5)) {
            case 0:
                action_ = "low composition " + std::to_string(value);
                dig_.SetLowCLimit(value);
                break;
            case 1:
                action_ = "high composition " + std::to_string(value);
                dig_.SetHighCLimit(value);
                break;
            case 2:
                action_ = "low temperature " + std::to_string(t);
                dig_.SetLowTLimit(t);
                break;
            case 3:
                action_ = "high temperature " + std::to_string(t);
                dig_.SetHighTLimit(t);
                break;
            case 4:
                action_ = "molar mass " + std::to_string(value);
                // The molar mass takes the composition-range value cast to float, so it can be
                // NaN, infinite, zero or negative.
                dig_.SubstanceB().SetMolMass(static_cast<float>(value));
                break;
            default:
                action_ = "axis steps";
                // Both axis steps can be drawn as zero or negative values.
                dig_.SetCAxisStep(Uniform(-5, 20));
                dig_.SetTAxisStep(Uniform(-5, 500));
                break;
        }
    }

    void ChangeSwitches() {
        action_ = "switches";
        // Each case flips one boolean switch, or sets the grid type from a drawn integer.
        switch (Uniform(0, 5)) {
            case 0:
                dig_.SetMarkMode(!dig_.MarkMode());
                break;
            case 1:
                dig_.SetMouseGrid(!dig_.MouseGrid());
                break;
            case 2:
                dig_.SetAllowZoom(!dig_.AllowZoom());
                break;
            case 3:
                dig_.SetLegend(!dig_.Legend());
                break;
            case 4:
                dig_.SetGridType(static_cast<pd2c::TGridType>(Uniform(0, 1)));
                break;
            default:
                dig_.SetBorder(!dig_.Border());
                break;
        }
    }

    pd2c::TPD2cDig dig_;
    int steps_ = 0;
    // Set only by Repaint and Resize within the current step; Broken reads it to decide on the
    // pixel scan.
    bool painted_ = false;
    // The zoom flag and the full view as they were before the current action, for Broken's zoom
    // checks.
    bool zoomedBefore_ = false;
    TRanges fullBefore_;
    std::string action_;
};

}  // namespace pd2c_soak
