#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Rounding.h"
#include "support/PictureCompare.h"
#include "support/TernaryPictures.h"
#include "support/TernarySample.h"
#include "support/TextPictures.h"

namespace {

using axes_test::ArialFont;
using axes_test::Background;
using axes_test::FindText;
using axes_test::Paper;
using platform::TBitmap;
using platform::TRect;

// Large enough for the triangle of a 1920 x 1080 control.
constexpr int PictureWidth = 1300;
constexpr int PictureHeight = 1100;

TBitmap Blank() {
    return platform::testing::Filled(PictureWidth, PictureHeight, Background);
}

int TextWidth(const std::string& text, int size) {
    TBitmap scratch(1, 1);
    scratch.Canvas().Font() = ArialFont(size, false);
    return scratch.Canvas().TextWidth(text);
}

int TextHeight(const std::string& text, int size) {
    TBitmap scratch(1, 1);
    scratch.Canvas().Font() = ArialFont(size, false);
    return scratch.Canvas().TextHeight(text);
}

// The triangle of a layout and the sizes of its texts, t = Trunc(sqrt(W / 3)): the title t - 1
// up to 10 points, the caption t - 1 up to 8, the corner names t - 2 up to 8.
struct TextSizeRow {
    const char* Name;
    pd3c::TTriangleRect Tri;
    int Title;
    int Caption;
    int Names;
};

// 469 x 322: W 214, t = Trunc(8.45) = 8. 800 x 600: W 500, t = Trunc(12.91) = 12. 339 x 400,
// the smallest drawn: W 121, t = Trunc(6.35) = 6. 1920 x 1080: W 1109, t = Trunc(19.23) = 19.
const TextSizeRow TextSizeRows[] = {
    {"Width214", {60, 68, 214, 185}, 7, 7, 6},
    {"Width500", {60, 83, 500, 433}, 10, 8, 8},
    {"Width121", {60, 147, 121, 105}, 5, 5, 4},
    {"Width1109", {60, 60, 1109, 960}, 10, 8, 8},
};

class TextSizes : public ::testing::TestWithParam<TextSizeRow> {
  protected:
    pd3c::TTriangleMapping Mapping() const {
        pd3c::TTriangleMapping m;
        m.Tri = GetParam().Tri;
        return m;
    }
};

// The title is centred over the triangle (within half a pixel of L + W / 2) with its cell
// ending 2 th + 2 - th = th + 2 above the apex; the caption centred under the base, its cell
// starting 2 th below it.
TEST_P(TextSizes, TitleAndCaptionAreCentredInTheirSizes) {
    const TextSizeRow& row = GetParam();
    const pd3c::TTriangleMapping m = Mapping();
    const double middle = row.Tri.Left + row.Tri.Width / 2.0;
    TBitmap picture = Blank();
    pd3c::DrawTitle(picture.Canvas(), m, "Sample ternary", Paper);
    TRect cell;
    ASSERT_TRUE(FindText(picture, {0, 0, PictureWidth, row.Tri.Top}, "Sample ternary",
                         ArialFont(row.Title, false), cell));
    EXPECT_EQ(cell.Top, row.Tri.Top - 2 * cell.Height() - 2);
    EXPECT_LE(std::abs(axes_test::CentreX(cell) - middle), 0.5);

    picture = Blank();
    pd3c::DrawCaption(picture.Canvas(), m, "Mole Fraction in %", Paper);
    ASSERT_TRUE(FindText(picture, {0, row.Tri.Bottom(), PictureWidth, PictureHeight},
                         "Mole Fraction in %", ArialFont(row.Caption, false), cell));
    EXPECT_EQ(cell.Top, row.Tri.Bottom() + 2 * cell.Height());
    EXPECT_LE(std::abs(axes_test::CentreX(cell) - middle), 0.5);
}

// A under the bottom-left corner and C under the bottom-right one, centred on them (tw div 2
// to the left), their cells one pixel more than a line below the base; B centred over the apex,
// its cell ending 3 pixels above it.
TEST_P(TextSizes, CornerNamesStandAtTheirCorners) {
    const TextSizeRow& row = GetParam();
    TBitmap picture = Blank();
    pd3c::DrawCornerNames(picture.Canvas(), Mapping(), "SiO2", "Al2O3", "CaO", Paper);
    const platform::TFont font = ArialFont(row.Names, false);
    const int middle = row.Tri.Left + row.Tri.Width / 2;
    TRect a;
    TRect b;
    TRect c;
    ASSERT_TRUE(FindText(picture, {0, row.Tri.Bottom(), middle, PictureHeight}, "SiO2", font, a));
    ASSERT_TRUE(
        FindText(picture, {middle, row.Tri.Bottom(), PictureWidth, PictureHeight}, "CaO", font, c));
    ASSERT_TRUE(FindText(picture, {0, 0, PictureWidth, row.Tri.Top}, "Al2O3", font, b));
    EXPECT_EQ(a.Left, row.Tri.Left - a.Width() / 2);
    EXPECT_EQ(a.Top, row.Tri.Bottom() + a.Height() + 1);
    EXPECT_EQ(c.Left, row.Tri.Right() - c.Width() / 2);
    EXPECT_EQ(c.Top, row.Tri.Bottom() + c.Height() + 1);
    EXPECT_EQ(b.Bottom, row.Tri.Top - 3);
    EXPECT_LE(std::abs(axes_test::CentreX(b) - (row.Tri.Left + row.Tri.Width / 2.0)), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Triangles, TextSizes, ::testing::ValuesIn(TextSizeRows),
                         [](const auto& row) { return std::string(row.param.Name); });

// The control's own paint at 469 x 322 (L 60, T 68, W 214, H 185, base row 253) writes its
// substances' names in 6 pt and its caption in 7 pt on its paper, as the layers place them:
// A at max(60 - tw div 2, 3), C at 274 - tw div 2, both from row 253 + th + 1; B centred over
// the apex, ending on row 65; the caption centred from row 253 + 2 th.
TEST(CornerNames, ControlWritesItsSubstancesNamesAndCaption) {
    pd3c::TPD3cDig dig;
    dig.SetPaperColor(Paper);
    dig.SetGridType(pd3c::gtInnerParallel);
    dig.SubstanceA().SetName("Al2O3");
    dig.Update();
    ASSERT_EQ(dig.TriWidth(), 214);
    TBitmap expected = platform::testing::Filled(469, 322, Paper);
    platform::TCanvas& canvas = expected.Canvas();
    canvas.Brush().Color = Paper;
    canvas.Font() = ArialFont(6, false);
    const int nameHeight = TextHeight("SubB", 6);
    canvas.TextOut(std::max(60 - TextWidth("Al2O3", 6) / 2, 3), 253 + nameHeight + 1, "Al2O3");
    canvas.TextOut(274 - TextWidth("SubC", 6) / 2, 253 + nameHeight + 1, "SubC");
    canvas.TextOut(platform::RoundEven((214 - TextWidth("SubB", 6)) / 2.0) + 60,
                   68 - nameHeight - 3, "SubB");
    canvas.Font() = ArialFont(7, false);
    const std::string caption = "Mole Fraction in %";
    canvas.TextOut(platform::RoundEven((214 - TextWidth(caption, 7)) / 2.0) + 60,
                   253 + 2 * TextHeight(caption, 7), caption);
    // Above the apex and under the base, inside the border and clear of the outline.
    for (const auto& [top, bottom] : {std::pair{1, 65}, std::pair{256, 321}}) {
        for (int y = top; y < bottom; ++y) {
            for (int x = 1; x < 468; ++x) {
                ASSERT_EQ(dig.Screen().Canvas().Pixel(x, y), expected.Canvas().Pixel(x, y))
                    << x << ", " << y;
            }
        }
    }
}

// The names' limits: A never starts left of x = 3, C never ends right of 2 L + W - 2, two pixels
// inside the mirror of the left margin (L + W + L), which keeps it clear of the side area.
TEST(CornerNames, LongNamesStayInsideTheMargins) {
    const struct {
        const char* Name;
        pd3c::TTriangleRect Tri;
        int Size;
    } rows[] = {
        // 469 x 322: 6 pt; C ends at 2 * 60 + 214 - 2 = 332.
        {"469 x 322", {60, 68, 214, 185}, 6},
        // 800 x 600: 8 pt; C ends at 2 * 60 + 500 - 2 = 618.
        {"800 x 600", {60, 83, 500, 433}, 8},
    };
    const std::string longA = "Calcium aluminium silicate hydrate, tobermorite";
    const std::string longC = "Magnesium aluminate spinel with some hercynite";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        pd3c::TTriangleMapping m;
        m.Tri = row.Tri;
        // Wider than twice their corner's margin.
        ASSERT_GT(TextWidth(longA, row.Size), 2 * (row.Tri.Left - 3));
        ASSERT_GT(TextWidth(longC, row.Size), 2 * (row.Tri.Left - 2));
        // One long name at a time, so that each is alone under its half of the base.
        const platform::TFont font = ArialFont(row.Size, false);
        const int middle = row.Tri.Left + row.Tri.Width / 2;
        TBitmap picture = Blank();
        pd3c::DrawCornerNames(picture.Canvas(), m, longA, "B", "C", Paper);
        TRect a;
        ASSERT_TRUE(
            FindText(picture, {0, row.Tri.Bottom(), middle + 100, PictureHeight}, longA, font, a));
        picture = Blank();
        pd3c::DrawCornerNames(picture.Canvas(), m, "A", "B", longC, Paper);
        TRect c;
        ASSERT_TRUE(FindText(picture, {middle - 100, row.Tri.Bottom(), PictureWidth, PictureHeight},
                             longC, font, c));
        EXPECT_EQ(a.Left, 3);
        EXPECT_EQ(c.Right, 2 * row.Tri.Left + row.Tri.Width - 2);
    }
}

// ---- Legend
// --------------------------------------------------------------------------------------

// The legend of the sample at 800 x 600, worked by hand. The triangle's bottom-right corner is
// at R = 560, its apex on row 83; the legend's font is 8 pt (t - 2 = 10, limited to 8), in which
// "H" measures cw 8 x ch 13; the widest name, "A primary" .. "C primary", M pixels. Y0 = 83 - 2 *
// 13 = 57, n = 3, bw = 5 cw + M = 40 + M (rectangles exclude their right and bottom edges):
//   frame        (R + cw, Y0) .. (R + cw + bw, Y0 + 4 ch)              = (568, 57) .. (608 + M,
//   109) right shadow (R + cw + bw, Y0 + Trunc(6.5)) .. (R + Trunc(12) + bw, 109) = (608 + M, 63)
//   ..
//                (612 + M, 109)
//   bottom       (R + 12, 109) .. (612 + M, Y0 + Trunc(13 * 4.5))       = (572, 109) .. (612 + M,
//   115) row k swatch (R + 16, Y0 + Trunc(13 (k - 0.45))) .. (R + 32, Y0 + Trunc(13 (k + 0.45))):
//                k = 1: (576, 64) .. (592, 75); k = 3: (576, 90) .. (592, 101)
//   row k name   at (R + 40, Y0 + Trunc(13 (k - 0.5))): k = 1: (600, 63); k = 3: (600, 89).
TEST(Legend, FrameShadowSwatchesAndNamesLieWhereWorkedOut) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    ASSERT_EQ(TextWidth("H", 8), 8);
    ASSERT_EQ(TextHeight("H", 8), 13);
    int M = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        M = std::max(M, TextWidth(dig.AreaList()[i].Name, 8));
    }
    pd3c::TTriangleMapping m;
    m.Tri = {60, 83, 500, 433};
    TBitmap picture = platform::testing::Filled(800, 600, Paper);
    pd3c::DrawLegend(picture.Canvas(), m, ternary_picture::AreasOf(dig));

    const auto at = [&](int x, int y) { return picture.Canvas().Pixel(x, y); };
    const platform::TColor black = platform::clBlack;
    const platform::TColor white = platform::clWhite;
    // The frame: black edges, white inside, paper outside.
    EXPECT_EQ(at(568, 57), black);
    EXPECT_EQ(at(607 + M, 57), black);
    EXPECT_EQ(at(568, 108), black);
    EXPECT_EQ(at(567, 57), Paper);
    EXPECT_EQ(at(568, 56), Paper);
    EXPECT_EQ(at(569, 58), white);
    // The shadow: right of the frame from row 63 and under it from x 572, each to (611 + M, 114).
    EXPECT_EQ(at(608 + M, 63), black);
    EXPECT_EQ(at(611 + M, 108), black);
    EXPECT_EQ(at(608 + M, 62), Paper);
    EXPECT_EQ(at(612 + M, 108), Paper);
    EXPECT_EQ(at(572, 109), black);
    EXPECT_EQ(at(611 + M, 114), black);
    EXPECT_EQ(at(571, 109), Paper);
    EXPECT_EQ(at(572, 115), Paper);
    // The swatches and names of the first and the last row.
    const struct {
        TRect Swatch;
        platform::TPoint Name;
        std::size_t Area;
    } rows[] = {{{576, 64, 592, 75}, {600, 63}, 0}, {{576, 90, 592, 101}, {600, 89}, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE("area " + std::to_string(r.Area));
        EXPECT_EQ(at(r.Swatch.Left, r.Swatch.Top), black);
        EXPECT_EQ(at(r.Swatch.Right - 1, r.Swatch.Bottom - 1), black);
        EXPECT_EQ(at(r.Swatch.Left - 1, r.Swatch.Top), white);
        EXPECT_EQ(at(r.Swatch.Right, r.Swatch.Top + 5), white);
        EXPECT_EQ(at(r.Swatch.Left + 8, r.Swatch.Top + 5), ternary_picture::AreaColor(r.Area));
        // The name, written alone on white in the legend's font, matches what is there.
        const std::string& name = dig.AreaList()[r.Area].Name;
        TBitmap alone = platform::testing::Filled(TextWidth(name, 8), 13, white);
        alone.Canvas().Font() = ArialFont(8, false);
        alone.Canvas().Brush().Color = white;
        alone.Canvas().TextOut(0, 0, name);
        for (int y = 0; y < alone.Height(); ++y) {
            for (int x = 0; x < alone.Width(); ++x) {
                ASSERT_EQ(at(r.Name.X + x, r.Name.Y + y), alone.Canvas().Pixel(x, y))
                    << x << ", " << y;
            }
        }
    }
}

