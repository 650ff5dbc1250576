// The isotherms a ternary control computes and draws: the same chains as the design's plain
// loop, lying where the temperature field meets their levels, computed once and drawn from the
// cache after; a computation that the host advances row by row, that a paint in the middle
// draws as far as it has grown, and that a changed setting starts over.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "pd3c/Pd3cIsothermJob.h"
#include "pd3c/Pd3cLayers.h"
#include "platform/Rounding.h"
#include "platform/Screen.h"
#include "support/TernaryReference.h"
#include "support/TernarySample.h"

namespace {

using pd3c::TIsothermChain;
using pd3c::TIsothermPoint;
using pd3c_test::AltitudePerCall;

struct SampleControl {
    pd3c::TPD3cDig dig;
    int steps = 0;

    explicit SampleControl(float methodStep, int width = 700, int height = 560) {
        pd3c_test::LoadTernarySample(dig);
        dig.SetSize(width, height);
        dig.SetDrawIsotherms(true);
        dig.Isotherms().SetMethodStep(methodStep);
        dig.OnIsothermCalcStep = [this](platform::Control&) { ++steps; };
    }
};

// The computation as a plain loop on one thread, every temperature from scratch: row by row,
// point by point, each level in ascending order.
std::vector<TIsothermChain> ReferenceChains(pd3c::TPD3cDig& dig) {
    const platform::TBitmap picture = pd3c_test::ScannedPicture(dig);
    const pd3c::TIsotherm& settings = dig.Isotherms();
    const pd3c::TIsothermLevels levels = pd3c::IsothermLevels(dig.AreaList(), dig.TUnits());
    std::vector<TIsothermChain> chains(static_cast<std::size_t>(levels.Count) + 1);
    const long double step = settings.MethodStep();
    const int g = platform::RoundEven(100 / static_cast<double>(step));
    for (int i = 1; i <= g - 1; ++i) {
        const double b = static_cast<double>(100 - i * step);
        for (int s = 1; s <= i - 1; ++s) {
            const double a = static_cast<double>(100 - b - s * step);
            platform::TPoint p = dig.Mapping().FullPixel(a, b);
            while (picture.Canvas().Pixel(p.X, p.Y) == platform::clBlack) {
                ++p.X;
            }
            const int k = dig.AreaAtPixel(p.X, p.Y, picture.Canvas().Pixel(p.X, p.Y));
            if (k < 0) {
                continue;
            }
            const pd3c::TTernaryArea& area = dig.AreaList()[static_cast<std::size_t>(k)];
            double t = 0;
            if (dig.TCalcMethod() == pd3c::tcAltitude) {
                t = AltitudePerCall(area, a, b);
            } else {
                const std::optional<double> fit = pd3c_test::FitPerCall(area, a, b);
                if (!fit) {
                    continue;
                }
                t = *fit;
            }
            const std::int32_t degrees = pd3c::DisplayDegrees(platform::RoundEven(t), dig.TUnits());
            for (int j = 0; j <= levels.Count; ++j) {
                const int level = j < levels.Count ? levels.Low + 50 * j : dig.HotIsotherm();
                if (level - settings.Error() <= degrees && degrees <= level + settings.Error()) {
                    chains[static_cast<std::size_t>(j)].Points.push_back(
                        {static_cast<float>(a), static_cast<float>(b)});
                }
            }
        }
    }
    for (TIsothermChain& chain : chains) {
        pd3c::CleanChain(chain, {settings.Smoothed() ? settings.SmoothedTimes() : 0,
                                 settings.Simplified() ? settings.SimplifiedTimes() : 0});
    }
    return chains;
}

TEST(IsothermComputation, GivesTheChainsOfThePlainSingleThreadLoop) {
    struct Case {
        pd3c::TTCalcMethod method;
        float step;
        pd::TTUnits units;
        bool simplified;
    };
    const Case cases[] = {
        {pd3c::tcAltitude, 0.5f, pd::tuC, false},
        {pd3c::tcPolynomial, 0.25f, pd::tuK, true},
    };
    for (const Case& c : cases) {
        SampleControl sample(c.step);
        sample.dig.SetTCalcMethod(c.method);
        sample.dig.SetTUnits(c.units);
        sample.dig.Isotherms().SetSimplified(c.simplified);
        sample.dig.SetHotIsotherm(c.units == pd::tuK ? 1900 : 1620);
        sample.dig.FinishIsotherms();
        ASSERT_TRUE(sample.dig.Isotherms().Calculated());
        const std::vector<TIsothermChain> reference = ReferenceChains(sample.dig);
        const std::span<const TIsothermChain> chains = sample.dig.IsothermPoints();
        ASSERT_EQ(chains.size(), reference.size()) << "method " << int{c.method};
        std::size_t points = 0;
        for (std::size_t j = 0; j < chains.size(); ++j) {
            EXPECT_EQ(chains[j], reference[j]) << "method " << int{c.method} << ", level " << j;
            points += chains[j].Points.size();
        }
        EXPECT_GT(points, 100U);
        EXPECT_FALSE(chains.back().Points.empty()) << "the hot isotherm";
    }
}

// The job alone, on no helper thread and on three: its grid makes the chains of the plain loop
// either way.
TEST(IsothermComputation, AJobGivesTheSameChainsOnAnyNumberOfHelpers) {
    SampleControl sample(0.5f);
    sample.dig.SetDrawIsotherms(false);
    sample.dig.Update();
    const pd3c::TIsotherm& iso = sample.dig.Isotherms();
    pd3c::TAreaTemperatures temperatures;
    temperatures.Update(std::span<const pd3c::TTernaryArea>(sample.dig.AreaList()));
    const pd3c::TIsothermJobSettings settings{
        pd3c::IsothermLevels(sample.dig.AreaList(), sample.dig.TUnits()),
        sample.dig.HotIsotherm(),
        iso.Error(),
        iso.MethodStep(),
        false,
        {pd::MakeAreaColorKey(sample.dig.Areas(), iso.Color(), sample.dig.HotIsothermColor()),
         pd3c::tcAltitude, pd::tuC}};
    const std::vector<TIsothermChain> reference = ReferenceChains(sample.dig);
    for (const unsigned helpers : {0U, 3U}) {
        pd3c::TIsothermJob job(pd3c_test::ScannedPicture(sample.dig), sample.dig.Screen(),
                               sample.dig.Mapping(), settings, temperatures, 0, helpers);
        ASSERT_EQ(job.Rows(), 199);
        while (!job.Done()) {
            job.Step();
        }
        const std::vector<TIsothermChain> chains =
            pd3c::MakeChains(job.Grid(), settings.Levels, settings.HotIsotherm,
                             {false, iso.Error(), {iso.SmoothedTimes(), 0}});
        ASSERT_EQ(chains.size(), reference.size());
        for (std::size_t j = 0; j < reference.size(); ++j) {
            EXPECT_EQ(chains[j], reference[j]) << helpers << " helpers, level " << j;
        }
    }
}

// Whether (a, b) lies in the sample's field k, or within `margin` of it.
bool InsideField(int k, double a, double b, double margin) {
    const auto& corners = pd3c_test::SampleFieldCorners[static_cast<std::size_t>(k)];
    bool inside = false;
    double nearest = 1e9;
    for (std::size_t i = 0, j = 3; i < 4; j = i++) {
        const auto& p = pd3c_test::SampleInvariantPoints[corners[i]];
        const auto& q = pd3c_test::SampleInvariantPoints[corners[j]];
        if ((p.B > b) != (q.B > b) && a < (q.A - p.A) * (b - p.B) / (q.B - p.B) + p.A) {
            inside = !inside;
        }
        const double ea = q.A - p.A;
        const double eb = q.B - p.B;
        const double t =
            std::clamp(((a - p.A) * ea + (b - p.B) * eb) / (ea * ea + eb * eb), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(a - p.A - t * ea, b - p.B - t * eb));
    }
    return inside || nearest <= margin;
}

TEST(IsothermComputation, ChainsLieWhereTheTemperatureFieldMeetsTheirLevels) {
    SampleControl sample(0.25f, 900, 700);
    // Unsmoothed, every point of a chain is a grid point the scan found.
    sample.dig.Isotherms().SetSmoothed(false);
    sample.dig.FinishIsotherms();
    const pd3c::TIsotherm& settings = sample.dig.Isotherms();
    // B's corner lies at exactly 2050 degrees, which makes that a level too; it is met in the
    // corner only. Every level from 1400 to 2000 runs across the triangle.
    ASSERT_EQ(settings.LowLevel(), 1400);
    ASSERT_EQ(settings.HighLevel(), 2050);
    const std::span<const TIsothermChain> chains = sample.dig.IsothermPoints();
    for (int j = 0; j < settings.LevelCount(); ++j) {
        const int level = settings.LowLevel() + 50 * j;
        const TIsothermChain& chain = chains[static_cast<std::size_t>(j)];
        if (level <= 2000) {
            EXPECT_GE(chain.Points.size(), 5U) << level;
        }
        for (const TIsothermPoint& p : chain.Points) {
            // The field is read straight from the altitude method, in whichever field holds the
            // point; within a pixel of a boundary either field may be the one the picture shows.
            bool near = false;
            for (int k = 0; k < 3 && !near; ++k) {
                const pd3c::TTernaryArea& area = sample.dig.AreaList()[static_cast<std::size_t>(k)];
                if (InsideField(k, p.A, p.B, 0.75)) {
                    const int t = platform::RoundEven(AltitudePerCall(area, p.A, p.B));
                    near = std::abs(t - level) <= settings.Error();
                }
            }
            EXPECT_TRUE(near) << "level " << level << " at " << p.A << ", " << p.B;
        }
    }
}

TEST(IsothermComputation, RunsOncePerStaleCacheWithAStepPerRowUnderTheHourglass) {
    SampleControl sample(1.0f);
    std::vector<platform::TCursor> cursors;
    sample.dig.OnIsothermCalcStep = [&](platform::Control&) {
        ++sample.steps;
        cursors.push_back(platform::ScreenCursor());
    };
    sample.dig.FinishIsotherms();
    EXPECT_EQ(sample.steps, 99);
    EXPECT_EQ(cursors.front(), platform::crHourGlass);
    EXPECT_EQ(cursors.back(), platform::crHourGlass);
    EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
    EXPECT_FALSE(sample.dig.IsothermJobPending());

    // Repaints, resizes and drawing settings draw the cache.
    sample.dig.Repaint();
    sample.dig.SetSize(500, 400);
    sample.dig.Isotherms().SetGraphType(pd3c::itPolyline);
    sample.dig.Isotherms().SetStep(50);
    sample.dig.Update();
    EXPECT_EQ(sample.steps, 99);
    EXPECT_FALSE(sample.dig.IsothermJobPending());

    // How the dots are made of the grid makes them again from the kept grid temperatures.
    sample.dig.Isotherms().SetError(5);
    sample.dig.SetHotIsotherm(1700);
    sample.dig.FinishIsotherms();
    EXPECT_EQ(sample.steps, 99);
    EXPECT_FALSE(sample.dig.IsothermJobPending());
    EXPECT_TRUE(sample.dig.Isotherms().Calculated());

    // The grid's own setting computes anew.
    sample.dig.Isotherms().SetMethodStep(2.0f);
    sample.dig.FinishIsotherms();
    EXPECT_EQ(sample.steps, 99 + 49);
}

// A paint only starts the computation; the host's calls advance it a row each.
TEST(IsothermComputation, APaintStartsTheComputationAndEachAdvanceDoesOneRow) {
    SampleControl sample(1.0f);
    sample.dig.Update();
    EXPECT_TRUE(sample.dig.Painted());
    EXPECT_TRUE(sample.dig.IsothermJobPending());
    EXPECT_TRUE(sample.dig.Isotherms().Calculated());
    EXPECT_EQ(sample.steps, 1);
    EXPECT_EQ(sample.dig.IsothermCalcRow(), 1);
    EXPECT_EQ(sample.dig.IsothermCalcRows(), 99);
    for (int row = 1; row < 99; ++row) {
        sample.dig.AdvanceIsotherms();
        ASSERT_EQ(sample.dig.IsothermCalcRow(), row + 1);
        ASSERT_EQ(sample.steps, row + 1);
        ASSERT_FALSE(sample.dig.PaintPending()) << "rows mark nothing for painting";
    }
    sample.dig.AdvanceIsotherms();
    EXPECT_FALSE(sample.dig.IsothermJobPending());
    EXPECT_EQ(sample.steps, 99);
    EXPECT_EQ(sample.dig.IsothermCalcRows(), 0);
    EXPECT_TRUE(sample.dig.PaintPending()) << "the finished isotherms want showing";
    sample.dig.AdvanceIsotherms();
    EXPECT_EQ(sample.steps, 99);
}

TEST(IsothermComputation, APaintInTheMiddleDrawsWhatHasGrownAndStartsNoSecondComputation) {
    SampleControl sample(1.0f);
    SampleControl undisturbed(1.0f);
    undisturbed.dig.FinishIsotherms();

    sample.dig.Update();
    while (sample.steps < 60) {
        sample.dig.AdvanceIsotherms();
    }
    std::size_t grown = 0;
    for (const TIsothermChain& chain : sample.dig.IsothermPoints()) {
        grown += chain.Points.size();
    }
    EXPECT_GT(grown, 0U);
    const platform::TBitmap before = sample.dig.Screen();
    // A resize, as a window manager might send it, paints at once.
    sample.dig.SetSize(640, 520);
    sample.dig.Update();
    EXPECT_TRUE(sample.dig.Painted());
    EXPECT_EQ(sample.steps, 60) << "the paint started no computation";
    EXPECT_EQ(sample.dig.IsothermCalcRow(), 60);

    sample.dig.FinishIsotherms();
    EXPECT_EQ(sample.steps, 99);
    EXPECT_EQ(sample.dig.Width(), 640);
    const std::span<const TIsothermChain> chains = sample.dig.IsothermPoints();
    ASSERT_EQ(chains.size(), undisturbed.dig.IsothermPoints().size());
    for (std::size_t j = 0; j < chains.size(); ++j) {
        EXPECT_EQ(chains[j], undisturbed.dig.IsothermPoints()[j]) << j;
    }
}

// Between two rows the data or a setting changes: the running computation is given up, the next
// paint starts one over, and its chains and picture are those of a control that had the change
// before it computed anything. A setting of how the isotherms are made of the grid or drawn
// leaves the computation running, and its end makes them with the setting as it stands then.
TEST(IsothermComputation, AChangeBetweenRowsGivesTheResultOfAFreshComputation) {
    struct Case {
        const char* name;
        std::function<void(pd3c::TPD3cDig&)> change;
        bool restarts;
    };
    const Case cases[] = {
        {"error", [](pd3c::TPD3cDig& d) { d.Isotherms().SetError(6); }, false},
        {"method step", [](pd3c::TPD3cDig& d) { d.Isotherms().SetMethodStep(2.0f); }, true},
        {"temperature unit", [](pd3c::TPD3cDig& d) { d.SetTUnits(pd::tuK); }, true},
        {"composition unit", [](pd3c::TPD3cDig& d) { d.SetCUnits(pd::cuMassPercents); }, true},
        {"order", [](pd3c::TPD3cDig& d) { d.SetDataOrientation(pd3c::doCAB); }, true},
        {"hot isotherm", [](pd3c::TPD3cDig& d) { d.SetHotIsotherm(1700); }, false},
        {"lines", [](pd3c::TPD3cDig& d) { d.Isotherms().SetGraphType(pd3c::itSpline); }, false},
        {"calculation method", [](pd3c::TPD3cDig& d) { d.SetTCalcMethod(pd3c::tcPolynomial); },
         true},
        {"area data",
         [](pd3c::TPD3cDig& d) {
             d.AreaList()[0].TPoints[0].T += 40;
             d.Isotherms().SetCalculated(false);
             d.Invalidate();
         },
         true},
        {"isotherm step", [](pd3c::TPD3cDig& d) { d.Isotherms().SetStep(50); }, false},
        {"colour", [](pd3c::TPD3cDig& d) { d.Isotherms().SetColor(platform::clRed); }, false},
    };
    for (const Case& c : cases) {
        SampleControl fresh(1.0f);
        c.change(fresh.dig);
        fresh.dig.FinishIsotherms();

        SampleControl changed(1.0f);
        changed.dig.Update();
        for (int row = 1; row < 40; ++row) {
            changed.dig.AdvanceIsotherms();
        }
        c.change(changed.dig);
        EXPECT_EQ(changed.dig.IsothermCalcRows(), c.restarts ? 0 : 99) << c.name;
        changed.dig.AdvanceIsotherms();
        EXPECT_EQ(changed.dig.IsothermJobPending(), !c.restarts) << c.name;
        changed.dig.FinishIsotherms();
        EXPECT_EQ(changed.steps, c.restarts ? 40 + fresh.steps : 99) << c.name;

        EXPECT_TRUE(changed.dig.Isotherms().Calculated()) << c.name;
        EXPECT_FALSE(changed.dig.IsothermJobPending()) << c.name;
        const std::span<const TIsothermChain> chains = changed.dig.IsothermPoints();
        ASSERT_EQ(chains.size(), fresh.dig.IsothermPoints().size()) << c.name;
        for (std::size_t j = 0; j < chains.size(); ++j) {
            EXPECT_EQ(chains[j], fresh.dig.IsothermPoints()[j]) << c.name << ", level " << j;
        }
        EXPECT_TRUE(std::equal(changed.dig.Screen().Bits(), changed.dig.Screen().Bits() + 700 * 560,
                               fresh.dig.Screen().Bits()))
            << c.name;
    }
}

TEST(IsothermComputation, TellsItsRowAndRowCountAtEveryStepAndNoneOnceItEnds) {
    struct Step {
        int Row;
        int Rows;
    };
    const auto run = [](SampleControl& sample, const std::function<void()>& atStep) {
        std::vector<Step> seen;
        sample.dig.OnIsothermCalcStep = [&](platform::Control&) {
            seen.push_back({sample.dig.IsothermCalcRow(), sample.dig.IsothermCalcRows()});
            atStep();
        };
        sample.dig.Update();
        while (sample.dig.IsothermJobPending()) {
            sample.dig.AdvanceIsotherms();
        }
        return seen;
    };

    SampleControl finished(1.0f);
    EXPECT_EQ(finished.dig.IsothermCalcRows(), 0);
    const std::vector<Step> all = run(finished, [] {});
    ASSERT_EQ(all.size(), 99U);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].Row, static_cast<int>(i) + 1);
        EXPECT_EQ(all[i].Rows, 99);
    }
    EXPECT_EQ(finished.dig.IsothermCalcRow(), 0);
    EXPECT_EQ(finished.dig.IsothermCalcRows(), 0);

    // Given up half way, as when a setting changes in the middle: nothing runs any more.
    SampleControl aborted(1.0f);
    const std::vector<Step> part = run(aborted, [&] {
        if (aborted.dig.IsothermCalcRow() == 30) {
            aborted.dig.Isotherms().SetMethodStep(0.5f);
        }
    });
    EXPECT_EQ(part.size(), 30U);
    EXPECT_FALSE(aborted.dig.Isotherms().Calculated());
    EXPECT_EQ(aborted.dig.IsothermCalcRow(), 0);
    EXPECT_EQ(aborted.dig.IsothermCalcRows(), 0);
    EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
}

