#pragma once

// A seeded, reproducible soak of the ternary control with the sample loaded: random pointer
// events (inside, outside, on the triangle's corners, every button and shift state, coordinates
// up to the integer limits), drags, zooms in and out, marks, resizes between 0 x 0 and full HD,
// unit and order changes, isotherm settings and repaints, with the control's invariants checked
// after every step. Isotherm computations advance a row at a time, as a host's event loop runs
// them, and now and then are finished headless. The tests run it under the sanitizers;
// bench/soak_pd3c runs it long. Messages go through platform::ShowMessage; the caller installs a
// handler that takes them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "pd3c/Pd3cdig.h"
#include "platform/Messages.h"
#include "support/SoakRandom.h"
#include "support/TernarySample.h"

namespace pd3c_soak {

class TTernarySoak : private pd_soak::TSoakRandom {
  public:
    explicit TTernarySoak(std::uint32_t seed) : TSoakRandom(seed) {
        pd3c_test::LoadTernarySample(dig_);
        dig_.SetSize(640, 480);
        dig_.Update();
    }

    pd3c::TPD3cDig& Control() { return dig_; }
    int Steps() const { return steps_; }
    // The last action, to tell what a failing step did.
    const std::string& LastAction() const { return action_; }

    // One random action.
    void Step() {
        ++steps_;
        painted_ = false;
        const int pick = Uniform(0, 99);
        if (pick < 45) {
            Move();
        } else if (pick < 55) {
            Button();
        } else if (pick < 64) {
            Drag();
        } else if (pick < 70) {
            Repaint();
        } else if (pick < 72) {
            Resize();
        } else if (pick < 77) {
            Zoom();
        } else if (pick < 82) {
            ChangeUnits();
        } else if (pick < 87) {
            ChangeIsotherms();
        } else {
            ChangeSwitches();
        }
        if (dig_.IsothermJobPending()) {
            dig_.AdvanceIsotherms();
        }
    }

    // What is wrong with the control's state now; empty when every invariant holds. The
    // readouts are checked after every step; the rest after the steps that paint.
    std::string Broken() const {
        std::ostringstream out;
        const auto check = [&](bool ok, const std::string& what) {
            if (!ok) {
                out << what << "; ";
            }
        };
        const double scale = dig_.CScale();
        check(scale == 1 || scale == 100, "composition scale neither 1 nor 100");
        const auto composition = [&](const char* name, double a, double b, double c, double full) {
            std::ostringstream text;
            text << name << " " << a << " / " << b << " / " << c;
            const double slack = 1e-9 * full;
            const bool finite = std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
            check(finite, text.str() + " not finite");
            check(!finite || (a >= -slack && b >= -slack && c >= -slack && a <= full + slack &&
                              b <= full + slack && c <= full + slack),
                  text.str() + " outside the triangle");
            check(!finite || std::fabs(a + b + c - full) <= slack,
                  text.str() + " not summing to the scale");
        };
        const pd::TFullDataPoint& point = dig_.CurrentPoint();
        if (dig_.CursorOnArea()) {
            composition("current point", point.A, point.B, point.C, scale);
        } else {
            check(point.A == 0 && point.B == 0 && point.C == 0 && point.T == 0,
                  "readout not cleared outside the triangle");
        }
        // A temperature is a number or the designed "no temperature".
        check(!std::isinf(point.T), "current temperature infinite");
        const pd::TFullDataPoint& mark = dig_.MarkedPoint();
        if (dig_.MarkMode() && mark.Visible) {
            composition("mark", mark.A, mark.B, mark.C, scale);
            check(!std::isinf(mark.T), "mark's temperature infinite");
        }
        check(dig_.HotArea() >= -1 && dig_.HotArea() < dig_.Areas(), "hot area out of range");
        check(!(dig_.Zoom() && dig_.BandActive()), "a selection while zoomed in");
        if (!painted_) {
            return out.str();
        }
        if (dig_.Zoom()) {
            const pd3c::TZoomCorners window{dig_.ZoomCornerA(), dig_.ZoomCornerB(),
                                            dig_.ZoomCornerC()};
            // In percent, whatever the shown scale.
            for (const pd3c::TComposition& corner : {window.A, window.B, window.C}) {
                composition("zoom corner", corner.A, corner.B, corner.C, 100);
            }
            check(window.Amax() > window.AminAtApex() && window.Bmax() > window.Bmin() &&
                      window.Cmax() > window.Cmin(),
                  "zoom window empty");
        }
        const platform::TBitmap& screen = dig_.Screen();
        check(screen.Width() == std::max(dig_.Width(), 0) &&
                  screen.Height() == std::max(dig_.Height(), 0),
              "screen not the control's size");
        return out.str();
    }