// ---- Temperature points
// --------------------------------------------------------------------------

// A point's disc in the full view fills the box (x - 2, y - 2) .. (x + 2, y + 2) round its
// rounded pixel; zoomed in, the larger box (x - 3, y - 3) .. (x + 3, y + 3).
TBitmap TPointsAlone(const pd3c::TTriangleMapping& m, std::vector<pd3c::TTernaryTPoint> points) {
    pd3c::TTernaryArea area;
    area.TPointCount = static_cast<std::uint8_t>(points.size());
    std::copy(points.begin(), points.end(), area.TPoints.begin());
    TBitmap picture = platform::testing::Filled(800, 600, Background);
    pd3c::DrawTPoints(picture.Canvas(), m, std::span(&area, 1));
    return picture;
}

// (69, 15.8) at 800 x 600: row Round(0.842 * 433) + 83 = Round(364.59) + 83 = 448, column
// Round(68 / s / 2 + 60 + 0.152 * 500) = Round(99.26 + 76) = 175.
TEST(TemperaturePoints, FullViewDiscSitsOnTheRoundedPoint) {
    pd3c::TTriangleMapping m;
    m.Tri = {60, 83, 500, 433};
    const TBitmap picture = TPointsAlone(m, {{69.0f, 15.8f, 1630}});
    EXPECT_EQ(axes_test::InkBox(picture, {0, 0, 800, 600}), (TRect{173, 446, 177, 450}));
    EXPECT_EQ(picture.Canvas().Pixel(174, 447), ternary_picture::AreaColor(0));
    EXPECT_EQ(picture.Canvas().Pixel(175, 446), platform::clBlack);
}