// The control can go at any point of a computation; its helper threads go with it.
TEST(IsothermComputation, AControlDestroyedInTheMiddleTakesItsComputationWithIt) {
    for (const int rows : {0, 1, 50}) {
        auto sample = std::make_unique<SampleControl>(0.5f);
        sample->dig.Update();
        for (int row = 0; row < rows; ++row) {
            sample->dig.AdvanceIsotherms();
        }
        ASSERT_TRUE(sample->dig.IsothermJobPending());
        sample.reset();
        EXPECT_EQ(platform::ScreenCursor(), platform::crDefault) << rows;
    }
}

TEST(IsothermComputation, AnAreaWithoutPointsLiesAtZeroDegreesOnAHotIsothermOfZero) {
    SampleControl sample(2.0f);
    sample.dig.AreaList()[2].TPointCount = 0;
    sample.dig.Isotherms().SetSmoothed(false);
    sample.dig.FinishIsotherms();
    const TIsothermChain& hot = sample.dig.IsothermPoints().back();
    ASSERT_GT(hot.Points.size(), 20U);
    for (const TIsothermPoint& p : hot.Points) {
        EXPECT_TRUE(InsideField(2, p.A, p.B, 0.5)) << p.A << ", " << p.B;
    }
}

TEST(IsothermComputation, NothingIsComputedWithoutAreasOrWithTheThermodynamicMethod) {
    SampleControl none(2.0f);
    none.dig.SetAreas(0);
    none.dig.FinishIsotherms();
    EXPECT_EQ(none.steps, 0);
    EXPECT_FALSE(none.dig.Isotherms().Calculated());

    SampleControl thermodynamic(2.0f);
    thermodynamic.dig.SetTCalcMethod(pd3c::tcThermodynamic);
    thermodynamic.dig.FinishIsotherms();
    EXPECT_EQ(thermodynamic.steps, 49);
    for (const TIsothermChain& chain : thermodynamic.dig.IsothermPoints()) {
        EXPECT_TRUE(chain.Points.empty());
    }
}

}  // namespace

namespace {

TEST(IsothermComputation, ANanStepLeavesTheGridAsItWas) {
    pd3c::TIsotherm settings;
    settings.SetMethodStep(0.5f);
    settings.SetCalculated(true);
    settings.SetMethodStep(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(settings.MethodStep(), 0.5f);
    EXPECT_TRUE(settings.Calculated());
}

}  // namespace
