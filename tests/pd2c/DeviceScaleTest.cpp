#include <gtest/gtest.h>

#include <string>

#include "pd2c/PD2cDig.h"
#include "support/BinaryControlFixture.h"
#include "support/ScaledControls.h"

namespace {

using pd2c::TPD2cDig;

// What a pointer readout consists of, to compare two controls' readings field by field.
struct TReading {
    bool OnArea = false;
    int Area = -1;
    bool Division = false;
    double A = 0;
    double T = 0;
    int CoPhases = 0;
    std::string Phase;
    std::string Phase1;
    std::string Phase2;
    double Value1 = 0;
    double Value2 = 0;
    friend bool operator==(const TReading&, const TReading&) = default;
};

TReading ReadAt(TPD2cDig& dig, int x, int y) {
    dig.MouseMove({}, x, y);
    const pd::TFullDataPoint& p = dig.CurrentPoint();
    return {
        dig.CursorOnArea(), dig.AreaUnderCursor(), dig.DivisionPoint(), p.A,          p.T,
        p.CoPhases,         p.PhaseName,           p.Phase1Name,        p.Phase2Name, p.Phase1Value,
        p.Phase2Value};
}

std::string Describe(const TReading& r) {
    return "area " + std::to_string(r.Area) + " A " + std::to_string(r.A) + " T " +
           std::to_string(r.T) + " phases " + std::to_string(r.CoPhases) + " " + r.Phase1 + "/" +
           r.Phase2;
}

class BinaryDeviceScale : public pd2c_test::RecordedMessages {
  protected:
    void SetUp() override {
        RecordedMessages::SetUp();
        for (TPD2cDig* dig : {&one, &two}) {
            pd2c_test::LoadBuiltinDiagram(*dig);
            dig->SetSize(850, 700);
        }
        two.SetDeviceScale(2.0);
        one.Update();
        two.Update();
    }

    // Every reading over a lattice of the plot (boundaries, fields, the plot's edges) is the
    // same on both controls: the readouts come from the data, not from the screen's pixels.
    void ExpectSameReadings() {
        const pd2c::TPlotRect plot = one.Mapping().Plot;
        ASSERT_EQ(plot.Left, two.Mapping().Plot.Left);
        ASSERT_EQ(plot.Top, two.Mapping().Plot.Top);
        ASSERT_EQ(plot.Width, two.Mapping().Plot.Width);
        ASSERT_EQ(plot.Height, two.Mapping().Plot.Height);
        pd_test::ExpectSameReadings(one, two, {plot.Left, plot.Top, plot.Right(), plot.Bottom()},
                                    ReadAt, Describe);
    }

    TPD2cDig one;
    TPD2cDig two;
};

TEST_F(BinaryDeviceScale, TheScreenIsDeviceSizedAndTheLayoutLogical) {
    EXPECT_EQ(two.Width(), 850);
    EXPECT_EQ(two.Screen().Width(), 1700);
    EXPECT_EQ(two.Screen().Height(), 1400);
    EXPECT_EQ(one.PlotWidth(), two.PlotWidth());
    EXPECT_EQ(one.PlotHeight(), two.PlotHeight());
    // The filled fields lie where they lie at scale 1: a pixel well inside a field has the same
    // colour on both screens.
    const pd2c::TPlotMapping& m = one.Mapping();
    const platform::TPoint inside{m.X(50), m.Y(2000)};
    EXPECT_EQ(one.Canvas().Pixel(inside.X, inside.Y), two.Canvas().Pixel(inside.X, inside.Y));
}

// The boundary curves and the grid are drawn on the device's pixels, not on the logical ones
// doubled.
TEST_F(BinaryDeviceScale, LinesAreTracedAtTheDevicesResolution) {
    const pd2c::TPlotRect plot = two.Mapping().Plot;
    pd_test::ExpectDrawnAtDeviceResolution(one, two,
                                           {plot.Left, plot.Top, plot.Right(), plot.Bottom()});
}

TEST_F(BinaryDeviceScale, ReadoutsAreTheSameAtScalesOneAndTwo) {
    ExpectSameReadings();
}

TEST_F(BinaryDeviceScale, AZoomDragAtScaleTwoZoomsAsAtScaleOne) {
    pd2c_test::DragZoom(one, 20, 1900, 60, 1500);
    pd2c_test::DragZoom(two, 20, 1900, 60, 1500);
    ASSERT_TRUE(two.Zoomed());
    EXPECT_EQ(two.LowCLimit(), one.LowCLimit());
    EXPECT_EQ(two.HighCLimit(), one.HighCLimit());
    EXPECT_EQ(two.LowTLimit(), one.LowTLimit());
    EXPECT_EQ(two.HighTLimit(), one.HighTLimit());
    one.Update();
    two.Update();
    ExpectSameReadings();
}

}  // namespace
