/*
 * Checks the ternary diagram base class and its interactive control as a user of their public
 * interface sees them: the defaults, how each writer stores, limits and reports a value, the
 * events, how boundary curves are copied and cleaned, and how substances and isotherm settings are
 * taken over from other instances. Most tests share one pattern: call Update() so that
 * PaintPending() is false, make a single write, then read PaintPending() and
 * Isotherms().Calculated() to see whether that write alone asked for a repaint or made the
 * computed isotherms stale. Tables of rows with std::function members let one loop check many
 * writers, each on a fresh control.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "pd3c/Pd3cdig.h"

namespace {

using pd3c::TIsotherm;
using pd3c::TPD3c;
using pd3c::TPD3cDig;

// ---- Defaults ----------------------------------------------------------------------------------

TEST(TernaryBase, StartsWithSixteenNamedEmptyAreasAndNoBoundaries) {
    // The bare base class, built without the control, so these are its own defaults.
    const TPD3c base;
    // Area names count from 1 while the list counts from 0, so index 15 holds "Identifier for
    // Area16".
    for (std::size_t i = 0; i < 16; ++i) {
        const pd3c::TTernaryArea& area = base.AreaList()[i];
        EXPECT_EQ(area.Name, "Identifier for Area" + std::to_string(i + 1));
        EXPECT_FALSE(area.TwoPhase);
        EXPECT_EQ(area.SeedA, 0.0f);
        EXPECT_EQ(area.SeedB, 0.0f);
        EXPECT_EQ(area.TPointCount, 0);
        // Every slot of TPoints is zeroed, not only the first TPointCount of them, which is 0
        // here.
        for (const pd3c::TTernaryTPoint& p : area.TPoints) {
            EXPECT_EQ(p.A, 0.0f);
            EXPECT_EQ(p.B, 0.0f);
            EXPECT_EQ(p.T, 0);
        }
    }
    // The longest name, "Identifier for Area16", stays within the 25 characters of a name.
    EXPECT_LE(base.AreaList()[15].Name.size(), 25u);
    // By default the drawing switches are off and no areas are counted, so a fresh base paints
    // only the phase graph with its border.
    EXPECT_EQ(base.GraphType(), pd3c::gtPhase);
    EXPECT_TRUE(base.Border());
    EXPECT_EQ(base.PaperColor(), platform::clBtnFace);
    EXPECT_FALSE(base.DrawSplines());
    EXPECT_FALSE(base.DrawAreas());
    EXPECT_FALSE(base.DrawTPoints());
    EXPECT_EQ(base.Areas(), 0);
    // Only the interactive control sets the scale.
    EXPECT_EQ(base.CScale(), 0);
    // No boundary is stored yet: both curves are empty with last index 0, unlike SetSplinesData
    // with no points, which stores one separator at index 0.
    EXPECT_TRUE(base.CurveA().empty());
    EXPECT_TRUE(base.CurveB().empty());
    EXPECT_EQ(base.CurveLastIndex(), 0);
}

// The derived control's defaults, including the ones it adds to the base.
TEST(TernaryControl, StartsWithDocumentedSettings) {
    const TPD3cDig dig;
    EXPECT_TRUE(dig.AllowZoom());
    EXPECT_EQ(dig.TCalcMethod(), pd3c::tcAltitude);
    EXPECT_EQ(dig.CoPhases(), 0);
    EXPECT_TRUE(dig.CoPhasesTable());
    EXPECT_EQ(dig.CUnits(), pd::cuMolPercents);
    EXPECT_FALSE(dig.CursorOnArea());
    EXPECT_EQ(dig.DataOrientation(), pd3c::doDirect);
    EXPECT_FALSE(dig.DrawIsotherms());
    EXPECT_EQ(dig.GridSteps(), 5);
    EXPECT_EQ(dig.GridType(), pd3c::gtAllScales);
    EXPECT_EQ(dig.HotIsotherm(), 0);
    EXPECT_EQ(dig.HotIsothermColor(), platform::clBlue);
    EXPECT_TRUE(dig.Legend());
    EXPECT_FALSE(dig.MarkMode());
    EXPECT_FALSE(dig.MouseGrid());
    EXPECT_EQ(dig.Title(), "");
    EXPECT_EQ(dig.TUnits(), pd::tuC);
    EXPECT_TRUE(dig.ValuesTable());
    EXPECT_FALSE(dig.Zoom());
    // Each event handler starts empty and tests as false; raising an event with no handler must
    // then do nothing.
    EXPECT_FALSE(dig.OnIsothermCalcStep);
    EXPECT_FALSE(dig.OnMarkPoint);
    EXPECT_FALSE(dig.OnZoomIn);
    EXPECT_FALSE(dig.OnZoomOut);
    // The caption follows the default CUnits, mole percent.
    EXPECT_EQ(dig.CompCaption(), "Mole Fraction in %");
    // The control sets the scale to 100, where the bare base keeps 0.
    EXPECT_EQ(dig.CScale(), 100);
    // The base's switches are untouched by the derived construction.
    EXPECT_EQ(dig.GraphType(), pd3c::gtPhase);
    EXPECT_TRUE(dig.Border());
    EXPECT_EQ(dig.Areas(), 0);
    EXPECT_FALSE(dig.DrawTPoints());
}

// Before the first paint the triangle has the size the control was designed with, and the side
// width of the initial 469 pixels: Round(sqrt(469) * sqrt(469 / 12)) = Round(469 / sqrt(12)) =
// Round(135.39) = 135.
TEST(TernaryControl, StartsWithDocumentedGeometry) {
    // Geometry of a control that has not been painted yet.
    const TPD3cDig dig;
    EXPECT_EQ(dig.Width(), 469);
    EXPECT_EQ(dig.Height(), 322);
    EXPECT_TRUE(dig.PaintPending());
    // The stored triangle is a fixed 260 x 220 at (0, 0) until the first Update() lays it out for
    // the real size; only the side width is already derived from the width.
    EXPECT_EQ(dig.TriWidth(), 260);
    EXPECT_EQ(dig.TriHeight(), 220);
    EXPECT_EQ(dig.TriLeft(), 0);
    EXPECT_EQ(dig.TriTop(), 0);
    EXPECT_EQ(dig.SideWidth(), 135);
    EXPECT_FALSE(dig.Mapping().Window.has_value());
    EXPECT_FALSE(dig.Painted());
    // No area is hot at the start: -1 lies below the list's first index, 0.
    EXPECT_EQ(dig.HotArea(), -1);
}

// Painted() is false before the first paint and turns true after Update().
TEST(TernaryControl, PaintedTurnsTrueWithTheFirstPaint) {
    TPD3cDig dig;
    dig.Update();
    EXPECT_TRUE(dig.Painted());
}

// The three substances, the two points and the isotherm settings all point back to this control.
TEST(TernaryControl, OwnsNamedSubstancesPointsAndIsotherms) {
    const TPD3cDig dig;
    // Owners are compared as platform::Control pointers, so the control is upcast once here.
    const platform::Control* self = &dig;
    const struct {
        const pd::TSubstance& Substance;
        const char* Name;
    } substances[] = {
        {dig.SubstanceA(), "SubA"}, {dig.SubstanceB(), "SubB"}, {dig.SubstanceC(), "SubC"}};
    for (const auto& s : substances) {
        SCOPED_TRACE(s.Name);
        EXPECT_EQ(s.Substance.Name(), s.Name);
        EXPECT_EQ(s.Substance.BaseName(), s.Name);
        EXPECT_EQ(s.Substance.Owner(), self);
    }
    // Both points are owned by the control and start hidden.
    EXPECT_EQ(dig.CurrentPoint().Owner, self);
    EXPECT_FALSE(dig.CurrentPoint().Visible);
    EXPECT_EQ(dig.MarkedPoint().Owner, self);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
    // The isotherm settings hold the control as their diagram, the link their writers use to ask
    // for a repaint.
    EXPECT_EQ(dig.Isotherms().Diagram(), &dig);
}

// A TIsotherm built on its own and the control's own instance must agree on every default; only
// Diagram() differs, being nullptr for the standalone one.
TEST(IsothermSettings, StartWithDocumentedValues) {
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "the control's own" : "standalone");
        TPD3cDig dig;
        const TIsotherm standalone;
        const TIsotherm& iso = owned ? dig.Isotherms() : standalone;
        EXPECT_EQ(iso.Diagram(), owned ? &dig : nullptr);
        EXPECT_FALSE(iso.Calculated());
        // The colour is checked both as its raw 32-bit value and against the named constant, so a
        // change to either one's value shows here.
        EXPECT_EQ(static_cast<std::uint32_t>(iso.Color()), 32896u);
        EXPECT_EQ(iso.Color(), platform::clOlive);
        EXPECT_EQ(iso.Error(), 2);
        EXPECT_EQ(iso.GraphType(), pd3c::itPoints);
        EXPECT_EQ(iso.Method(), pd3c::imCornerConsecutive);
        EXPECT_EQ(iso.MethodStep(), 1.0f);
        EXPECT_TRUE(iso.Signed());
        EXPECT_EQ(iso.SignStep(), 10);
        EXPECT_FALSE(iso.Simplified());
        EXPECT_EQ(iso.SimplifiedTimes(), 1);
        EXPECT_TRUE(iso.Smoothed());
        EXPECT_EQ(iso.SmoothedTimes(), 3);
        EXPECT_EQ(iso.Step(), 100);
        EXPECT_EQ(iso.Width(), 2);
        // Before anything is computed both levels are 0 and no levels are counted.
        EXPECT_EQ(iso.LowLevel(), 0);
        EXPECT_EQ(iso.HighLevel(), 0);
        EXPECT_EQ(iso.LevelCount(), 0);
    }
}

// ---- Writers -----------------------------------------------------------------------------------

// A writer called with the stored value and then with another one, on a painted control.
struct WriterRow {
    // Row label shown through SCOPED_TRACE.
    const char* Name;
    // Writes the value the control already holds, usually its default.
    std::function<void(TPD3cDig&)> SetSame;
    // Writes a value that differs from the stored one.
    std::function<void(TPD3cDig&)> SetOther;
    // Confirms that SetOther stored its value, read back through the getter.
    std::function<bool(const TPD3cDig&)> HoldsOther;
    // Whether writing the unchanged value still requests a paint.
    bool SameRepaints;
    // Whether writing a different value requests a paint.
    bool OtherRepaints;
};

// Runs each WriterRow on a fresh control, first with the same value, then with another.
TEST(TernaryControl, WritersStoreAndRepaintAsEachIsDesigned) {
    // Most rows expect no repaint for the same value and a repaint for another; the exceptions are
    // marked by comments within the table.
    const std::vector<WriterRow> rows = {
        // The base's plain writers.
        {"GraphType", [](TPD3cDig& d) { d.SetGraphType(pd3c::gtPhase); },
         [](TPD3cDig& d) { d.SetGraphType(pd3c::gtMelting); },
         [](const TPD3cDig& d) { return d.GraphType() == pd3c::gtMelting; }, false, true},
        {"Border", [](TPD3cDig& d) { d.SetBorder(true); }, [](TPD3cDig& d) { d.SetBorder(false); },
         [](const TPD3cDig& d) { return !d.Border(); }, false, true},
        {"PaperColor", [](TPD3cDig& d) { d.SetPaperColor(platform::clBtnFace); },
         [](TPD3cDig& d) { d.SetPaperColor(platform::clSilver); },
         [](const TPD3cDig& d) { return d.PaperColor() == platform::clSilver; }, false, true},
        {"DrawSplines", [](TPD3cDig& d) { d.SetDrawSplines(false); },
         [](TPD3cDig& d) { d.SetDrawSplines(true); },
         [](const TPD3cDig& d) { return d.DrawSplines(); }, false, true},
        {"DrawAreas", [](TPD3cDig& d) { d.SetDrawAreas(false); },
         [](TPD3cDig& d) { d.SetDrawAreas(true); }, [](const TPD3cDig& d) { return d.DrawAreas(); },
         false, true},
        {"Areas", [](TPD3cDig& d) { d.SetAreas(0); }, [](TPD3cDig& d) { d.SetAreas(3); },
         [](const TPD3cDig& d) { return d.Areas() == 3; }, false, true},
        {"Areas 20 stores 16", [](TPD3cDig& d) { d.SetAreas(0); },
         [](TPD3cDig& d) { d.SetAreas(20); }, [](const TPD3cDig& d) { return d.Areas() == 16; },
         false, true},
        // DrawTPoints repaints even when unchanged.
        {"DrawTPoints", [](TPD3cDig& d) { d.SetDrawTPoints(false); },
         [](TPD3cDig& d) { d.SetDrawTPoints(true); },
         [](const TPD3cDig& d) { return d.DrawTPoints(); }, true, true},
        // The control's plain writers.
        {"CoPhasesTable", [](TPD3cDig& d) { d.SetCoPhasesTable(true); },
         [](TPD3cDig& d) { d.SetCoPhasesTable(false); },
         [](const TPD3cDig& d) { return !d.CoPhasesTable(); }, false, true},
        {"DrawIsotherms", [](TPD3cDig& d) { d.SetDrawIsotherms(false); },
         [](TPD3cDig& d) { d.SetDrawIsotherms(true); },
         [](const TPD3cDig& d) { return d.DrawIsotherms(); }, false, true},
        {"GridType", [](TPD3cDig& d) { d.SetGridType(pd3c::gtAllScales); },
         [](TPD3cDig& d) { d.SetGridType(pd3c::gtInnerParallel); },
         [](const TPD3cDig& d) { return d.GridType() == pd3c::gtInnerParallel; }, false, true},
        {"HotIsothermColor", [](TPD3cDig& d) { d.SetHotIsothermColor(platform::clBlue); },
         [](TPD3cDig& d) { d.SetHotIsothermColor(platform::clRed); },
         [](const TPD3cDig& d) { return d.HotIsothermColor() == platform::clRed; }, false, true},
        {"Legend", [](TPD3cDig& d) { d.SetLegend(true); }, [](TPD3cDig& d) { d.SetLegend(false); },
         [](const TPD3cDig& d) { return !d.Legend(); }, false, true},
        {"Title", [](TPD3cDig& d) { d.SetTitle(""); },
         [](TPD3cDig& d) { d.SetTitle("Система A-B-C"); },
         [](const TPD3cDig& d) { return d.Title() == "Система A-B-C"; }, false, true},
        {"ValuesTable", [](TPD3cDig& d) { d.SetValuesTable(true); },
         [](TPD3cDig& d) { d.SetValuesTable(false); },
         [](const TPD3cDig& d) { return !d.ValuesTable(); }, false, true},
        {"MarkMode", [](TPD3cDig& d) { d.SetMarkMode(false); },
         [](TPD3cDig& d) { d.SetMarkMode(true); }, [](const TPD3cDig& d) { return d.MarkMode(); },
         false, true},
        {"TCalcMethod", [](TPD3cDig& d) { d.SetTCalcMethod(pd3c::tcAltitude); },
         [](TPD3cDig& d) { d.SetTCalcMethod(pd3c::tcPolynomial); },
         [](const TPD3cDig& d) { return d.TCalcMethod() == pd3c::tcPolynomial; }, false, true},
        {"TUnits", [](TPD3cDig& d) { d.SetTUnits(pd::tuC); },
         [](TPD3cDig& d) { d.SetTUnits(pd::tuK); },
         [](const TPD3cDig& d) { return d.TUnits() == pd::tuK; }, false, true},
        {"HotIsotherm", [](TPD3cDig& d) { d.SetHotIsotherm(0); },
         [](TPD3cDig& d) { d.SetHotIsotherm(1500); },
         [](const TPD3cDig& d) { return d.HotIsotherm() == 1500; }, false, true},
        {"GridSteps", [](TPD3cDig& d) { d.SetGridSteps(5); },
         [](TPD3cDig& d) { d.SetGridSteps(4); },
         [](const TPD3cDig& d) { return d.GridSteps() == 4; }, false, true},
        // These two never repaint.
        {"MouseGrid", [](TPD3cDig& d) { d.SetMouseGrid(false); },
         [](TPD3cDig& d) { d.SetMouseGrid(true); }, [](const TPD3cDig& d) { return d.MouseGrid(); },
         false, false},
        {"AllowZoom", [](TPD3cDig& d) { d.SetAllowZoom(true); },
         [](TPD3cDig& d) { d.SetAllowZoom(false); },
         [](const TPD3cDig& d) { return !d.AllowZoom(); }, false, false},
    };
    // A fresh control for each row, so one writer's effect never leaks into the next row.
    for (const WriterRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TPD3cDig dig;
        // Painting first clears PaintPending, so the check below sees only what SetSame asked for.
        dig.Update();
        row.SetSame(dig);
        EXPECT_EQ(dig.PaintPending(), row.SameRepaints) << "same value";
        // Painting again clears the flag that SetSame may have set before SetOther is tried.
        dig.Update();
        row.SetOther(dig);
        EXPECT_TRUE(row.HoldsOther(dig));
        EXPECT_EQ(dig.PaintPending(), row.OtherRepaints) << "other value";
    }
}

// Every enumeration writer ignores a value beyond its enumeration: such a value would reach a
// switch over the enumeration's names and fall through all of them (no temperature, no grid,
// no isotherms), in a state no user could set. Each is tried with the first value past its last
// name and with the largest its byte holds, after storing a value other than the default.
TEST(TernaryControl, EnumerationWritersIgnoreValuesBeyondTheirNames) {
    // Each row gives an enumeration's last name, a writer that casts an int to the enumeration,
    // and a reader back to int.
    const struct {
        const char* Name;
        int Last;  // the enumeration's last name
        std::function<void(TPD3cDig&, int)> Write;
        std::function<int(const TPD3cDig&)> Read;
    } rows[] = {
        {"GraphType", pd3c::gtMelting,
         [](TPD3cDig& d, int v) { d.SetGraphType(static_cast<pd3c::TGraphType>(v)); },
         [](const TPD3cDig& d) { return int{d.GraphType()}; }},
        {"GridType", pd3c::gtAllScales,
         [](TPD3cDig& d, int v) { d.SetGridType(static_cast<pd3c::TGridType>(v)); },
         [](const TPD3cDig& d) { return int{d.GridType()}; }},
        {"TCalcMethod", pd3c::tcTriangulation,
         [](TPD3cDig& d, int v) { d.SetTCalcMethod(static_cast<pd3c::TTCalcMethod>(v)); },
         [](const TPD3cDig& d) { return int{d.TCalcMethod()}; }},
        {"DataOrientation", pd3c::doCBA,
         [](TPD3cDig& d, int v) { d.SetDataOrientation(static_cast<pd3c::TDataOrientation>(v)); },
         [](const TPD3cDig& d) { return int{d.DataOrientation()}; }},
        {"CUnits", pd::cuMassParts,
         [](TPD3cDig& d, int v) { d.SetCUnits(static_cast<pd::TCUnits>(v)); },
         [](const TPD3cDig& d) { return int{d.CUnits()}; }},
        {"TUnits", pd::tuF, [](TPD3cDig& d, int v) { d.SetTUnits(static_cast<pd::TTUnits>(v)); },
         [](const TPD3cDig& d) { return int{d.TUnits()}; }},
        {"Isotherms GraphType", pd3c::itSpline,
         [](TPD3cDig& d, int v) {
             d.Isotherms().SetGraphType(static_cast<pd3c::TIsothermType>(v));
         },
         [](const TPD3cDig& d) { return int{d.Isotherms().GraphType()}; }},
        {"Isotherms Method", pd3c::imCenterRadial,
         [](TPD3cDig& d, int v) { d.Isotherms().SetMethod(static_cast<pd3c::TIsothermMethod>(v)); },
         [](const TPD3cDig& d) { return int{d.Isotherms().Method()}; }},
    };
    // Every row runs on its own control.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TPD3cDig dig;
        // Every name is taken, so the table holds each writer's whole enumeration.
        for (int v = row.Last; v >= 0; --v) {
            row.Write(dig, v);
            EXPECT_EQ(row.Read(dig), v);
        }
        // Stores 1, which every enumeration in the table has, then paints so that PaintPending
        // starts false for the rejected writes.
        row.Write(dig, 1);
        dig.Update();
        // Captured after the paint, so the check below sees whether a rejected write alone changes
        // the isotherms' state.
        const bool calculated = dig.Isotherms().Calculated();
        // Just past the last name, two past it, and 255, the largest value a byte-sized
        // enumeration can hold.
        for (const int beyond : {row.Last + 1, row.Last + 2, 255}) {
            SCOPED_TRACE(beyond);
            row.Write(dig, beyond);
            // The rejected value leaves 1 stored.
            EXPECT_EQ(row.Read(dig), 1);
            // A rejected write requests no paint either.
            EXPECT_FALSE(dig.PaintPending());
            EXPECT_EQ(dig.Isotherms().Calculated(), calculated);
        }
    }
}

// Writers that normalise: the value is compared with the stored one before it is limited, so a
// value that differs but limits to the stored one is stored again and repaints.
struct NormalisingRow {
    // Row label shown through SCOPED_TRACE.
    const char* Name;
    // Written and painted before the test write, so it is what the raw value is compared with.
    std::int32_t Stored;  // written first
    // The raw value passed to the writer.
    std::int32_t Written;
    // The value the getter should give after limiting.
    std::int32_t Expected;
    // Whether the write should leave a paint pending.
    bool Repaints;
};

// GridSteps is held between 2 and 10; since the raw value is compared before limiting, 12 over a
// stored 10 counts as a change and repaints.
TEST(TernaryControl, GridStepsIsLimitedAfterComparing) {
    const NormalisingRow rows[] = {
        {"1 gives 2", 5, 1, 2, true},
        {"15 gives 10", 5, 15, 10, true},
        {"0 gives 2", 5, 0, 2, true},
        {"12 while 10 is stored stores 10 and repaints", 10, 12, 10, true},
        {"10 while 10 is stored does nothing", 10, 10, 10, false},
        {"2 and 10 are kept", 5, 2, 2, true},
        {"3 stays", 5, 3, 3, true},
    };
    for (const NormalisingRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TPD3cDig dig;
        // The writer takes a byte, so the row's int is narrowed here; all values in the table fit.
        dig.SetGridSteps(static_cast<std::uint8_t>(row.Stored));
        dig.Update();
        dig.SetGridSteps(static_cast<std::uint8_t>(row.Written));
        EXPECT_EQ(dig.GridSteps(), row.Expected);
        EXPECT_EQ(dig.PaintPending(), row.Repaints);
    }
}

// Whole tens toward zero; any write of another raw value marks the isotherms stale, also one
// that truncates to the stored temperature.
TEST(TernaryControl, HotIsothermKeepsWholeTensTowardZero) {
    // A stored 1234 is kept as 1230, so the raw 1235 differs from it, stores 1230 again and
    // repaints; -15 truncates toward zero to -10 and -9 to 0.
    const NormalisingRow rows[] = {
        {"1234 gives 1230", 0, 1234, 1230, true},
        {"1235 after 1234 stores 1230 again", 1234, 1235, 1230, true},
        {"57 gives 50", 0, 57, 50, true},
        {"-15 gives -10", 0, -15, -10, true},
        {"-9 gives 0", 100, -9, 0, true},
        {"1230 while 1230 is stored does nothing", 1230, 1230, 1230, false},
    };
    for (const NormalisingRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TPD3cDig dig;
        // The stored value goes in before the isotherms are marked as computed, so only the write
        // under test can make them stale.
        dig.SetHotIsotherm(row.Stored);
        dig.Isotherms().SetCalculated(true);
        dig.Update();
        dig.SetHotIsotherm(row.Written);
        EXPECT_EQ(dig.HotIsotherm(), row.Expected);
        EXPECT_EQ(dig.PaintPending(), row.Repaints);
        // For this writer, staleness goes with the repaint: any raw change does both.
        EXPECT_EQ(dig.Isotherms().Calculated(), !row.Repaints) << "stale after a write";
    }
}

// Rows that should make the isotherms stale are the temperature method, the temperature units and
// the hot isotherm, each only when the value changes.
TEST(TernaryControl, OnlyTheComputationsSettingsMarkTheIsothermsStale) {
    const struct {
        const char* Name;
        std::function<void(TPD3cDig&)> Write;
        bool Stale;
    } rows[] = {
        {"TCalcMethod", [](TPD3cDig& d) { d.SetTCalcMethod(pd3c::tcThermodynamic); }, true},
        {"TCalcMethod unchanged", [](TPD3cDig& d) { d.SetTCalcMethod(pd3c::tcAltitude); }, false},
        {"TUnits", [](TPD3cDig& d) { d.SetTUnits(pd::tuF); }, true},
        {"TUnits unchanged", [](TPD3cDig& d) { d.SetTUnits(pd::tuC); }, false},
        {"HotIsotherm", [](TPD3cDig& d) { d.SetHotIsotherm(1400); }, true},
        {"HotIsothermColor", [](TPD3cDig& d) { d.SetHotIsothermColor(platform::clRed); }, false},
        {"DrawIsotherms", [](TPD3cDig& d) { d.SetDrawIsotherms(true); }, false},
        {"size", [](TPD3cDig& d) { d.SetSize(800, 600); }, false},
        {"area data in place", [](TPD3cDig& d) { d.AreaList()[0].TPoints[0].T = 1500; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TPD3cDig dig;
        // No Update() is needed here; only Calculated() is checked, never the paint flag.
        dig.Isotherms().SetCalculated(true);
        row.Write(dig);
        EXPECT_EQ(dig.Isotherms().Calculated(), !row.Stale);
    }
}

// Turning mark mode off hides the marked point, and turning it on again does not bring the mark
// back.
TEST(TernaryControl, SwitchingMarkModeOffHidesTheMarkForGood) {
    TPD3cDig dig;
    dig.SetMarkMode(true);
    // The mark is shown by writing Visible directly through the reference the getter returns.
    dig.MarkedPoint().Visible = true;
    dig.SetMarkMode(false);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
    // After the round trip the point must still be hidden.
    dig.SetMarkMode(true);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
}

// ---- Events ------------------------------------------------------------------------------------

// Opens the event raisers, which the control keeps for the work that raises them.
class RaisingControl : public TPD3cDig {
  public:
    using TPD3cDig::DoIsothermCalcStep;
    using TPD3cDig::DoMarkPoint;
    using TPD3cDig::DoZoomIn;
    using TPD3cDig::DoZoomOut;
};

// Checks that each event reaches its handler, in the order raised, with this control as sender.
TEST(TernaryControl, EventsReachTheirHandlersWithTheControlAsSender) {
    RaisingControl dig;
    std::vector<std::string> heard;
    // record(name) builds a handler that checks the sender and appends the name, so the final
    // vector gives both which events fired and their order.
    const auto record = [&](const char* name) {
        return [&heard, &dig, name](platform::Control& sender) {
            EXPECT_EQ(&sender, &dig) << name;
            heard.emplace_back(name);
        };
    };
    // Without handlers nothing happens.
    dig.DoIsothermCalcStep();
    dig.DoMarkPoint();
    dig.DoZoomIn();
    dig.DoZoomOut();
    dig.OnIsothermCalcStep = record("IsothermCalcStep");
    dig.OnMarkPoint = record("MarkPoint");
    dig.OnZoomIn = record("ZoomIn");
    dig.OnZoomOut = record("ZoomOut");
    // The mouse handlers take button, shift state and coordinates; this one also checks that the
    // button and position are passed through unchanged.
    dig.OnMouseDown = [&](platform::Control& sender, platform::TMouseButton button,
                          platform::TShiftState, int x, int y) {
        EXPECT_EQ(&sender, &dig);
        EXPECT_EQ(button, platform::mbRight);
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 20);
        heard.emplace_back("MouseDown");
    };
    dig.OnMouseMove = [&](platform::Control& sender, platform::TShiftState, int, int) {
        EXPECT_EQ(&sender, &dig);
        heard.emplace_back("MouseMove");
    };
    dig.OnMouseUp = [&](platform::Control& sender, platform::TMouseButton, platform::TShiftState,
                        int, int) {
        EXPECT_EQ(&sender, &dig);
        heard.emplace_back("MouseUp");
    };
    // Now every handler is set, so each raiser adds one entry.
    dig.DoIsothermCalcStep();
    dig.DoMarkPoint();
    dig.DoZoomIn();
    dig.DoZoomOut();
    // The control is painted before the pointer calls are made.
    dig.Update();
    dig.MouseDown(platform::mbRight, {}, 10, 20);
    dig.MouseMove({}, 11, 21);
    dig.MouseUp(platform::mbRight, {}, 11, 21);
    // Four raised events and three pointer calls, each heard exactly once and in call order.
    EXPECT_EQ(heard, (std::vector<std::string>{"IsothermCalcStep", "MarkPoint", "ZoomIn", "ZoomOut",
                                               "MouseDown", "MouseMove", "MouseUp"}));
}

// ---- Boundary data -----------------------------------------------------------------------------

TEST(TernaryBoundaries, AreCopiedAndRepaint) {
    // Painting first makes the PaintPending check below see only SetSplinesData.
    TPD3cDig dig;
    dig.Update();
    // Five points with last index 4; the third point, (-1, -1), is a separator and is kept as
    // given.
    pd3c::TSplinesData data{{{35, 30}, {55, 45}, {-1, -1}, {35, 30}, {0, 40}}, 4};
    dig.SetSplinesData(data);
    EXPECT_TRUE(dig.PaintPending());
    // Changing the caller's data after the write must not reach the control, which shows that the
    // points were copied.
    data.Points[0] = {1, 2};
    EXPECT_EQ(dig.CurveLastIndex(), 4);
    EXPECT_EQ(dig.CurveA(), (std::vector<double>{35, 55, -1, 35, 0}));
    EXPECT_EQ(dig.CurveB(), (std::vector<double>{30, 45, -1, 30, 40}));
}

// Each float is widened to double: the stored value is double{33.3f}, not the double literal 33.3.
// Last index 1 takes both points.
TEST(TernaryBoundaries, FloatValuesAreKeptExactly) {
    TPD3cDig dig;
    dig.SetSplinesData({{{33.3f, 12.7f}, {0.1f, 99.9f}}, 1});
    EXPECT_EQ(dig.CurveA()[0], double{33.3f});
    EXPECT_EQ(dig.CurveB()[1], double{99.9f});
}

// Row label shown through SCOPED_TRACE.
struct BoundaryRow {
    // Unnamed here; the name is given by the row's initialiser.
    const char* Name;
    // The points given to SetSplinesData.
    std::vector<pd3c::TSplinePoint> Points;
    // The last index as given, which may point past the points.
    std::uint16_t LastIndex;
    // The last index the control reports after reading the points.
    std::int32_t StoredLastIndex;
    // Expected A values, with -1 wherever a point became a separator.
    std::vector<double> A;
    // Expected B values, likewise.
    std::vector<double> B;
};

// A last index of 10 over three points is cut to 2, the index of the last point; with no points at
// all a single (-1, -1) separator is stored at index 0; any NaN or infinite coordinate turns its
// whole point into a separator.
TEST(TernaryBoundaries, BadInputIsReadDefensively) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const BoundaryRow rows[] = {
        {"LastIndex beyond the points uses the points there are",
         {{10, 1}, {20, 2}, {30, 3}},
         10,
         2,
         {10, 20, 30},
         {1, 2, 3}},
        {"LastIndex short of the points uses only the first ones",
         {{10, 1}, {20, 2}, {30, 3}},
         1,
         1,
         {10, 20},
         {1, 2}},
        {"no points at all", {}, 5, 0, {-1}, {-1}},
        {"a NaN A becomes a separator",
         {{10, 1}, {nan, 2}, {30, 3}},
         2,
         2,
         {10, -1, 30},
         {1, -1, 3}},
        {"a NaN B becomes a separator",
         {{10, 1}, {20, nan}, {30, 3}},
         2,
         2,
         {10, -1, 30},
         {1, -1, 3}},
        {"an infinite value becomes a separator",
         {{inf, 1}, {20, -inf}, {30, 3}},
         2,
         2,
         {-1, -1, 30},
         {-1, -1, 3}},
    };
    // Every row runs on its own control.
    for (const BoundaryRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TPD3cDig dig;
        dig.SetSplinesData({row.Points, row.LastIndex});
        EXPECT_EQ(dig.CurveLastIndex(), row.StoredLastIndex);
        EXPECT_EQ(dig.CurveA(), row.A);
        EXPECT_EQ(dig.CurveB(), row.B);
        // With drawing switched on, painting must get through whatever the cleaning left,
        // including the lone separator.
        dig.SetDrawSplines(true);
        dig.Update();  // draws whatever is left without trouble
    }
}

// ---- Isotherm settings -------------------------------------------------------------------------

// One writer of TIsotherm: the value written, what is stored, and whether the computed isotherms
// go stale. Trunc is toward zero: Step 249 -> Trunc(4.98) * 50 = 200; MethodStep 1.9 ->
// Trunc(7.6) * 0.25 = 1.75, 0.6 -> Trunc(2.4) * 0.25 = 0.5; SignStep 49 -> Trunc(9.8) * 5 = 45.
struct IsothermRow {
    // Row label shown through SCOPED_TRACE.
    const char* Name;
    // A writer of one TIsotherm setting.
    std::function<void(TIsotherm&)> Write;
    // Reads that setting back as a double, so one row type fits integer, float, colour and boolean
    // settings.
    std::function<double(const TIsotherm&)> Read;
    // The value expected after normalising.
    double Stored;
    // Whether the write makes computed isotherms stale.
    bool Stale;
};

// Builds the rows that both the owned and the standalone isotherm tests run.
std::vector<IsothermRow> IsothermRows() {
    // Each factory takes a value and returns a writer closure holding it, so a row reads as
    // error(25) rather than a full lambda.
    const auto error = [](std::uint8_t v) { return [v](TIsotherm& i) { i.SetError(v); }; };
    const auto step = [](std::int32_t v) { return [v](TIsotherm& i) { i.SetStep(v); }; };
    const auto methodStep = [](float v) { return [v](TIsotherm& i) { i.SetMethodStep(v); }; };
    const auto signStep = [](std::uint8_t v) { return [v](TIsotherm& i) { i.SetSignStep(v); }; };
    const auto smoothedTimes = [](std::uint8_t v) {
        return [v](TIsotherm& i) { i.SetSmoothedTimes(v); };
    };
    const auto simplifiedTimes = [](std::uint8_t v) {
        return [v](TIsotherm& i) { i.SetSimplifiedTimes(v); };
    };
    // Readers that turn the setting into a double for comparison with Stored.
    const auto readError = [](const TIsotherm& i) { return static_cast<double>(i.Error()); };
    const auto readStep = [](const TIsotherm& i) { return static_cast<double>(i.Step()); };
    const auto readMethodStep = [](const TIsotherm& i) {
        return static_cast<double>(i.MethodStep());
    };
    const auto readSignStep = [](const TIsotherm& i) { return static_cast<double>(i.SignStep()); };
    const auto readSmoothedTimes = [](const TIsotherm& i) {
        return static_cast<double>(i.SmoothedTimes());
    };
    const auto readSimplifiedTimes = [](const TIsotherm& i) {
        return static_cast<double>(i.SimplifiedTimes());
    };
    // Ranges as the rows show them: Error 1 to 10, Step multiples of 50 from 50 to 250, MethodStep
    // multiples of 0.25 from 0.25 to 3, SignStep multiples of 5 from 5 to 50, SmoothedTimes 1 to
    // 5, SimplifiedTimes 1 to 3. Step 120 gives Trunc(2.4) * 50 = 100, and 30 and -100 are raised
    // to 50. Step, SignStep, colour, width and Signed never make the isotherms stale.
    return {
        {"Error 0 gives 1", error(0), readError, 1, true},
        {"Error 25 gives 10", error(25), readError, 10, true},
        {"Error 7 stays", error(7), readError, 7, true},
        {"Step 120 gives 100", step(120), readStep, 100, false},
        {"Step 30 gives 50", step(30), readStep, 50, false},
        {"Step 249 gives 200", step(249), readStep, 200, false},
        {"Step 300 gives 250", step(300), readStep, 250, false},
        {"Step -100 gives 50", step(-100), readStep, 50, false},
        {"MethodStep 0.6 gives 0.5", methodStep(0.6f), readMethodStep, 0.5, true},
        {"MethodStep 1.9 gives 1.75", methodStep(1.9f), readMethodStep, 1.75, true},
        {"MethodStep 0.1 gives 0.25", methodStep(0.1f), readMethodStep, 0.25, true},
        {"MethodStep 5 gives 3", methodStep(5), readMethodStep, 3, true},
        {"MethodStep 0.25 stays", methodStep(0.25f), readMethodStep, 0.25, true},
        {"SignStep 7 gives 5", signStep(7), readSignStep, 5, false},
        {"SignStep 3 gives 5", signStep(3), readSignStep, 5, false},
        {"SignStep 49 gives 45", signStep(49), readSignStep, 45, false},
        {"SignStep 60 gives 50", signStep(60), readSignStep, 50, false},
        {"SmoothedTimes 0 gives 1", smoothedTimes(0), readSmoothedTimes, 1, true},
        {"SmoothedTimes 9 gives 5", smoothedTimes(9), readSmoothedTimes, 5, true},
        {"SimplifiedTimes 0 gives 1", simplifiedTimes(0), readSimplifiedTimes, 1, true},
        {"SimplifiedTimes 4 gives 3", simplifiedTimes(4), readSimplifiedTimes, 3, true},
        {"SimplifiedTimes 2 stays", simplifiedTimes(2), readSimplifiedTimes, 2, true},
        {"Color", [](TIsotherm& i) { i.SetColor(platform::clRed); },
         [](const TIsotherm& i) {
             // The colour goes through its 32-bit value so that it fits the double reader.
             return static_cast<double>(static_cast<std::uint32_t>(i.Color()));
         },
         static_cast<double>(static_cast<std::uint32_t>(platform::clRed)), false},
        {"Width", [](TIsotherm& i) { i.SetWidth(5); },
         [](const TIsotherm& i) { return static_cast<double>(i.Width()); }, 5, false},
        // From dots to lines, which are made of the grid differently.
        {"GraphType", [](TIsotherm& i) { i.SetGraphType(pd3c::itSpline); },
         [](const TIsotherm& i) { return static_cast<double>(i.GraphType()); }, pd3c::itSpline,
         true},
        {"Signed", [](TIsotherm& i) { i.SetSigned(false); },
         [](const TIsotherm& i) { return i.Signed() ? 1.0 : 0.0; }, 0, false},
        {"Method", [](TIsotherm& i) { i.SetMethod(pd3c::imCenterRadial); },
         [](const TIsotherm& i) { return static_cast<double>(i.Method()); }, pd3c::imCenterRadial,
         true},
        {"Smoothed", [](TIsotherm& i) { i.SetSmoothed(false); },
         [](const TIsotherm& i) { return i.Smoothed() ? 1.0 : 0.0; }, 0, true},
        {"Simplified", [](TIsotherm& i) { i.SetSimplified(true); },
         [](const TIsotherm& i) { return i.Simplified() ? 1.0 : 0.0; }, 1, true},
    };
}

// Every row writes a value whose raw form differs from the default, so every write must request a
// paint, whatever it does to Calculated.
TEST(IsothermSettings, WritersNormaliseMarkStaleAndRepaint) {
    for (const IsothermRow& row : IsothermRows()) {
        SCOPED_TRACE(row.Name);
        TPD3cDig dig;
        // Marked as computed before the paint, so the paint flag starts false and Calculated
        // starts true for the write under test.
        dig.Isotherms().SetCalculated(true);
        dig.Update();
        row.Write(dig.Isotherms());
        EXPECT_EQ(row.Read(dig.Isotherms()), row.Stored);
        EXPECT_EQ(dig.Isotherms().Calculated(), !row.Stale);
        EXPECT_TRUE(dig.PaintPending());
    }
}

// Without a control the writers store their values and request nothing.
TEST(IsothermSettings, WritersWithoutADiagramOnlyStore) {
    // The same rows on a TIsotherm with no diagram: the stored values and staleness must match the
    // owned case.
    for (const IsothermRow& row : IsothermRows()) {
        SCOPED_TRACE(row.Name);
        TIsotherm iso;
        iso.SetCalculated(true);
        row.Write(iso);
        EXPECT_EQ(row.Read(iso), row.Stored);
        EXPECT_EQ(iso.Calculated(), !row.Stale);
    }
}

// The raw value is compared: writing the stored value does nothing, while a value that differs
// but normalises to the stored one stores it again, marks stale (where the setting does) and
// repaints.
TEST(IsothermSettings, RawEqualDoesNothingButNormalisingToTheSameStillActs) {
    // Each row prepares a stored value, then writes the same raw value or one that normalises to
    // it.
    const struct {
        const char* Name;
        std::function<void(TIsotherm&)> Prepare;
        std::function<void(TIsotherm&)> Write;
        std::function<double(const TIsotherm&)> Read;
        double Stored;
        // Whether the write requests a paint.
        bool Acts;
        // Whether the write makes the isotherms stale.
        bool Stale;
    } rows[] = {
        {"Error 10 then 10", [](TIsotherm& i) { i.SetError(10); },
         [](TIsotherm& i) { i.SetError(10); },
         [](const TIsotherm& i) { return static_cast<double>(i.Error()); }, 10, false, false},
        {"Error 10 then 30", [](TIsotherm& i) { i.SetError(10); },
         [](TIsotherm& i) { i.SetError(30); },
         [](const TIsotherm& i) { return static_cast<double>(i.Error()); }, 10, true, true},
        {"Step 250 then 250", [](TIsotherm& i) { i.SetStep(250); },
         [](TIsotherm& i) { i.SetStep(250); },
         [](const TIsotherm& i) { return static_cast<double>(i.Step()); }, 250, false, false},
        {"Step 250 then 300", [](TIsotherm& i) { i.SetStep(250); },
         [](TIsotherm& i) { i.SetStep(300); },
         [](const TIsotherm& i) { return static_cast<double>(i.Step()); }, 250, true, false},
        {"MethodStep 0.5 then 0.6", [](TIsotherm& i) { i.SetMethodStep(0.5f); },
         [](TIsotherm& i) { i.SetMethodStep(0.6f); },
         [](const TIsotherm& i) { return static_cast<double>(i.MethodStep()); }, 0.5, true, true},
        {"Width 2 then 2", [](TIsotherm&) {}, [](TIsotherm& i) { i.SetWidth(2); },
         [](const TIsotherm& i) { return static_cast<double>(i.Width()); }, 2, false, false},
    };
    // Step 250 then 300 stores 250 and repaints but never goes stale, since Step does not touch
    // the computation; MethodStep 0.5 then 0.6 both repaints and goes stale. Width 2 needs no
    // preparation: 2 is its default.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TPD3cDig dig;
        // Prepared before the isotherms are marked as computed, because the preparing write may
        // itself make them stale.
        row.Prepare(dig.Isotherms());
        dig.Isotherms().SetCalculated(true);
        dig.Update();
        row.Write(dig.Isotherms());
        EXPECT_EQ(row.Read(dig.Isotherms()), row.Stored);
        EXPECT_EQ(dig.PaintPending(), row.Acts);
        EXPECT_EQ(dig.Isotherms().Calculated(), !row.Stale);
    }
}

// ---- Ownership ---------------------------------------------------------------------------------

TEST(TernaryOwnership, SubstanceWritersTakeOverTheValuesIntoTheControlsOwnInstances) {
    // Each substance writer copies the values into the control's own instance and leaves the
    // source with its owner.
    const struct {
        const char* Name;
        std::function<void(TPD3cDig&, const pd::TSubstance&)> Write;
        std::function<pd::TSubstance&(TPD3cDig&)> Read;
    } rows[] = {
        {"A", [](TPD3cDig& d, const pd::TSubstance& s) { d.SetSubstanceA(s); },
         [](TPD3cDig& d) -> pd::TSubstance& { return d.SubstanceA(); }},
        {"B", [](TPD3cDig& d, const pd::TSubstance& s) { d.SetSubstanceB(s); },
         [](TPD3cDig& d) -> pd::TSubstance& { return d.SubstanceB(); }},
        {"C", [](TPD3cDig& d, const pd::TSubstance& s) { d.SetSubstanceC(s); },
         [](TPD3cDig& d) -> pd::TSubstance& { return d.SubstanceC(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TPD3cDig dig;
        // The address of the control's own instance, checked below to be the same one after the
        // write.
        const pd::TSubstance* own = &row.Read(dig);
        {
            // A substance of another control, given away and then destroyed with it.
            auto other = std::make_unique<TPD3cDig>();
            // The source is another control's substance, filled with values different from the
            // defaults.
            other->SubstanceA().SetName("Al2O3");
            other->SubstanceA().SetMolMass(101.96f);
            other->SubstanceA().SetElement("Al");
            other->SubstanceA().SetElementAtoms(2);
            // Painting first so the check below sees only the substance write.
            dig.Update();
            row.Write(dig, other->SubstanceA());
            EXPECT_TRUE(dig.PaintPending()) << "the corner's name and mass are shown";
            // The source keeps its own owner after the copy.
            EXPECT_EQ(other->SubstanceA().Owner(), other.get()) << "the source is left alone";
        }
        // By now the source control has been destroyed at the end of the block, so the values read
        // here must live in this control's own instance.
        pd::TSubstance& held = row.Read(dig);
        EXPECT_EQ(&held, own);
        EXPECT_EQ(held.Owner(), &dig);
        EXPECT_EQ(held.Name(), "Al2O3");
        // BaseName follows the copied name.
        EXPECT_EQ(held.BaseName(), "Al2O3");
        EXPECT_EQ(held.MolMass(), 101.96f);
        EXPECT_EQ(held.Element(), "Al");
        EXPECT_EQ(held.ElementAtoms(), 2);
        // Renaming it now reaches this control.
        dig.Update();
        // A rename through the held instance reaches this control and requests a paint.
        held.SetName("Corundum");
        EXPECT_TRUE(dig.PaintPending());
        EXPECT_EQ(held.BaseName(), "Corundum");
    }
}

// A substance with no owner is copied in the same way and stays without an owner itself.
TEST(TernaryOwnership, ASubstanceWithoutOwnerIsTakenOverToo) {
    TPD3cDig dig;
    pd::TSubstance loose;
    loose.SetName("SiO2");
    dig.SetSubstanceC(loose);
    EXPECT_EQ(dig.SubstanceC().Name(), "SiO2");
    EXPECT_EQ(dig.SubstanceC().Owner(), &dig);
    EXPECT_EQ(loose.Owner(), nullptr);
    // Writing the instance onto itself leaves its values as they were.
    dig.SetSubstanceC(dig.SubstanceC());  // its own values again
    EXPECT_EQ(dig.SubstanceC().Name(), "SiO2");
}

// The isotherm writer copies every setting into the control's own instance and leaves the source
// with its diagram.
TEST(TernaryOwnership, IsothermWriterTakesOverTheSettingsIntoTheControlsOwnInstance) {
    TPD3cDig dig;
    const TIsotherm* own = &dig.Isotherms();
    {
        auto other = std::make_unique<TPD3cDig>();
        // The other control's settings, each changed from its default.
        TIsotherm& source = other->Isotherms();
        source.SetColor(platform::clRed);
        source.SetError(5);
        source.SetGraphType(pd3c::itPolyline);
        source.SetMethod(pd3c::imCenterRadial);
        source.SetMethodStep(0.5f);
        source.SetSigned(false);
        source.SetSignStep(20);
        source.SetSimplified(true);
        source.SetSimplifiedTimes(2);
        source.SetSmoothed(false);
        source.SetSmoothedTimes(4);
        source.SetStep(150);
        source.SetWidth(3);
        // Copied while the source control still exists; it is destroyed at the end of the block.
        dig.SetIsotherms(source);
        EXPECT_EQ(source.Diagram(), other.get()) << "the source is left alone";
    }
    const TIsotherm& held = dig.Isotherms();
    // Still the control's own instance, now holding the copied settings and this control as its
    // diagram.
    EXPECT_EQ(&held, own);
    EXPECT_EQ(held.Diagram(), &dig);
    EXPECT_EQ(held.Color(), platform::clRed);
    EXPECT_EQ(held.Error(), 5);
    EXPECT_EQ(held.GraphType(), pd3c::itPolyline);
    EXPECT_EQ(held.Method(), pd3c::imCenterRadial);
    EXPECT_EQ(held.MethodStep(), 0.5f);
    EXPECT_FALSE(held.Signed());
    EXPECT_EQ(held.SignStep(), 20);
    EXPECT_TRUE(held.Simplified());
    EXPECT_EQ(held.SimplifiedTimes(), 2);
    EXPECT_FALSE(held.Smoothed());
    EXPECT_EQ(held.SmoothedTimes(), 4);
    EXPECT_EQ(held.Step(), 150);
    EXPECT_EQ(held.Width(), 3);
    // Its writers now repaint this control.
    dig.Update();
    // 200 differs from the copied 150, so the write repaints this control.
    dig.Isotherms().SetStep(200);
    EXPECT_TRUE(dig.PaintPending());
}

// Settings with no diagram are copied too, and the source keeps nullptr as its diagram.
TEST(TernaryOwnership, StandaloneIsothermSettingsAreTakenOver) {
    TPD3cDig dig;
    TIsotherm loose;
    loose.SetWidth(4);
    dig.SetIsotherms(loose);
    EXPECT_EQ(dig.Isotherms().Width(), 4);
    EXPECT_EQ(dig.Isotherms().Diagram(), &dig);
    EXPECT_EQ(loose.Diagram(), nullptr);
    // Writing the control's own settings onto themselves keeps both the values and the diagram.
    dig.SetIsotherms(dig.Isotherms());
    EXPECT_EQ(dig.Isotherms().Width(), 4);
    EXPECT_EQ(dig.Isotherms().Diagram(), &dig);
}

}  // namespace

// Calculated and the levels describe the control's own isotherm point lists, so they are never
// taken from another instance: one that another control has computed would otherwise pass off
// lists this control never computed (or computed for other settings) as current. A setting that
// changes the computed points marks this control's lists stale, as its writer would.
TEST(TernaryOwnership, IsothermWriterKeepsTheControlsOwnComputationState) {
    // Each row says whether this control had computed, how the source's settings differ, and what
    // Calculated should read after the copy.
    const struct {
        const char* Name;
        bool OwnCalculated;
        std::function<void(TIsotherm&)> Differ;
        // Expected Calculated: it stays as it was unless a copied setting that changes the
        // computed points differs; colour and Step never count.
        bool Calculated;
    } rows[] = {
        {"nothing computed here, the source computed", false, [](TIsotherm&) {}, false},
        {"computed here, same settings", true, [](TIsotherm&) {}, true},
        {"computed here, another colour", true, [](TIsotherm& i) { i.SetColor(platform::clRed); },
         true},
        {"computed here, another step", true, [](TIsotherm& i) { i.SetStep(200); }, true},
        {"computed here, another sampling step", true, [](TIsotherm& i) { i.SetMethodStep(0.5f); },
         false},
        {"computed here, another error", true, [](TIsotherm& i) { i.SetError(4); }, false},
        {"computed here, another method", true,
         [](TIsotherm& i) { i.SetMethod(pd3c::imCenterRadial); }, false},
        {"computed here, no smoothing", true, [](TIsotherm& i) { i.SetSmoothed(false); }, false},
        {"computed here, more smoothing", true, [](TIsotherm& i) { i.SetSmoothedTimes(5); }, false},
        {"computed here, thinning", true, [](TIsotherm& i) { i.SetSimplified(true); }, false},
        {"computed here, more thinning", true, [](TIsotherm& i) { i.SetSimplifiedTimes(3); },
         false},
        {"computed here, lines instead of dots", true,
         [](TIsotherm& i) { i.SetGraphType(pd3c::itSpline); }, false},
    };
    // The source is always marked as computed, with its own levels, so a copy that took them over
    // would show here.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TPD3cDig dig;
        dig.Isotherms().SetCalculated(row.OwnCalculated);
        // This control's own levels, which must survive the copy unchanged.
        dig.Isotherms().SetLevels(1400, 1600, 5);
        TPD3cDig other;
        row.Differ(other.Isotherms());
        // Marked as computed after Differ, so the source reads as computed whatever Differ did to
        // it.
        other.Isotherms().SetCalculated(true);
        other.Isotherms().SetLevels(1300, 2000, 15);
        // The settings are copied from the other control's instance onto this one.
        dig.SetIsotherms(other.Isotherms());
        EXPECT_EQ(dig.Isotherms().Calculated(), row.Calculated);
        // The source's levels of 1300, 2000 and 15 are never taken over: this control keeps 1400,
        // 1600 and 5.
        EXPECT_EQ(dig.Isotherms().LowLevel(), 1400);
        EXPECT_EQ(dig.Isotherms().HighLevel(), 1600);
        EXPECT_EQ(dig.Isotherms().LevelCount(), 5);
    }
}
