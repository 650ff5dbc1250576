// A mark taken with the pointer and then carried through changes of unit and component order,
// on both controls: it reads in the units shown, and where the change leaves the diagram's
// points where they were, its cross and its readout stay as they were.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Readout.h"
#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Bitmap.h"
#include "support/TernaryControlFixture.h"

namespace {

struct TPixel {
    int X = 0;
    int Y = 0;
    bool operator==(const TPixel&) const = default;
};

// The pixels the mark's cross covers: where the picture differs from the same picture without
// the mark. The tables, which show the mark's values, are off.
template <class Dig>
std::vector<TPixel> CrossPixels(Dig& dig) {
    dig.Repaint();
    const platform::TBitmap with = dig.Screen();
    dig.MarkedPoint().Visible = false;
    dig.Repaint();
    const platform::TBitmap without = dig.Screen();
    dig.MarkedPoint().Visible = true;
    dig.Repaint();
    std::vector<TPixel> pixels;
    for (int y = 0; y < with.Height(); ++y) {
        for (int x = 0; x < with.Width(); ++x) {
            if (with.ScanLine(y)[x] != without.ScanLine(y)[x]) {
                pixels.push_back({x, y});
            }
        }
    }
    return pixels;
}

template <class Dig>
void RightClick(Dig& dig, int x, int y) {
    dig.MouseMove({}, x, y);
    dig.MouseDown(platform::mbRight, platform::ssRight, x, y);
    dig.MouseUp(platform::mbRight, {}, x, y);
    // Away from the diagram, so that the readout is the mark's and no guide line is drawn.
    dig.MouseMove({}, 1, 1);
}

// A change and what the mark reads after it, worked out from what it read before.
template <class Dig>
struct TMarkChange {
    const char* Name;
    std::function<void(Dig&)> Change;
    std::function<pd::TFullDataPoint(const pd::TFullDataPoint&)> Expected;
    // The change leaves the mark on the same point of the picture, and its readout as it was
    // when the change comes back to the units it started from.
    bool CrossStays;
    bool ReadoutStays;
};

template <class Dig>
void CheckMarkThroughChanges(Dig& dig, const TMarkChange<Dig>& row) {
    SCOPED_TRACE(row.Name);
    ASSERT_TRUE(dig.MarkedPoint().Visible);
    const pd::TFullDataPoint before = dig.MarkedPoint();
    const std::vector<TPixel> cross = CrossPixels(dig);
    ASSERT_FALSE(cross.empty());
    const std::string readout = app::ReadoutText(dig);

    row.Change(dig);
    ASSERT_TRUE(dig.MarkedPoint().Visible);
    const pd::TFullDataPoint want = row.Expected(before);
    const pd::TFullDataPoint& got = dig.MarkedPoint();
    EXPECT_DOUBLE_EQ(got.A, want.A);
    EXPECT_DOUBLE_EQ(got.B, want.B);
    EXPECT_DOUBLE_EQ(got.C, want.C);
    EXPECT_DOUBLE_EQ(got.T, want.T);
    if (row.CrossStays) {
        EXPECT_EQ(CrossPixels(dig), cross);
    }
    if (row.ReadoutStays) {
        EXPECT_EQ(app::ReadoutText(dig), readout);
    }
}

pd::TFullDataPoint Scaled(pd::TFullDataPoint p, double composition, double tOffset = 0) {
    p.A *= composition;
    p.B *= composition;
    p.C *= composition;
    p.T += tOffset;
    return p;
}

pd::TFullDataPoint Same(const pd::TFullDataPoint& p) {
    return p;
}

// The changes both controls take alike: a percent unit and the fraction of its basis, Kelvin.
template <class Dig>
std::vector<TMarkChange<Dig>> CommonChanges(pd::TCUnits percent, pd::TCUnits fraction) {
    return {
        {"percent to fraction", [fraction](Dig& dig) { dig.SetCUnits(fraction); },
         [](const pd::TFullDataPoint& p) { return Scaled(p, 0.01); }, true, false},
        {"to fraction and back",
         [percent, fraction](Dig& dig) {
             dig.SetCUnits(fraction);
             dig.SetCUnits(percent);
         },
         Same, true, true},
        {"Celsius to Kelvin", [](Dig& dig) { dig.SetTUnits(pd::tuK); },
         [](const pd::TFullDataPoint& p) { return Scaled(p, 1, 273.15); }, true, false},
    };
}

TEST(MarkThroughUnitChanges, TheBinaryMarkReadsInTheShownUnitsAndKeepsItsCross) {
    using Dig = pd2c::TPD2cDig;
    std::vector<TMarkChange<Dig>> rows = CommonChanges<Dig>(pd::cuMassPercents, pd::cuMassParts);
    rows.insert(rows.end(), {
                                {"components reversed",
                                 [](Dig& dig) { dig.SetDataOrientation(pd2c::doInversed); },
                                 [](pd::TFullDataPoint p) {
                                     p.A = 100 - p.A;
                                     return p;
                                 },
                                 false, false},
                            });
    for (const TMarkChange<Dig>& row : rows) {
        Dig dig;
        app::SetUpBuiltinDiagram(dig);
        dig.SetMarkMode(true);
        dig.SetValuesTable(false);
        dig.SetCoPhasesTable(false);
        dig.SetSize(840, 700);
        dig.Update();
        RightClick(dig, dig.Mapping().X(37), dig.Mapping().Y(1712));
        CheckMarkThroughChanges(dig, row);
    }
}

TEST(MarkThroughUnitChanges, TheTernaryMarkReadsInTheShownUnitsAndKeepsItsCross) {
    using Dig = pd3c::TPD3cDig;
    std::vector<TMarkChange<Dig>> rows = CommonChanges<Dig>(pd::cuMolPercents, pd::cuMolParts);
    rows.insert(rows.end(),
                {
                    {"Fahrenheit and back",
                     [](Dig& dig) {
                         dig.SetTUnits(pd::tuF);
                         dig.SetTUnits(pd::tuC);
                     },
                     Same, true, true},
                    {"B and A swapped", [](Dig& dig) { dig.SetDataOrientation(pd3c::doBAC); },
                     [](pd::TFullDataPoint p) {
                         std::swap(p.A, p.B);
                         return p;
                     },
                     false, false},
                    {"another order and back, in fractions",
                     [](Dig& dig) {
                         dig.SetCUnits(pd::cuMolParts);
                         dig.SetDataOrientation(pd3c::doCAB);
                         dig.SetDataOrientation(pd3c::doDirect);
                         dig.SetCUnits(pd::cuMolPercents);
                     },
                     Same, true, true},
                });
    for (const TMarkChange<Dig>& row : rows) {
        Dig dig;
        dig.SetValuesTable(false);
        dig.SetCoPhasesTable(false);
        dig.SetMarkMode(true);
        pd3c_test::PaintSample(dig, 600, 500);
        const platform::TPoint at = pd3c_test::PixelOf(dig, 23, 31);
        RightClick(dig, at.X, at.Y);
        CheckMarkThroughChanges(dig, row);
    }
}

}  // namespace
