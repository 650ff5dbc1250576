#include <gtest/gtest.h>

#include <string>

#include "pd3c/Pd3cdig.h"
#include "support/ScaledControls.h"
#include "support/TernaryControlFixture.h"

namespace {

using pd3c::TPD3cDig;

// What a pointer readout consists of, to compare two controls' readings field by field.
struct TReading {
    int Area = -1;
    bool Division = false;
    int CoPhases = 0;
    double A = 0;
    double B = 0;
    double C = 0;
    double T = 0;
    std::string Phase;
    std::string Phase1;
    std::string Phase2;
    friend bool operator==(const TReading&, const TReading&) = default;
};

TReading ReadAt(TPD3cDig& dig, int x, int y) {
    dig.MouseMove({}, x, y);
    const pd::TFullDataPoint& p = dig.CurrentPoint();
    return {dig.HotArea(), dig.DivisionPoint(), dig.CoPhases(), p.A,         p.B, p.C,
            p.T,           p.PhaseName,         p.Phase1Name,   p.Phase2Name};
}

std::string Describe(const TReading& r) {
    return "area " + std::to_string(r.Area) + " A " + std::to_string(r.A) + " B " +
           std::to_string(r.B) + " T " + std::to_string(r.T) + " phases " +
           std::to_string(r.CoPhases);
}

class TernaryDeviceScale : public pd3c_test::TernaryControlTest {
  protected:
    void SetUp() override {
        TernaryControlTest::SetUp();
        two.SetDeviceScale(2.0);
        pd3c_test::PaintSample(one, 800, 640);
        pd3c_test::PaintSample(two, 800, 640);
    }

    // Every reading over a lattice of the triangle (its fields, boundaries and edges) is the
    // same on both controls: the readouts come from a logical field map and the data.
    void ExpectSameReadings() {
        one.Update();
        two.Update();
        const pd3c::TTriangleRect tri = one.Mapping().Tri;
        ASSERT_EQ(tri.Left, two.Mapping().Tri.Left);
        ASSERT_EQ(tri.Top, two.Mapping().Tri.Top);
        ASSERT_EQ(tri.Width, two.Mapping().Tri.Width);
        pd_test::ExpectSameReadings(one, two, {tri.Left, tri.Top, tri.Right(), tri.Bottom()},
                                    ReadAt, Describe);
    }

    TPD3cDig one;
    TPD3cDig two;
};

TEST_F(TernaryDeviceScale, TheScreenIsDeviceSizedAndTheLayoutLogical) {
    EXPECT_EQ(two.Width(), 800);
    EXPECT_EQ(two.Screen().Width(), 1600);
    EXPECT_EQ(two.Screen().Height(), 1280);
    EXPECT_EQ(one.Mapping().Tri.Height, two.Mapping().Tri.Height);
    const platform::TPoint inside = pd3c_test::PixelOf(one, 20, 20);
    EXPECT_EQ(one.Canvas().Pixel(inside.X, inside.Y), two.Canvas().Pixel(inside.X, inside.Y));
}

// The boundaries and the grid are drawn on the device's pixels, not on the logical ones doubled.
TEST_F(TernaryDeviceScale, LinesAreTracedAtTheDevicesResolution) {
    const pd3c::TTriangleRect tri = two.Mapping().Tri;
    // Below the apex, where the sides close in on each other.
    pd_test::ExpectDrawnAtDeviceResolution(one, two,
                                           {tri.Left, tri.Top + 16, tri.Right(), tri.Bottom()});
}

TEST_F(TernaryDeviceScale, ReadoutsAreTheSameAtScalesOneAndTwo) {
    ExpectSameReadings();
}

TEST_F(TernaryDeviceScale, AZoomDragAtScaleTwoZoomsAsAtScaleOne) {
    for (TPD3cDig* dig : {&one, &two}) {
        const pd3c_test::TDrag d = pd3c_test::DragFor(*dig, 10, 20, 30);
        pd3c_test::Drag(*dig, d.X0, d.X1, d.Y);
        dig->Update();
    }
    ASSERT_TRUE(two.Zoom());
    ASSERT_TRUE(one.Zoom());
    ExpectSameReadings();
}

}  // namespace