// Each of the sample's temperature points has its disc in the control's picture: the black ring
// round a pixel of the colour of the last area drawn there (the shared points E, E_AB, E_BC and
// E_AC belong to two or three areas; the last one's disc covers the others').
TEST(TemperaturePoints, ControlDrawsADiscAtEachPoint) {
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        pd3c::TPD3cDig dig;
        pd3c_test::LoadTernarySample(dig);
        dig.SetGridType(pd3c::gtOutsideScale);
        dig.SetSize(width, height);
        dig.Update();
        const pd3c::TTriangleMapping& m = dig.Mapping();
        for (std::size_t i = 0; i < 3; ++i) {
            const pd3c::TTernaryArea& area = dig.AreaList()[i];
            for (std::size_t k = 0; k < area.TPointCount; ++k) {
                const pd3c::TTernaryTPoint& t = area.TPoints[k];
                const platform::TPoint p = m.FullPixel(t.A, t.B);
                std::size_t last = i;
                for (std::size_t j = i + 1; j < 3; ++j) {
                    for (std::size_t q = 0; q < dig.AreaList()[j].TPointCount; ++q) {
                        const pd3c::TTernaryTPoint& u = dig.AreaList()[j].TPoints[q];
                        last = u.A == t.A && u.B == t.B ? j : last;
                    }
                }
                SCOPED_TRACE(std::to_string(t.A) + ", " + std::to_string(t.B));
                EXPECT_EQ(dig.Screen().Canvas().Pixel(p.X - 1, p.Y - 1),
                          ternary_picture::AreaColor(last));
                EXPECT_EQ(dig.Screen().Canvas().Pixel(p.X, p.Y - 2), platform::clBlack);
                EXPECT_EQ(dig.Screen().Canvas().Pixel(p.X - 2, p.Y), platform::clBlack);
            }
        }
    }
}

