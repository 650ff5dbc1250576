/*
 * Checks the state a freshly built TPD2cDig starts in (settings, owned substances and data points,
 * geometry) and which setters request a repaint. The repaint tests first call Update() to clear
 * the paint a new control is born with, so PaintPending() afterwards shows only what the setter
 * under test asked for. The zoom test uses the RecordedMessages fixture to capture the message
 * shown when a setting is refused while zoomed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "support/BinaryControlFixture.h"

namespace {

using pd2c::TPD2cDig;
using pd2c_test::RecordedMessages;

// Read without any paint; the three event handlers are empty callables, so they test false.
TEST(DigControl, StartsWithDocumentedSettings) {
    const TPD2cDig dig;
    EXPECT_TRUE(dig.AllowZoom());
    EXPECT_EQ(dig.CAxisStep(), 2);
    EXPECT_TRUE(dig.CoPhasesTable());
    EXPECT_EQ(dig.CUnits(), pd::cuMolPercents);
    EXPECT_FALSE(dig.CursorOnArea());
    EXPECT_EQ(dig.DataOrientation(), pd2c::doDirect);
    EXPECT_EQ(dig.GridType(), pd2c::gtOutsideScale);
    EXPECT_TRUE(dig.Legend());
    EXPECT_EQ(dig.LowCLimit(), 0);
    EXPECT_EQ(dig.HighCLimit(), 100);
    EXPECT_FALSE(dig.MarkMode());
    EXPECT_FALSE(dig.MouseGrid());
    EXPECT_EQ(dig.TAxisStep(), 100);
    EXPECT_EQ(dig.Title(), "");
    EXPECT_TRUE(dig.ValuesTable());
    EXPECT_FALSE(dig.OnMarkPoint);
    EXPECT_FALSE(dig.OnZoomIn);
    EXPECT_FALSE(dig.OnZoomOut);
    // The base's state is unchanged by the derived construction.
    EXPECT_TRUE(dig.Border());
    // Areas() and TUnits() come from the base, so a derived default must not overwrite them.
    EXPECT_EQ(dig.Areas(), 0);
    EXPECT_EQ(dig.TUnits(), pd::tuC);
}

// Owners are compared with the control seen as platform::Control, so each substance and data point
// must point back at this very control; a substance's molar mass starts at 1.0.
TEST(DigControl, OwnsNamedSubstancesAndDataPoints) {
    const TPD2cDig dig;
    const platform::Control* self = &dig;
    EXPECT_EQ(dig.SubstanceA().Name(), "SubA");
    EXPECT_EQ(dig.SubstanceA().BaseName(), "SubA");
    EXPECT_EQ(dig.SubstanceA().Owner(), self);
    EXPECT_EQ(dig.SubstanceA().MolMass(), 1.0f);
    EXPECT_EQ(dig.SubstanceB().Name(), "SubB");
    EXPECT_EQ(dig.SubstanceB().BaseName(), "SubB");
    EXPECT_EQ(dig.SubstanceB().Owner(), self);
    EXPECT_EQ(dig.CurrentPoint().Owner, self);
    EXPECT_FALSE(dig.CurrentPoint().Visible);
    EXPECT_EQ(dig.MarkedPoint().Owner, self);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
}

// Default size 469 x 322 gives a 260 x 220 plot at the origin and a 135-pixel side area. Full
// ranges are 0 to 100 in composition and 0 to 1000 in temperature, with no zoom in the mapping.
// PaintPending() is true because a new control has never painted, and AreaUnderCursor() is -1 for
// no area.
TEST(DigControl, StartsWithDocumentedGeometry) {
    const TPD2cDig dig;
    EXPECT_EQ(dig.Width(), 469);
    EXPECT_EQ(dig.Height(), 322);
    EXPECT_TRUE(dig.PaintPending());
    EXPECT_EQ(dig.PlotLeft(), 0);
    EXPECT_EQ(dig.PlotTop(), 0);
    EXPECT_EQ(dig.PlotWidth(), 260);
    EXPECT_EQ(dig.PlotHeight(), 220);
    EXPECT_EQ(dig.SideWidth(), 135);
    EXPECT_EQ(dig.FullLowC(), 0);
    EXPECT_EQ(dig.FullHighC(), 100);
    EXPECT_EQ(dig.FullLowT(), 0);
    EXPECT_EQ(dig.FullHighT(), 1000);
    EXPECT_EQ(dig.CScale(), 100);
    EXPECT_FALSE(dig.Mapping().Zoom.has_value());
    EXPECT_FALSE(dig.Painted());
    EXPECT_EQ(dig.AreaUnderCursor(), -1);
}

// One row per setter. SetSame writes the value the control already holds, SetOther writes a
// different one, HoldsOther confirms the new value took, and Repaints says whether that change
// must request a paint.
struct DigSwitchCase {
    const char* Name;
    std::function<void(TPD2cDig&)> SetSame;
    std::function<void(TPD2cDig&)> SetOther;
    std::function<bool(const TPD2cDig&)> HoldsOther;
    bool Repaints;
};

TEST(DigControl, SimpleSettingsRepaintOnlyWhenChanged) {
    const std::vector<DigSwitchCase> cases = {
        {"Legend", [](TPD2cDig& d) { d.SetLegend(true); }, [](TPD2cDig& d) { d.SetLegend(false); },
         [](const TPD2cDig& d) { return !d.Legend(); }, true},
        {"ValuesTable", [](TPD2cDig& d) { d.SetValuesTable(true); },
         [](TPD2cDig& d) { d.SetValuesTable(false); },
         [](const TPD2cDig& d) { return !d.ValuesTable(); }, true},
        {"CoPhasesTable", [](TPD2cDig& d) { d.SetCoPhasesTable(true); },
         [](TPD2cDig& d) { d.SetCoPhasesTable(false); },
         [](const TPD2cDig& d) { return !d.CoPhasesTable(); }, true},
        {"GridType", [](TPD2cDig& d) { d.SetGridType(pd2c::gtOutsideScale); },
         [](TPD2cDig& d) { d.SetGridType(pd2c::gtOverAllScale); },
         [](const TPD2cDig& d) { return d.GridType() == pd2c::gtOverAllScale; }, true},
        {"Title", [](TPD2cDig& d) { d.SetTitle(""); },
         [](TPD2cDig& d) { d.SetTitle("Система SiO2-Al2O3"); },
         [](const TPD2cDig& d) { return d.Title() == "Система SiO2-Al2O3"; }, true},
        {"MarkMode", [](TPD2cDig& d) { d.SetMarkMode(false); },
         [](TPD2cDig& d) { d.SetMarkMode(true); }, [](const TPD2cDig& d) { return d.MarkMode(); },
         true},
        {"MouseGrid (never repaints)", [](TPD2cDig& d) { d.SetMouseGrid(false); },
         [](TPD2cDig& d) { d.SetMouseGrid(true); }, [](const TPD2cDig& d) { return d.MouseGrid(); },
         false},
        {"AllowZoom (never repaints)", [](TPD2cDig& d) { d.SetAllowZoom(true); },
         [](TPD2cDig& d) { d.SetAllowZoom(false); },
         [](const TPD2cDig& d) { return !d.AllowZoom(); }, false},
    };
    // Each row gets its own control, so a case never starts from a state another case left behind.
    for (const DigSwitchCase& c : cases) {
        TPD2cDig dig;
        // Clears the pending first paint; without it the next checks would pass whatever the
        // setter did.
        dig.Update();
        c.SetSame(dig);
        // Writing the value already held must request no paint, even for setters whose changes do
        // repaint.
        EXPECT_FALSE(dig.PaintPending()) << c.Name;
        c.SetOther(dig);
        EXPECT_TRUE(c.HoldsOther(dig)) << c.Name;
        EXPECT_EQ(dig.PaintPending(), c.Repaints) << c.Name;
    }
}

// Turning mark mode off hides the marked point. Turning it on again leaves the point hidden, so
// the earlier mark is not restored.
TEST(DigControl, SwitchingMarkModeOffHidesTheMark) {
    TPD2cDig dig;
    dig.SetMarkMode(true);
    dig.MarkedPoint().Visible = true;
    dig.SetMarkMode(false);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
    dig.SetMarkMode(true);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
}

using DigZoom = RecordedMessages;

// While zoomed, writing AllowZoom's current value (true) shows nothing. Writing false is refused:
// the value stays, no paint is requested and exactly one message is shown.
TEST_F(DigZoom, AllowZoomCannotChangeWhileZoomed) {
    TPD2cDig dig;
    pd2c_test::ZoomInTo(dig, 30, 40, 200, 300);
    ASSERT_TRUE(dig.Zoomed());
    dig.Update();
    dig.SetAllowZoom(true);
    EXPECT_TRUE(messages.empty());
    dig.SetAllowZoom(false);
    EXPECT_TRUE(dig.AllowZoom());
    EXPECT_FALSE(dig.PaintPending());
    EXPECT_EQ(messages,
              std::vector<std::string>{"That property can not be changed while zooming."});
}

}  // namespace