  private:
    int X() {
        const pd3c::TTriangleRect& t = dig_.Mapping().Tri;
        return Coordinate(dig_.Width(), t.Left, t.Right());
    }
    int Y() {
        const pd3c::TTriangleRect& t = dig_.Mapping().Tri;
        return Coordinate(dig_.Height(), t.Top, t.Bottom());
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

    // Mostly along one row, as a zooming drag goes, sometimes anywhere.
    void Drag() {
        const int x1 = X();
        const int y1 = Y();
        const int x2 = X();
        const int y2 = Uniform(0, 2) == 0 ? Y() : y1;
        action_ = "drag " + std::to_string(x1) + ", " + std::to_string(y1) + " to " +
                  std::to_string(x2) + ", " + std::to_string(y2);
        dig_.MouseDown(platform::mbLeft, platform::ssLeft, x1, y1);
        dig_.MouseMove(platform::ssLeft, (x1 / 2) + (x2 / 2), (y1 / 2) + (y2 / 2));
        // Now and then the layout changes under the held button.
        if (Uniform(0, 9) == 0) {
            action_ += " with the legend switched";
            dig_.SetLegend(!dig_.Legend());
            dig_.Update();
        }
        dig_.MouseMove(platform::ssLeft, x2, y2);
        dig_.MouseUp(platform::mbLeft, {}, x2, y2);
    }

    void Repaint() {
        action_ = "repaint";
        dig_.Update();
        if (dig_.IsothermJobPending() && Uniform(0, 9) == 0) {
            action_ = "repaint, isotherms finished";
            dig_.FinishIsotherms();
        }
        painted_ = true;
    }

    void Resize() {
        int width = 0;
        int height = 0;
        // A paint costs by the pixel; full HD now and then, so that the soak stays quick.
        switch (Uniform(0, 9)) {
            case 0:
                break;  // 0 x 0
            case 1:
                width = Uniform(1, 3);
                height = Uniform(1, 3);
                break;
            case 2:
            case 3:
                width = Uniform(100, 400);
                height = Uniform(100, 400);
                break;
            case 4:
                width = 1920;
                height = 1080;
                break;
            default:
                width = Uniform(400, 700);
                height = Uniform(300, 500);
                break;
        }
        action_ = "resize to " + std::to_string(width) + " x " + std::to_string(height);
        dig_.SetSize(width, height);
        dig_.Update();
        painted_ = true;
    }

    void Zoom() {
        switch (Uniform(0, 2)) {
            case 0: {
                // Any window of whole tens; ZoomTo refuses those no drag gives.
                const auto tens = [&] { return 10.0 * Uniform(-1, 10); };
                const double a = tens();
                const double b = tens();
                const double c = tens();
                action_ = "zoom to minima " + std::to_string(a) + ", " + std::to_string(b) + ", " +
                          std::to_string(c);
                dig_.ZoomTo({{100 - b - c, b, c}, {a, 100 - a - c, c}, {a, b, 100 - a - b}});
                break;
            }
            case 1:
                action_ = "zoom out";
                dig_.ZoomOut();
                break;
            default:
                action_ = "escape";
                dig_.KeyDown(platform::vkEscape, {});
                break;
        }
        dig_.Update();
        painted_ = true;
    }

    void ChangeUnits() {
        switch (Uniform(0, 2)) {
            case 0:
                action_ = "composition unit";
                dig_.SetCUnits(static_cast<pd::TCUnits>(Uniform(0, 4)));
                break;
            case 1:
                action_ = "temperature unit";
                dig_.SetTUnits(static_cast<pd::TTUnits>(Uniform(0, 3)));
                break;
            default:
                action_ = "component order";
                dig_.SetDataOrientation(static_cast<pd3c::TDataOrientation>(Uniform(0, 6)));
                break;
        }
    }

    void ChangeIsotherms() {
        pd3c::TIsotherm& isotherms = dig_.Isotherms();
        switch (Uniform(0, 6)) {
            case 0:
                action_ = "isotherms shown";
                dig_.SetDrawIsotherms(!dig_.DrawIsotherms());
                break;
            case 1:
                action_ = "isotherm grid step";
                isotherms.SetMethodStep(static_cast<float>(UniformReal(1.5, 4)));
                break;
            case 2:
                action_ = "isotherm type";
                isotherms.SetGraphType(static_cast<pd3c::TIsothermType>(Uniform(0, 3)));
                break;
            case 3:
                action_ = "isotherm method";
                isotherms.SetMethod(static_cast<pd3c::TIsothermMethod>(Uniform(0, 2)));
                break;
            case 4:
                action_ = "isotherm levels";
                isotherms.SetStep(Uniform(-100, 400));
                dig_.SetHotIsotherm(Uniform(-3000, 3000));
                break;
            case 5:
                action_ = "isotherm cleaning";
                isotherms.SetSmoothed(Coin());
                isotherms.SetSimplified(Coin());
                isotherms.SetError(static_cast<std::uint8_t>(Uniform(0, 12)));
                break;
            default:
                action_ = "temperature method";
                dig_.SetTCalcMethod(static_cast<pd3c::TTCalcMethod>(Uniform(0, 5)));
                break;
        }
    }

    void ChangeSwitches() {
        action_ = "switches";
        switch (Uniform(0, 7)) {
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
                dig_.SetCoPhasesTable(!dig_.CoPhasesTable());
                break;
            case 5:
                dig_.SetValuesTable(!dig_.ValuesTable());
                break;
            case 6:
                dig_.SetGridType(static_cast<pd3c::TGridType>(Uniform(0, 3)));
                break;
            default:
                dig_.SetGridSteps(static_cast<std::uint8_t>(Uniform(0, 12)));
                break;
        }
    }

    pd3c::TPD3cDig dig_;
    int steps_ = 0;
    bool painted_ = false;
    std::string action_;
};

}  // namespace pd3c_soak