// Zoomed in to (50, 20, 30), (10, 60, 30), (10, 20, 70) at 800 x 600, points on the window's
// edges are drawn (the test is inclusive) and points outside are not. The zoomed pixels: see the
// layout tests; (30, 20, 50) on the bottom edge at row 516, column Round(60 + 20 / 40 * 500).
TEST(TemperaturePoints, ZoomedInOnlyThoseInTheWindowOrOnItsEdges) {
    const pd3c::TTriangleMapping m =
        ternary_picture::ZoomedMapping({60, 83, 500, 433}, ternary_picture::Window(10, 20, 30));
    const struct {
        const char* Name;
        float A;
        float B;
        std::optional<platform::TPoint> At;
    } rows[] = {
        {"inside", 25, 40, platform::TPoint{248, 299}},
        {"the bottom-left corner", 50, 20, platform::TPoint{60, 516}},
        {"the apex", 10, 60, platform::TPoint{310, 83}},
        {"on the left edge", 40, 30, platform::TPoint{122, 408}},
        {"on the bottom edge", 30, 20, platform::TPoint{310, 516}},
        {"just outside the left edge", 41, 30, std::nullopt},
        {"outside below", 40, 19, std::nullopt},
        {"outside right", 5, 40, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const TBitmap picture = TPointsAlone(m, {{row.A, row.B, 1500}});
        const TRect ink = axes_test::InkBox(picture, {0, 0, 800, 600});
        if (!row.At) {
            EXPECT_TRUE(ink.IsEmpty());
            continue;
        }
        EXPECT_EQ(ink, (TRect{row.At->X - 3, row.At->Y - 3, row.At->X + 3, row.At->Y + 3}));
    }
}

}  // namespace
