/*
 * Checks that TPD2cDig keeps its state consistent under hostile input: composition limits fed out
 * of order or non-finite, unusable molar masses, unit changes on one-step ranges, ranges narrower
 * than a pixel, pointer coordinates at the integer limits, limit changes while zoomed, enum values
 * outside their enumerations, and switches flipped mid-drag. Most tests build a fresh control for
 * each table row, often load the built-in diagram and size it, then drive setters or mouse events
 * and assert invariants after each step. The RecordedMessages fixture collects the messages the
 * control emits, so refusals can be counted and matched by prefix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "support/BinaryControlFixture.h"
#include "support/PixelProbes.h"

namespace {

using pd2c::TPD2cDig;

// Non-finite values are fed straight to the limit setters in the composition table below.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

using CompositionRange = pd2c_test::RecordedMessages;

// Whatever the sequence of values, the composition range stays ordered within 0..100: a value
// that would meet or pass the other limit is replaced by the other limit -+ 10, held in range.
TEST_F(CompositionRange, NoSequenceOfValuesInvertsOrEmptiesIt) {
    // One setter call: low selects SetLowCLimit, otherwise SetHighCLimit.
    struct Step {
        bool low;
        double value;
    };
    struct Row {
        std::string name;
        std::vector<Step> steps;
        double low;
        double high;
    };
    // Each row lists its setter calls in order and the range expected after the last one. In the
    // second row, high 50 falls below low 95, so it becomes 95 + 10, held at 100; low 104 then
    // passes 100 and becomes 100 - 10 = 90; the final high 200 still leaves 90..100.
    const std::vector<Row> rows = {
        // The low replacement 5 - 10 is held at 0; -2 is then at or below the low limit 0.
        {"high limit under ten", {{false, 5}, {true, 50}, {false, -2}, {true, -1}}, 0, 10},
        // The high replacement 95 + 10 is held at 100.
        {"low limit over ninety", {{true, 95}, {false, 50}, {true, 104}, {false, 200}}, 90, 100},
        {"infinities", {{false, -Inf}, {true, Inf}, {true, -Inf}, {false, Inf}}, 0, 100},
        {"not a number", {{true, NaN}, {false, NaN}}, 0, 100},
        {"huge values", {{true, 1e300}, {false, -1e300}}, 90, 100},
    };
    // A new control for each row, so one row's limits never carry into the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPD2cDig dig;
        for (const Step& step : row.steps) {
            if (step.low) {
                dig.SetLowCLimit(step.value);
            } else {
                dig.SetHighCLimit(step.value);
            }
            // Asserted after every step rather than only at the end, so the first step that breaks
            // the ordering stops the row.
            ASSERT_LE(0, dig.LowCLimit());
            ASSERT_LT(dig.LowCLimit(), dig.HighCLimit());
            ASSERT_LE(dig.HighCLimit(), 100);
        }
        EXPECT_EQ(dig.LowCLimit(), row.low);
        EXPECT_EQ(dig.HighCLimit(), row.high);
        // Nothing zooms here, so the full view is expected to follow the limits exactly.
        EXPECT_EQ(dig.FullLowC(), row.low);
        EXPECT_EQ(dig.FullHighC(), row.high);
    }
}

using MolarMasses = pd2c_test::RecordedMessages;

// A molar mass that is not a finite, positive, normal number, or lies outside what a substance
// can weigh (0.001 to 10^9 g/mol), is refused with a message, and a later mole-mass change
// converts with the old one.
TEST_F(MolarMasses, UnusableValuesAreRefusedWithAMessage) {
    const std::string notPositive = "Molar mass must be a positive number:";
    const std::string outOfRange = "Molar mass must be between 0.001 and 1000000000:";
    // Zeros of both signs, negatives, NaN, infinities and subnormal floats (1e-40 lies below the
    // smallest normal float) expect the positive-number message; the smallest normal float is
    // positive but under 0.001, so it expects the range message.
    const std::vector<std::pair<float, std::string>> bad = {
        {0.0f, notPositive},
        {-0.0f, notPositive},
        {-60.0f, notPositive},
        {std::numeric_limits<float>::quiet_NaN(), notPositive},
        {std::numeric_limits<float>::infinity(), notPositive},
        {-std::numeric_limits<float>::infinity(), notPositive},
        {std::numeric_limits<float>::denorm_min(), notPositive},
        {1e-40f, notPositive},
        {std::numeric_limits<float>::min(), outOfRange},
        {0.00099f, outOfRange},
        {1.01e9f, outOfRange},
        {1e20f, outOfRange},
        {std::numeric_limits<float>::max(), outOfRange},
    };
    for (const auto& [value, message] : bad) {
        SCOPED_TRACE(value);
        // Cleared for each value, so the size check counts only the message for this value.
        messages.clear();
        TPD2cDig dig;
        pd2c_test::LoadBuiltinDiagram(dig);
        // Set before the refused mass, so the later switch to mole percent yields 12.85 only if
        // Al2O3's mass was left unchanged.
        dig.SetLowCLimit(20);
        dig.SubstanceB().SetMolMass(value);
        EXPECT_EQ(dig.SubstanceB().MolMass(), pd2c_test::MolMassAl2O3);
        ASSERT_EQ(messages.size(), 1u);
        // rfind at position 0 is a prefix test; the value printed after the colon is not compared.
        EXPECT_EQ(messages[0].rfind(message, 0), 0u) << messages[0];
        dig.SetCUnits(pd::cuMolPercents);
        EXPECT_NEAR(dig.LowCLimit(), 12.85, 0.01);  // 20 mass % of Al2O3 in mole %
        EXPECT_EQ(dig.HighCLimit(), 100);
    }
    messages.clear();
    // The range's own ends are accepted, and no message at all may be recorded for them.
    for (const float value : {1e-3f, 1e9f}) {
        TPD2cDig dig;
        dig.SubstanceA().SetMolMass(value);
        EXPECT_EQ(dig.SubstanceA().MolMass(), value);
    }
    EXPECT_TRUE(messages.empty());
}

// A change of basis is monotonic, but rounding can bring two close limits onto one double; they
// stay one representable step apart, within 0..100, in their order.
TEST_F(MolarMasses, AUnitChangeNeverEmptiesTheCompositionRange) {
    struct Row {
        float molMassA;
        float molMassB;
        pd::TCUnits from;
        pd::TCUnits to;
    };
    // Besides the real oxides, the extreme masses 1e-3 and 1e9 in both orders give the most
    // lopsided conversions, each run in both directions.
    const std::vector<Row> rows = {
        {pd2c_test::MolMassSiO2, pd2c_test::MolMassAl2O3, pd::cuMassPercents, pd::cuMolPercents},
        {pd2c_test::MolMassSiO2, pd2c_test::MolMassAl2O3, pd::cuMolPercents, pd::cuMassPercents},
        {1e-3f, 1e9f, pd::cuMolPercents, pd::cuMassPercents},
        {1e-3f, 1e9f, pd::cuMassPercents, pd::cuMolPercents},
        {1e9f, 1e-3f, pd::cuMolPercents, pd::cuMassPercents},
        {1e9f, 1e-3f, pd::cuMassPercents, pd::cuMolPercents},
    };
    const double lows[] = {0, 1e-300, 1e-9, 0.5, 10, 33.3, 50, 77.7, 99.9999, 100};
    for (const Row& row : rows) {
        for (const double low : lows) {
            for (const bool oneStep : {true, false}) {
                // With oneStep the high limit is the next double above low, the narrowest range a
                // double allows; otherwise the range is ten wide.
                const double high = oneStep ? std::nextafter(low, 101.0) : low + 10;
                SCOPED_TRACE(std::to_string(row.molMassA) + " " + std::to_string(low));
                TPD2cDig dig;
                dig.SetCUnits(row.from);
                dig.SubstanceA().SetMolMass(row.molMassA);
                dig.SubstanceB().SetMolMass(row.molMassB);
                // When the high end would pass 100 it is capped, and the low end becomes the
                // double just below 100. For example, low 100 with oneStep gives high =
                // nextafter(100, 101), so top = 100 and bottom = nextafter(100, 0).
                const double top = std::min(high, 100.0);
                const double bottom = top == high ? low : std::nextafter(100.0, 0.0);
                // The high limit is set before the low one, and the assert below confirms the
                // control took both as an ordered range before any conversion.
                dig.SetHighCLimit(top);
                dig.SetLowCLimit(bottom);
                ASSERT_LT(dig.LowCLimit(), dig.HighCLimit());
                dig.SetCUnits(row.to);
                EXPECT_LE(0, dig.LowCLimit());
                EXPECT_LT(dig.LowCLimit(), dig.HighCLimit());
                EXPECT_LE(dig.HighCLimit(), 100);
                // The unit change must carry the full view along with the limits.
                EXPECT_EQ(dig.FullLowC(), dig.LowCLimit());
                EXPECT_EQ(dig.FullHighC(), dig.HighCLimit());
            }
        }
    }
}

// A seed off the axis where the mole-mass formula's denominator vanishes keeps its value
// instead of becoming infinite: w / MB + (100 - w) / MA = 0 at w = 100 MB / (MB - MA).
TEST_F(MolarMasses, AValueTheConversionCannotTakeIsLeftAsItWas) {
    // With MA = 60 and MB = 100, a seed of 250 gives 250/100 + (100 - 250)/60 = 2.5 - 2.5 = 0, so
    // the conversion has no finite result for it.
    TPD2cDig dig;
    dig.SubstanceA().SetMolMass(60);
    dig.SubstanceB().SetMolMass(100);
    dig.SetCUnits(pd::cuMassPercents);
    // Two areas, so one seed sits on the singular value and the other on an ordinary one.
    dig.SetAreas(2);
    dig.AreaList()[0].SeedX = 250;  // 100 * 100 / 40
    dig.AreaList()[1].SeedX = 50;
    dig.SetCUnits(pd::cuMolPercents);
    // The unconvertible seed stays 250 instead of turning infinite, while the second seed still
    // converts to 37.5.
    EXPECT_EQ(dig.AreaList()[0].SeedX, 250);
    EXPECT_NEAR(dig.AreaList()[1].SeedX, 37.5, 1e-5);  // (50 / 100) / (50 / 100 + 50 / 60)
}

// Ranges the setters accept but that no pixel can resolve, and marks far beyond the limits:
// the picture is still drawn, without overflow (the sanitizer run would report it), and a mark
// that cannot be seen draws nothing.
TEST(PixelArithmetic, NarrowRangesAndFarMarksPaintWithoutOverflow) {
    struct Row {
        std::string name;
        double lowC;
        double highC;
        double markA;
    };
    const std::vector<Row> rows = {
        {"one ten-millionth of a percent", 1, 1.0000001, 1},
        {"in the middle", 50.5, 50.5000001, 50.5},
        {"at the bottom of the doubles", 1e-300, 2e-300, 35},
        {"a mark at 1e10 percent", 0, 100, 1e10},
        {"35 percent over a range of 1e-9", 0, 1e-9, 35},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPD2cDig dig;
        // Value and co-phase tables are off and a grid over the whole scale is on, so painting
        // must map every grid step of a range no pixel can resolve.
        dig.SetSize(800, 600);
        dig.SetValuesTable(false);
        dig.SetCoPhasesTable(false);
        dig.SetGridType(pd2c::gtOverAllScale);
        dig.SetCAxisStep(2);
        dig.SetHighCLimit(row.highC);
        dig.SetLowCLimit(row.lowC);
        // Exact equality shows the setters accepted these tiny ranges rather than widening them.
        ASSERT_EQ(dig.LowCLimit(), row.lowC);
        ASSERT_EQ(dig.HighCLimit(), row.highC);
        dig.Update();
        const platform::TBitmap unmarked = dig.Screen();
        const pd2c::TPlotRect& plot = dig.Mapping().Plot;
        // A white pixel just inside the plot and a black one on its left edge show the picture was
        // actually drawn.
        EXPECT_EQ(picture_test::At(unmarked, plot.Left + 3, plot.Top + 5), platform::clWhite);
        EXPECT_TRUE(picture_test::IsBlack(unmarked, plot.Left, plot.Top + plot.Height / 2));

        dig.SetMarkMode(true);
        dig.MarkedPoint().A = row.markA;
        dig.MarkedPoint().T = 500;
        dig.MarkedPoint().Visible = true;
        dig.Repaint();
        // X may land far outside the control; a mark within five pixels of the edges counts as
        // visible. Painting must change the screen exactly when it is.
        const int x = dig.Mapping().X(row.markA);
        const bool visible = x >= -5 && x <= dig.Width() + 5;
        EXPECT_EQ(platform::testing::Difference(dig.Screen(), unmarked).empty(), !visible);
    }
}

// What the pointer does far outside, with coordinates at the integer limits.
TEST(PixelArithmetic, PointerEventsAtTheIntegerLimitsAreHarmless) {
    TPD2cDig dig;
    pd2c_test::LoadBuiltinDiagram(dig);
    dig.SetMouseGrid(true);
    dig.SetSize(800, 600);
    dig.Update();
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    // The five pairs mix both integer limits with in-range coordinates; each runs a move, a left
    // drag back to the centre, a right click and a final move.
    for (const auto& [x, y] : {std::pair{lo, lo}, {hi, hi}, {lo, hi}, {hi, 300}, {400, lo}}) {
        dig.MouseMove({}, x, y);
        dig.MouseDown(platform::mbLeft, platform::ssLeft, x, y);
        dig.MouseMove(platform::ssLeft, 400, 300);
        dig.MouseUp(platform::mbLeft, {}, x, y);
        dig.MouseDown(platform::mbRight, platform::ssRight, x, y);
        dig.MouseUp(platform::mbRight, {}, x, y);
        dig.MouseMove({}, x, y);
        // The pointer can never be over an area at such coordinates, and the following Update must
        // paint without trouble.
        EXPECT_FALSE(dig.CursorOnArea());
        dig.Update();
    }
}

// The zoom window, the limits and the full view agree whatever the host sets while zoomed in:
// the window stays inside the full view, and zooming out brings back exactly the full view.
struct ZoomStateRow {
    // The full range, the zoom window and a change applied while zoomed.
    std::string name;
    double lowC;
    double highC;
    pd2c::TZoomRange window;
    std::function<void(TPD2cDig&)> change;
};

// EXPECT rather than ASSERT, so every broken relation is reported, not only the first.
void ExpectWindowInsideFullView(const TPD2cDig& dig) {
    EXPECT_LE(dig.FullLowC(), dig.LowCLimit());
    EXPECT_LE(dig.HighCLimit(), dig.FullHighC());
    EXPECT_LE(dig.FullLowT(), dig.LowTLimit());
    EXPECT_LE(dig.HighTLimit(), dig.FullHighT());
    EXPECT_LT(dig.LowCLimit(), dig.HighCLimit());
    EXPECT_LT(dig.LowTLimit(), dig.HighTLimit());
}

using ZoomState = pd2c_test::RecordedMessages;

TEST_F(ZoomState, LimitsSetWhileZoomedStayInsideTheFullViewAndZoomingOutRestoresIt) {
    // Used by rows that test only where the zoom window lands.
    const auto nothing = [](TPD2cDig&) {};
    const std::vector<ZoomStateRow> rows = {
        {"low temperature below the full view",
         50,
         100,
         {{50, 60}, {1400, 1500}},
         [](TPD2cDig& dig) { dig.SetLowTLimit(1000); }},
        {"high temperature above the full view",
         50,
         100,
         {{50, 60}, {1800, 2000}},
         [](TPD2cDig& dig) { dig.SetHighTLimit(2500); }},
        {"low composition below the full view",
         50,
         100,
         {{50, 60}, {1400, 1500}},
         [](TPD2cDig& dig) { dig.SetLowCLimit(10); }},
        {"high composition above the full view",
         50,
         90,
         {{80, 90}, {1400, 1500}},
         [](TPD2cDig& dig) { dig.SetHighCLimit(100); }},
        {"a refused low composition",
         50,
         100,
         {{50, 60}, {1400, 1500}},
         [](TPD2cDig& dig) { dig.SetLowCLimit(70); }},
        {"a window reaching below the full view", 55, 100, {{50, 60}, {1400, 1500}}, nothing},
        {"a window reaching above the full view", 0, 95, {{90, 100}, {1900, 2000}}, nothing},
    };
    for (const ZoomStateRow& row : rows) {
        SCOPED_TRACE(row.name);
        TPD2cDig dig;
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetSize(800, 600);
        // Sets the full temperature view to 1400..2000; the window rows reach below or above the
        // full composition range in some cases, and ZoomInTo must still end with the window inside
        // it.
        dig.SetHighTLimit(2000);
        dig.SetLowTLimit(1400);
        dig.SetHighCLimit(row.highC);
        dig.SetLowCLimit(row.lowC);
        pd2c_test::ZoomInTo(dig, row.window.C.Low, row.window.C.High, row.window.T.Low,
                            row.window.T.High);
        ASSERT_TRUE(dig.Zoomed());
        ExpectWindowInsideFullView(dig);
        // The change runs while zoomed; the lines below expect it to leave the full view at its
        // starting values, even when it names a limit beyond that view or is refused outright.
        row.change(dig);
        dig.Update();
        ExpectWindowInsideFullView(dig);
        EXPECT_EQ(dig.FullLowC(), row.lowC);
        EXPECT_EQ(dig.FullHighC(), row.highC);
        EXPECT_EQ(dig.FullLowT(), 1400);
        EXPECT_EQ(dig.FullHighT(), 2000);

        // Zooming out must restore exactly the starting limits, whatever the change did.
        dig.ZoomOut();
        EXPECT_EQ(dig.LowCLimit(), row.lowC);
        EXPECT_EQ(dig.HighCLimit(), row.highC);
        EXPECT_EQ(dig.LowTLimit(), 1400);
        EXPECT_EQ(dig.HighTLimit(), 2000);
        EXPECT_EQ(dig.FullLowT(), 1400);
        EXPECT_EQ(dig.FullHighT(), 2000);
    }
}

// A composition range far narrower than a pixel puts the edges of a ten-percent zoom window
// billions of full-view pixels apart; sampling its colours looks only at the plot, so the drag
// ends at once, and the window is held inside the full view.
TEST_F(ZoomState, ADragOverARangeNarrowerThanAPixelZoomsAtOnce) {
    // Each range spans far less than a pixel at an 800-pixel width, down to 1e-9 and up against
    // 100.
    const std::vector<std::pair<double, double>> ranges = {
        {50, 50.000001}, {1, 1.0000001}, {0, 1e-9}, {99.99999999, 100}};
    for (const auto& [low, high] : ranges) {
        SCOPED_TRACE(low);
        TPD2cDig dig;
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetSize(800, 600);
        dig.SetHighCLimit(high);
        dig.SetLowCLimit(low);
        dig.Update();
        const pd2c::TPlotRect plot = dig.Mapping().Plot;
        const int y = plot.Top + plot.Height / 2;
        // An 80-pixel-high drag from near the plot's left edge to near its right edge, which must
        // produce a zoom as soon as the button is released.
        dig.MouseDown(platform::mbLeft, platform::ssLeft, plot.Left + 10, y - 40);
        dig.MouseMove(platform::ssLeft, plot.Right() - 10, y + 40);
        dig.MouseUp(platform::mbLeft, {}, plot.Right() - 10, y + 40);
        ASSERT_TRUE(dig.Zoomed());
        ExpectWindowInsideFullView(dig);
        dig.Update();
        dig.ZoomOut();
        // After zooming out the limits must match the originals exactly, with no rounding drift.
        EXPECT_EQ(dig.LowCLimit(), low);
        EXPECT_EQ(dig.HighCLimit(), high);
    }
}

// Every setter of an enumerated property keeps its value when handed one outside the
// enumeration.
TEST(EnumSetters, ValuesOutsideTheEnumerationAreIgnored) {
    struct Row {
        std::string name;
        // The number of members of the enumeration; count - 1 is its last member and count is the
        // first value outside it.
        int count;
        std::function<void(TPD2cDig&, int)> set;
        std::function<int(const TPD2cDig&)> get;
    };
    const std::vector<Row> rows = {
        {"CUnits", 4, [](TPD2cDig& dig, int v) { dig.SetCUnits(static_cast<pd::TCUnits>(v)); },
         [](const TPD2cDig& dig) { return int(dig.CUnits()); }},
        {"TUnits", 3, [](TPD2cDig& dig, int v) { dig.SetTUnits(static_cast<pd::TTUnits>(v)); },
         [](const TPD2cDig& dig) { return int(dig.TUnits()); }},
        {"DataOrientation", 2,
         [](TPD2cDig& dig, int v) {
             dig.SetDataOrientation(static_cast<pd2c::TDataOrientation>(v));
         },
         [](const TPD2cDig& dig) { return int(dig.DataOrientation()); }},
        {"GridType", 2,
         [](TPD2cDig& dig, int v) { dig.SetGridType(static_cast<pd2c::TGridType>(v)); },
         [](const TPD2cDig& dig) { return int(dig.GridType()); }},
        {"GraphKind", 2,
         [](TPD2cDig& dig, int v) { dig.SetGraphKind(static_cast<pd2c::TGraphKind>(v)); },
         [](const TPD2cDig& dig) { return int(dig.GraphKind()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPD2cDig dig;
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.Update();
        // Captured before any change, so the curve count can show that rejected values did not
        // rebuild the curves.
        const std::vector<double> curves = dig.CurveX();
        // The last member first, so that a stored value differs from the start.
        row.set(dig, row.count - 1);
        ASSERT_EQ(row.get(dig), row.count - 1);
        dig.Update();
        for (const int value : {row.count, row.count + 1, 7, 255}) {
            row.set(dig, value);
            EXPECT_EQ(row.get(dig), row.count - 1) << value;
            // Update has just cleared the pending paint, so a rejected value must not schedule
            // another.
            EXPECT_FALSE(dig.PaintPending()) << value;
        }
        EXPECT_EQ(dig.CurveX().size(), curves.size());
    }
}

// Switches thrown while the pointer is busy take effect at once.
TEST(Switches, AllowZoomOffMidDragEndsTheDragSoThatAClickRemovesTheMark) {
    TPD2cDig dig;
    pd2c_test::LoadBuiltinDiagram(dig);
    dig.SetSize(800, 600);
    // Mark mode with a visible mark, so a plain click inside the plot is expected to remove it.
    dig.SetMarkMode(true);
    dig.Update();
    dig.MarkedPoint().A = 50;
    dig.MarkedPoint().T = 1600;
    dig.MarkedPoint().Visible = true;
    const pd2c::TPlotRect plot = dig.Mapping().Plot;
    const int x = plot.Left + plot.Width / 2;
    const int y = plot.Top + plot.Height / 2;
    dig.MouseDown(platform::mbLeft, platform::ssLeft, x, y);
    dig.MouseMove(platform::ssLeft, x + 60, y + 60);
    // Switched off between the drag's move and its release, so the release must not zoom.
    dig.SetAllowZoom(false);
    dig.MouseUp(platform::mbLeft, {}, x + 60, y + 60);
    EXPECT_FALSE(dig.Zoomed());
    // Made visible again so that a hidden mark afterwards can only come from the click that
    // follows.
    dig.MarkedPoint().Visible = true;
    dig.MouseDown(platform::mbLeft, platform::ssLeft, x, y);
    dig.MouseUp(platform::mbLeft, {}, x, y);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
}

TEST(Switches, SettingASubstanceCopiesItAndRepaints) {
    TPD2cDig dig;
    // Clears any pending paint first, so PaintPending afterwards reflects the substance setter
    // alone.
    dig.Update();
    pd::TSubstance silica;
    silica.SetName("SiO2");
    silica.SetElement("Si");
    silica.SetElementAtoms(1);
    silica.SetMolMass(60.0843f);
    for (const bool b : {false, true}) {
        SCOPED_TRACE(b);
        b ? dig.SetSubstanceB(silica) : dig.SetSubstanceA(silica);
        const pd::TSubstance& set = b ? dig.SubstanceB() : dig.SubstanceA();
        EXPECT_TRUE(dig.PaintPending());
        // The stored substance belongs to the control, while the local silica stays separate from
        // it.
        EXPECT_EQ(set.Owner(), &dig);
        EXPECT_EQ(set.Name(), "SiO2");
        EXPECT_EQ(set.BaseName(), "SiO2");
        EXPECT_EQ(set.Element(), "Si");
        EXPECT_EQ(set.ElementAtoms(), 1);
        EXPECT_EQ(set.MolMass(), 60.0843f);
        dig.Update();
        // The local copy is changed and set again; the reference held in set must then show the
        // new element, since the setter writes into the control's own substance.
        silica.SetElement("O");
        b ? dig.SetSubstanceB(silica) : dig.SetSubstanceA(silica);
        EXPECT_TRUE(dig.PaintPending());
        EXPECT_EQ(set.Element(), "O");
        // Restored so that the B pass starts from the same substance as the A pass.
        silica.SetElement("Si");
    }
}

}  // namespace
