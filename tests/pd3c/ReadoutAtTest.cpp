// The readout at a given composition, as a host asks for it to label points of its own: the
// pointer's reading at that composition's pixel, in any view and order, without disturbing the
// pointer's.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pd3c/Pd3cdig.h"
#include "support/TernaryControlFixture.h"
#include "support/TernaryPictures.h"

namespace {

using pd3c::TPD3cDig;

struct TReadoutCase {
    const char* What;
    double A;
    double B;
    const char* Field;
};

// Well inside each field, and on the boundary between A's and B's fields halfway from E to E_AB.
constexpr TReadoutCase Cases[] = {
    {"inside A primary", 60, 20, "A primary"},
    {"inside B primary", 20, 60, "B primary"},
    {"inside C primary", 20, 15, "C primary"},
    {"on the A|B boundary", 45, 37.5, "A primary | B primary"},
};

// What the pointer reads at the pixel of (a, b) in the current view.
pd::TFullDataPoint PointerAt(TPD3cDig& dig, platform::TPoint pixel) {
    dig.MouseMove({}, pixel.X, pixel.Y);
    return dig.CurrentPoint();
}

TEST(TernaryReadoutAt, IsThePointersReadingAtTheCompositionsPixel) {
    TPD3cDig dig;
    pd3c_test::PaintSample(dig, 900, 700);
    for (const TReadoutCase& c : Cases) {
        SCOPED_TRACE(c.What);
        const pd::TFullDataPoint readout = dig.ReadoutAt(c.A, c.B);
        EXPECT_EQ(readout.PhaseName, c.Field);
        EXPECT_DOUBLE_EQ(readout.A, c.A);
        EXPECT_DOUBLE_EQ(readout.C, 100 - c.A - c.B);
        ASSERT_TRUE(std::isfinite(readout.T));
        // The pointer stands on the pixel's own composition, a fraction of a percent away.
        const pd::TFullDataPoint pointer = PointerAt(dig, pd3c_test::PixelOf(dig, c.A, c.B));
        EXPECT_NEAR(readout.T, pointer.T, 3);
        // Asking leaves the pointer's readout as it was.
        const int hot = dig.HotArea();
        dig.ReadoutAt(c.A + 1, c.B);
        EXPECT_EQ(dig.HotArea(), hot);
        EXPECT_EQ(dig.CurrentPoint().T, pointer.T);
    }
}

// A measured point reads its own temperature, in the unit shown, by every method that has one.
TEST(TernaryReadoutAt, AMeasuredPointReadsItsTemperature) {
    TPD3cDig dig;
    pd3c_test::PaintSample(dig, 900, 700);
    for (const pd3c::TTCalcMethod method : {pd3c::tcAltitude, pd3c::tcTriangulation}) {
        dig.SetTCalcMethod(method);
        dig.Update();
        EXPECT_NEAR(dig.ReadoutAt(54, 18).T, 1551, 0.5) << int(method);
    }
    dig.SetTUnits(pd::tuK);
    dig.Update();
    EXPECT_NEAR(dig.ReadoutAt(54, 18).T, 1824.15, 0.5);
    // No method, no temperature; the field stays.
    dig.SetTCalcMethod(pd3c::tcThermodynamic);
    dig.Update();
    EXPECT_TRUE(std::isnan(dig.ReadoutAt(54, 18).T));
    EXPECT_EQ(dig.ReadoutAt(54, 18).PhaseName, "A primary");
}

// Zoomed in, a composition inside the window reads as in the full view and one outside it reads
// only its contents; in another order each substance's content gives the same reading (by the
// triangulation, which, unlike the altitude method, does not depend on the corners' order).
TEST(TernaryReadoutAt, FollowsTheZoomAndTheOrder) {
    TPD3cDig dig;
    pd3c_test::PaintSample(dig, 900, 700);
    dig.SetTCalcMethod(pd3c::tcTriangulation);
    dig.Update();
    const pd::TFullDataPoint full = dig.ReadoutAt(60, 20);
    const pd::TFullDataPoint elsewhere = dig.ReadoutAt(20, 60);

    ASSERT_TRUE(dig.ZoomTo(ternary_picture::Window(10, 10, 10)));
    dig.Update();
    const pd::TFullDataPoint zoomed = dig.ReadoutAt(60, 20);
    EXPECT_EQ(zoomed.PhaseName, full.PhaseName);
    EXPECT_NEAR(zoomed.T, full.T, 1);
    dig.ZoomOut();
    ASSERT_TRUE(dig.ZoomTo(ternary_picture::Window(50, 10, 10)));
    dig.Update();
    const pd::TFullDataPoint outside = dig.ReadoutAt(20, 60);
    EXPECT_EQ(outside.PhaseName, "");
    EXPECT_TRUE(std::isnan(outside.T));
    EXPECT_DOUBLE_EQ(outside.B, 60);
    dig.ZoomOut();

    // C B A: C's content at the bottom-left corner, A's at the bottom-right one.
    dig.SetDataOrientation(pd3c::doCBA);
    dig.Update();
    const pd::TFullDataPoint moved = dig.ReadoutAt(20, 20);
    EXPECT_EQ(moved.PhaseName, full.PhaseName);
    EXPECT_NEAR(moved.T, full.T, 0.01);
    EXPECT_EQ(dig.ReadoutAt(20, 60).PhaseName, elsewhere.PhaseName);
}

}  // namespace
