/*
 * Tests the title and composition caption layers of a binary-diagram control. Each test sizes the
 * control and sets its title, units, substance names or data orientation. It then draws one layer
 * with pd2c::DrawTitle or pd2c::DrawCCaption onto a blank picture, using the control's mapping.
 * axes_test::FindText locates the expected text in a given Arial size and returns its cell. That
 * cell is checked against the plot's left, top, width and height for centring, spacing and
 * overflow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pd2c/PD2cDig.h"
#include "pd2c/PD2cLayers.h"
#include "support/TextPictures.h"

namespace {

using axes_test::Paper;
using platform::TBitmap;
using platform::TRect;

// Without the side area the plot is 120 pixels narrower than the control; a tall control lets
// the plot keep that width.
void SizeForPlotWidth(pd2c::TPD2cDig& dig, int plotWidth) {
    axes_test::PrepareControl(dig, plotWidth + 120, plotWidth + 200);
}

// The search area for FindText and InkBox is the whole picture, so text that overflows the plot is
// still found.
TRect Whole(const TBitmap& picture) {
    return {0, 0, picture.Width(), picture.Height()};
}

// The title and caption layers for the control's settings and last paint.
void DrawTitleOf(const pd2c::TPD2cDig& dig, TBitmap& picture) {
    pd2c::DrawTitle(picture.Canvas(), dig.Mapping(), dig.Title(), Paper);
}

void DrawCaptionOf(const pd2c::TPD2cDig& dig, TBitmap& picture) {
    pd2c::DrawCCaption(picture.Canvas(), dig.Mapping(), dig.CUnits(), dig.SubstanceB().Name(),
                       Paper);
}

// One row: a plot width and the point sizes the title and the caption must be drawn in at that
// width.
struct TSizeCase {
    int PlotWidth;
    int TitleSize;
    int CaptionSize;
};

class CaptionFonts : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(CaptionFonts, GrowWithThePlotWidthUpToTheirLimits) {
    const TSizeCase& c = GetParam();
    pd2c::TPD2cDig dig;
    SizeForPlotWidth(dig, c.PlotWidth);
    dig.SetTitle("Система SiO2-Al2O3");

    TBitmap title = axes_test::BlankPicture(dig);
    ASSERT_EQ(dig.PlotWidth(), c.PlotWidth);
    DrawTitleOf(dig, title);
    TRect cell;
    EXPECT_TRUE(axes_test::FindText(title, Whole(title), dig.Title(),
                                    axes_test::ArialFont(c.TitleSize, false), cell));

    TBitmap caption = axes_test::BlankPicture(dig);
    DrawCaptionOf(dig, caption);
    EXPECT_TRUE(axes_test::FindText(caption, Whole(caption), "Мольная доля SubB, %",
                                    axes_test::ArialFont(c.CaptionSize, false), cell));
}

// The rows pin the title's step from 9 to 10 points between plot widths 362 and 363, and show the
// caption staying at 8 from width 300 upward. Each row's test name is "Width" plus its plot width.
INSTANTIATE_TEST_SUITE_P(PlotWidths, CaptionFonts,
                         ::testing::Values(TSizeCase{150, 6, 6}, TSizeCase{300, 9, 8},
                                           TSizeCase{362, 9, 8}, TSizeCase{363, 10, 8},
                                           TSizeCase{900, 10, 8}),
                         [](const auto& row) {
                             return "Width" + std::to_string(row.param.PlotWidth);
                         });

class Captions : public ::testing::Test {
  protected:
    // Every fixture test starts at plot width 300, which the size rows above map to a 9-point
    // title and an 8-point caption, the sizes the checks below search for.
    Captions() { SizeForPlotWidth(dig, 300); }

    int PlotCentre() const { return dig.PlotLeft() + dig.PlotWidth() / 2; }

    // Draws the caption and finds `text` as all it drew.
    ::testing::AssertionResult CaptionReads(const std::string& text, TRect& cell) {
        TBitmap picture = axes_test::BlankPicture(dig);
        DrawCaptionOf(dig, picture);
        return axes_test::FindText(picture, Whole(picture), text, axes_test::ArialFont(8, false),
                                   cell);
    }

    pd2c::TPD2cDig dig;
};

TEST_F(Captions, TitleIsCentredTwoLinesAboveThePlot) {
    dig.SetTitle("Система SiO2-Al2O3");
    TBitmap picture = axes_test::BlankPicture(dig);
    DrawTitleOf(dig, picture);

    TRect cell;
    ASSERT_TRUE(axes_test::FindText(picture, Whole(picture), dig.Title(),
                                    axes_test::ArialFont(9, false), cell));
    // Centring allows one pixel either way, because halving an odd width cannot land exactly on
    // the plot's centre.
    EXPECT_LE(std::abs(axes_test::CentreX(cell) - PlotCentre()), 1.0);
    // The gap equals two text heights: with a cell 15 pixels high, the title's top sits 30 pixels
    // above PlotTop.
    EXPECT_EQ(cell.Top, dig.PlotTop() - 2 * cell.Height());
}

TEST_F(Captions, TitleWiderThanThePlotIsCentredAndNotClipped) {
    dig.SetTitle("Система SiO2-Al2O3 по данным нескольких независимых измерений");
    TBitmap picture = axes_test::BlankPicture(dig);
    DrawTitleOf(dig, picture);

    TRect cell;
    ASSERT_TRUE(axes_test::FindText(picture, Whole(picture), dig.Title(),
                                    axes_test::ArialFont(9, false), cell));
    // The long title reaches past both plot edges, and FindText must still find all of it, so
    // nothing is cut at the plot.
    EXPECT_LT(cell.Left, dig.PlotLeft());
    EXPECT_GT(cell.Right, dig.PlotLeft() + dig.PlotWidth());
    EXPECT_LE(std::abs(axes_test::CentreX(cell) - PlotCentre()), 1.0);
}

TEST_F(Captions, EmptyTitleDrawsNothing) {
    TBitmap picture = axes_test::BlankPicture(dig);
    DrawTitleOf(dig, picture);
    // No title is set here, and an empty InkBox means not one pixel changed on the picture.
    EXPECT_TRUE(axes_test::InkBox(picture, Whole(picture)).IsEmpty());
}

TEST_F(Captions, CaptionIsCentredTwoLinesBelowThePlot) {
    TRect cell;
    ASSERT_TRUE(CaptionReads("Мольная доля SubB, %", cell));
    EXPECT_LE(std::abs(axes_test::CentreX(cell) - PlotCentre()), 1.0);
    // The caption's top sits two text heights below the plot's bottom edge, PlotTop plus
    // PlotHeight.
    EXPECT_EQ(cell.Top, dig.PlotTop() + dig.PlotHeight() + 2 * cell.Height());
}

TEST_F(Captions, CaptionFollowsUnitAndNameChangesAtTheNextDrawing) {
    TRect cell;
    dig.SubstanceB().SetName("Al2O3");
    EXPECT_TRUE(CaptionReads("Мольная доля Al2O3, %", cell));
    // Units and name both change before the next drawing. The mass-parts caption carries no ", %"
    // suffix, unlike the percent units.
    dig.SetCUnits(pd::cuMassParts);
    dig.SubstanceB().SetName("MgO");
    EXPECT_TRUE(CaptionReads("Массовая доля MgO", cell));
}

struct TCaptionCase {
    const char* Name;
    pd::TCUnits Units;
    pd2c::TDataOrientation Orientation;
    const char* Text;
};

// Reuses the fixture's control at plot width 300 and adds a unit-and-orientation row as the
// parameter.
class CompositionCaption : public Captions, public ::testing::WithParamInterface<TCaptionCase> {};

TEST_P(CompositionCaption, NamesTheUnitAndTheSecondComponent) {
    dig.SubstanceA().SetName("SiO2");
    dig.SubstanceB().SetName("Al2O3");
    dig.SetCUnits(GetParam().Units);
    // With doInversed the caption names substance A instead of substance B, as the inverted rows
    // below expect.
    dig.SetDataOrientation(GetParam().Orientation);
    TRect cell;
    EXPECT_TRUE(CaptionReads(GetParam().Text, cell));
}

// Each row's Name field becomes its test's name, so a failure names the units and orientation it
// used.
INSTANTIATE_TEST_SUITE_P(
    Units, CompositionCaption,
    ::testing::Values(
        TCaptionCase{"MolPercents", pd::cuMolPercents, pd2c::doDirect, "Мольная доля Al2O3, %"},
        TCaptionCase{"MolParts", pd::cuMolParts, pd2c::doDirect, "Мольная доля Al2O3"},
        TCaptionCase{"MassPercents", pd::cuMassPercents, pd2c::doDirect, "Массовая доля Al2O3, %"},
        TCaptionCase{"MassParts", pd::cuMassParts, pd2c::doDirect, "Массовая доля Al2O3"},
        TCaptionCase{"InvertedMolPercents", pd::cuMolPercents, pd2c::doInversed,
                     "Мольная доля SiO2, %"},
        TCaptionCase{"InvertedMassParts", pd::cuMassParts, pd2c::doInversed, "Массовая доля SiO2"}),
    [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
