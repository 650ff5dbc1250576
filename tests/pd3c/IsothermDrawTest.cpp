// Drawing the isotherms: which levels are drawn, dots with their labels on every SignStep-th
// point, contour lines straight or smooth, and the lines' labels, placed clear of each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pd3c/Pd3cLayers.h"

namespace {

using pd3c::TIsothermChain;
using pd3c::TIsothermPoint;

// Every canvas starts filled with this colour, so a pixel still reading Ground after drawing means
// nothing was drawn there; the tests compare against it to prove a gap.
constexpr platform::TColor Ground = platform::clSilver;

// A bitmap plus the mapping that turns a composition point (A, B in percent) into a pixel; each
// test builds its own, so nothing drawn by one case shows in the next.
struct Canvas {
    platform::TBitmap bitmap{600, 520};
    pd3c::TTriangleMapping mapping{.Tri = {40, 20, 520, 450}};

    // Filling the whole bitmap first lets the checks below tell untouched pixels from drawn ones.
    Canvas() {
        bitmap.Canvas().Brush() = platform::TBrush{Ground, platform::bsSolid};
        bitmap.Canvas().FillRect({0, 0, 600, 520});
    }

    // Reads the single pixel a point maps to, so a test using it fails if the line misses that
    // exact pixel.
    platform::TColor At(TIsothermPoint p) const {
        const platform::TPoint at = mapping.FullPixel(p.A, p.B);
        return bitmap.Canvas().Pixel(at.X, at.Y);
    }

    // Pixels within r of the point that pass the test.
    template <class Test>
    int Count(TIsothermPoint p, int r, Test test) const {
        // Scans the square of side 2r + 1 round the point's pixel: r = 3 tests 49 pixels, r = 8
        // tests 289.
        const platform::TPoint at = mapping.FullPixel(p.A, p.B);
        int n = 0;
        for (int y = at.Y - r; y <= at.Y + r; ++y) {
            for (int x = at.X - r; x <= at.X + r; ++x) {
                n += test(bitmap.Canvas().Pixel(x, y)) ? 1 : 0;
            }
        }
        return n;
    }

    // Hot defaults to 1620 and no temperature points are passed, so these drawings place labels
    // with nothing to keep clear of.
    void Draw(std::span<const TIsothermChain> chains, const pd3c::TIsothermLevels& levels,
              const pd3c::TIsothermStyle& style, int hot = 1620) {
        pd3c::DrawIsotherms(bitmap.Canvas(), mapping, chains, levels, hot, style);
    }
};

// n points along B = b, `apart` percent apart from A = 10.
TIsothermChain Row(int n, float b, float apart = 2) {
    // Only Points is filled and Lines stays empty; Row(5, 30) gives A = 10, 12, 14, 16, 18 at B =
    // 30.
    TIsothermChain chain;
    for (int i = 0; i < n; ++i) {
        chain.Points.push_back({10 + apart * static_cast<float>(i), b});
    }
    return chain;
}

TEST(IsothermDrawing, OrdinaryLevelsOnMultiplesOfTheStepAndTheHotIsothermAlways) {
    // Levels 1400, 1450, ..., 1600, then the hot isotherm.
    const pd3c::TIsothermLevels levels{1400, 1600, 5};
    std::vector<TIsothermChain> chains;
    // Count + 1 chains: one per level and a last one, index Count, for the hot isotherm, here at B
    // = 60.
    for (int j = 0; j <= levels.Count; ++j) {
        chains.push_back(Row(3, 10 + 10.0f * static_cast<float>(j)));
    }
    for (const int step : {100, 50}) {
        Canvas canvas;
        pd3c::TIsothermStyle style;
        style.Step = step;
        style.Signed = false;
        canvas.Draw(chains, levels, style);
        for (int j = 0; j < levels.Count; ++j) {
            // Worked: with step 100, level 1450 gives 1450 % 100 = 50, so it stays Ground while
            // 1400 and 1500 are drawn; with step 50 every level is drawn.
            const bool drawn = (1400 + 50 * j) % step == 0;
            EXPECT_EQ(canvas.At(chains[static_cast<std::size_t>(j)].Points[1]),
                      drawn ? platform::clOlive : Ground)
                << "step " << step << ", level " << 1400 + 50 * j;
        }
        // The hot isotherm's chain is drawn in blue whatever the step.
        EXPECT_EQ(canvas.At(chains.back().Points[1]), platform::clBlue);
    }
}

// A level's contour lines in one chain: an open one along B = 30 and a closed square apart.
TIsothermChain TwoLines() {
    // Only Lines is filled; Points stays empty. The square's sides run at A = 40 and 50, B = 10
    // and 20.
    TIsothermChain chain;
    chain.Lines.push_back({Row(5, 30).Points, false, 0});
    chain.Lines.push_back({{{40, 10}, {50, 10}, {50, 20}, {40, 20}}, true, 1});
    return chain;
}

TEST(IsothermDrawing, LinesRunThroughTheirPointsClosedOnesRoundAndNothingJoinsTwoLines) {
    const TIsothermChain chain = TwoLines();
    // Between the open line's end (18, 30) and the square's first point (40, 10): olive here would
    // mean the two lines were joined.
    const TIsothermPoint between{30, 20};
    // On the side from (40, 20) back to (40, 10), which exists only if the closed line is drawn
    // round.
    const TIsothermPoint closingSide{40, 15};
    for (const pd3c::TIsothermType type : {pd3c::itPolyline, pd3c::itSpline}) {
        Canvas canvas;
        pd3c::TIsothermStyle style;
        style.Type = type;
        style.Signed = false;
        // One level, 1500, takes the chain; the empty second chain is the hot isotherm, so only
        // olive can appear.
        canvas.Draw(std::vector<TIsothermChain>{chain, {}}, {1500, 1500, 1}, style);
        for (const pd3c::TIsothermLine& line : chain.Lines) {
            for (const TIsothermPoint& p : line.Points) {
                EXPECT_EQ(canvas.At(p), platform::clOlive) << int{type} << " at " << p.A;
            }
        }
        // (13, 30) lies halfway between the points at A = 12 and A = 14, so only a segment drawn
        // between them can colour it.
        EXPECT_EQ(canvas.At({13, 30}), platform::clOlive) << int{type} << " between two points";
        // Counted within 3 pixels because the drawn side need not hit the point's own pixel
        // exactly.
        EXPECT_EQ(canvas.Count(closingSide, 3,
                               [](platform::TColor c) { return c == platform::clOlive; }) > 0,
                  true)
            << int{type} << " the closed line's last side";
        EXPECT_EQ(canvas.At(between), Ground) << int{type} << " between the lines";
    }
}

TEST(IsothermDrawing, DotsStandAloneAtTheirPoints) {
    Canvas canvas;
    const TIsothermChain chain = Row(5, 30);
    pd3c::TIsothermStyle style;
    style.Signed = false;
    // The default style draws the chain's Points as dots; (11, 30) lies between the dots at 10 and
    // 12 and must stay Ground.
    canvas.Draw(std::vector<TIsothermChain>{chain, {}}, {1500, 1500, 1}, style);
    for (const TIsothermPoint& p : chain.Points) {
        EXPECT_EQ(canvas.At(p), platform::clOlive);
    }
    EXPECT_EQ(canvas.At({11, 30}), Ground) << "between two dots";
}

TEST(IsothermDrawing, DotLabelsSitOnEverySignStepthPointOnWhite) {
    Canvas canvas;
    // 3.5 percent apart: a label covers no neighbouring point.
    const TIsothermChain chain = Row(25, 5, 3.5f);
    pd3c::TIsothermStyle style;
    // With 25 points and SignStep 10, the points numbered 10 and 20 get labels and no others.
    style.SignStep = 10;
    canvas.Draw(std::vector<TIsothermChain>{chain, {}}, {1500, 1500, 1}, style);
    // Counted from 1 so that p matches the SignStep numbering: p = 10 is the tenth point, index 9.
    for (std::size_t p = 1; p <= chain.Points.size(); ++p) {
        const bool labelled = p == 10 || p == 20;
        const TIsothermPoint at = chain.Points[p - 1];
        EXPECT_EQ(
            canvas.Count(at, 3, [](platform::TColor c) { return c == platform::clWhite; }) > 0,
            labelled)
            << "point " << p;
        if (labelled) {
            // The digits are black on white, anti-aliased: dark greys, never the olive.
            const auto dark = [](platform::TColor c) {
                // Equal red, green and blue below 100 is a dark grey; the olive fails the
                // equality, so only the digits count.
                const int r = platform::GetRValue(c);
                return r == platform::GetGValue(c) && r == platform::GetBValue(c) && r < 100;
            };
            EXPECT_GT(canvas.Count(at, 8, dark), 8) << "the digits";
        }
    }
}

// A label's box in pixels: the text handler's origin plus the text's width and height.
struct TLabelCell {
    std::string Text;
    double Left, Top, Right, Bottom;
};

// Where the labels went: the cells of the texts drawn.
std::vector<TLabelCell> DrawLabelled(Canvas& canvas, std::span<const TIsothermChain> chains,
                                     const pd3c::TIsothermLevels& levels,
                                     const pd3c::TIsothermStyle& style,
                                     std::span<const pd3c::TTernaryArea> tpoints) {
    std::vector<TLabelCell> cells;
    platform::TCanvas& c = canvas.bitmap.Canvas();
    // The handler records each label's text and box; it captures cells and c by reference, so it
    // is removed again before they go out of scope.
    c.SetTextHandler([&](int x, int y, std::string_view text, const platform::TFont&) {
        cells.push_back({std::string(text), static_cast<double>(x), static_cast<double>(y),
                         static_cast<double>(x + c.TextWidth(text)),
                         static_cast<double>(y + c.TextHeight(text))});
    });
    pd3c::DrawIsotherms(c, canvas.mapping, chains, levels, 1620, style, tpoints);
    c.SetTextHandler(nullptr);
    return cells;
}

// Crowded lines: ten levels on parallel lines 4 percent apart (little more than a label is
// high), a closed line, a line too short for a label, and temperature points on the lines. Each
// label sits on a line of its level, inside the triangle, clear of every other label and of
// every temperature point; the long lines all get one, the short one none.
TEST(IsothermDrawing, LineLabelsSitOnTheirLinesAndNeverOverlapEachOtherOrATemperaturePoint) {
    // Ten levels 1000, 1050, ..., 1450 on chains 0 to 9; chain 10 is the hot isotherm at 1620.
    const pd3c::TIsothermLevels levels{1000, 1450, 10};
    std::vector<TIsothermChain> chains(11);
    for (std::size_t j = 0; j < 10; ++j) {
        // b runs 20, 24, ..., 56; each line goes from A = 90 - b down to A = 2, so for b = 20 it
        // spans A 70 to 2.
        const float b = 20 + 4 * static_cast<float>(j);
        chains[j].Lines.push_back({{{90 - b, b}, {2, b}}, false, 0});
    }
    chains[10].Lines.push_back({{{20, 10}, {30, 10}, {30, 15}, {20, 15}}, true, 0});
    // A line only 0.5 percent long, too short to carry a label.
    chains[10].Lines.push_back({{{10, 70}, {10.5f, 70}}, false, 0});
    std::array<pd3c::TTernaryArea, 1> tpoints{};
    tpoints[0].TPointCount = 3;
    // Each temperature point lies on a line: (30, 20) on the B = 20 line, (20, 28) on the B = 28
    // line, (25, 10) on the rectangle's lower side.
    tpoints[0].TPoints[0] = {30, 20, 1000};
    tpoints[0].TPoints[1] = {20, 28, 1000};
    tpoints[0].TPoints[2] = {25, 10, 1000};
    for (const pd3c::TIsothermType type : {pd3c::itPolyline, pd3c::itSpline}) {
        Canvas canvas;
        pd3c::TIsothermStyle style;
        style.Type = type;
        style.Step = 50;
        style.SignStep = 5;
        const std::vector<TLabelCell> cells = DrawLabelled(canvas, chains, levels, style, tpoints);
        ASSERT_FALSE(cells.empty());
        std::set<std::string> labelled;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const TLabelCell& cell = cells[k];
            labelled.insert(cell.Text);
            const double y = (cell.Top + cell.Bottom) / 2;
            const double x = (cell.Left + cell.Right) / 2;
            // On a line of its level: the line's B is the cell's centre's row.
            const int level = std::stoi(cell.Text);
            // The chain a label belongs to comes from its text: 1620 gives chain 10, 1350 gives
            // (1350 - 1000) / 50 = 7.
            const std::size_t j = level == 1620 ? 10 : static_cast<std::size_t>(level - 1000) / 50;
            bool onLine = false;
            for (const pd3c::TIsothermLine& line : chains[j].Lines) {
                for (std::size_t p = 0; p < line.Points.size(); ++p) {
                    const TIsothermPoint a = line.Points[p];
                    const TIsothermPoint b = line.Points[(p + 1) % line.Points.size()];
                    const pd::TPixelPoint pa = canvas.mapping.FullPoint(a.A, a.B);
                    const pd::TPixelPoint pb = canvas.mapping.FullPoint(b.A, b.B);
                    const double ex = pb.X - pa.X;
                    const double ey = pb.Y - pa.Y;
                    // Projects the box centre onto the segment, clamping t to [0, 1] so the
                    // nearest point stays between the ends; within one pixel counts as on the
                    // line.
                    const double t = std::clamp(
                        ((x - pa.X) * ex + (y - pa.Y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
                    onLine = onLine || std::hypot(x - pa.X - t * ex, y - pa.Y - t * ey) <= 1;
                }
            }
            EXPECT_TRUE(onLine) << int{type} << ": " << cell.Text << " at " << x << ", " << y;
            // The box must stay inside the triangle's sides, measured on its bottom row, with one
            // pixel of slack.
            EXPECT_GE(cell.Left, canvas.mapping.LeftEdgeX(cell.Bottom) - 1) << cell.Text;
            EXPECT_LE(cell.Right, canvas.mapping.RightEdgeX(cell.Bottom) + 1) << cell.Text;
            for (std::size_t o = 0; o < k; ++o) {
                const TLabelCell& other = cells[o];
                // Strict comparisons: boxes that only touch along an edge do not count as
                // overlapping.
                EXPECT_FALSE(cell.Left < other.Right && other.Left < cell.Right &&
                             cell.Top < other.Bottom && other.Top < cell.Bottom)
                    << int{type} << ": " << cell.Text << " over " << other.Text;
            }
            for (std::size_t t = 0; t < tpoints[0].TPointCount; ++t) {
                const platform::TPoint p =
                    canvas.mapping.FullPixel(tpoints[0].TPoints[t].A, tpoints[0].TPoints[t].B);
                // A 3-pixel margin round each temperature point's pixel must stay free of the
                // label.
                EXPECT_FALSE(cell.Left - 3 <= p.X && p.X <= cell.Right + 3 && cell.Top - 3 <= p.Y &&
                             p.Y <= cell.Bottom + 3)
                    << int{type} << ": " << cell.Text << " over a temperature point";
            }
        }
        // Eleven different texts: the ten levels and 1620, so every long line got a label.
        EXPECT_EQ(labelled.size(), 11U) << int{type};
        // The rectangle lies at B 10 to 15, low in the triangle, so a 1620 label above row 150
        // could only sit on the short line.
        EXPECT_EQ(
            std::count_if(cells.begin(), cells.end(),
                          [](const TLabelCell& c) { return c.Top < 150 && c.Text == "1620"; }),
            0)
            << int{type} << ": the short line at B = 70";
    }
}

// What a kept picture of the isotherms is made from, each part changeable on its own.
struct TIsothermInputs {
    // Every part has a default, so each case below changes one of them alone.
    pd3c::TTriangleMapping Mapping{.Tri = {40, 20, 520, 450}};
    std::vector<TIsothermChain> Chains;
    // Two levels, 1450 and 1500, on chains 0 and 1; chain 2 is the hot isotherm.
    pd3c::TIsothermLevels Levels{1450, 1500, 2};
    std::int32_t Hot = 1620;
    pd3c::TIsothermStyle Style;
    std::array<pd3c::TTernaryArea, 1> TPoints{};
};

TIsothermInputs LabelledInputs() {
    TIsothermInputs in;
    in.Chains.resize(3);
    in.Chains[0] = TwoLines();
    in.Chains[1].Lines.push_back({{{2, 50}, {30, 50}, {46, 48}}, false, 0});
    in.Chains[2].Lines.push_back({{{20, 10}, {30, 10}, {30, 15}, {20, 15}}, true, 0});
    // Each line's points are copied into Points as well, so the dots style has the same points to
    // draw.
    for (TIsothermChain& chain : in.Chains) {
        for (const pd3c::TIsothermLine& line : chain.Lines) {
            chain.Points.insert(chain.Points.end(), line.Points.begin(), line.Points.end());
        }
    }
    in.Style.Type = pd3c::itSpline;
    in.Style.Step = 50;
    in.Style.SignStep = 5;
    in.TPoints[0].TPointCount = 1;
    in.TPoints[0].TPoints[0] = {30, 20, 1000};
    return in;
}

// Each call paints on a fresh canvas, through the cache when one is given and directly otherwise,
// and returns every pixel for comparison.
std::vector<std::uint32_t> Painted(const TIsothermInputs& in,
                                   pd3c::TIsothermPictureCache* cache = nullptr) {
    Canvas canvas;
    if (cache != nullptr) {
        cache->Draw(canvas.bitmap.Canvas(), in.Mapping, in.Chains, in.Levels, in.Hot, in.Style,
                    in.TPoints);
    } else {
        pd3c::DrawIsotherms(canvas.bitmap.Canvas(), in.Mapping, in.Chains, in.Levels, in.Hot,
                            in.Style, in.TPoints);
    }
    const std::uint32_t* bits = canvas.bitmap.Bits();
    return {bits, bits + canvas.bitmap.Width() * canvas.bitmap.Height()};
}

TEST(IsothermDrawing, AKeptPictureIsRedrawnAsDrawnAfreshWhateverItIsMadeFromChanges) {
    struct Case {
        const char* change;
        std::function<void(TIsothermInputs&)> apply;
    };
    const Case cases[] = {
        {"nothing", [](TIsothermInputs&) {}},
        {"a point of a line", [](TIsothermInputs& in) { in.Chains[1].Lines[0].Points[1].B = 55; }},
        {"a dot",
         [](TIsothermInputs& in) {
             in.Style.Type = pd3c::itPoints;
             in.Chains[0].Points[2].A = 25;
         }},
        {"the levels",
         [](TIsothermInputs& in) {
             in.Levels = {1400, 1450, 2};
         }},
        {"the hot isotherm", [](TIsothermInputs& in) { in.Hot = 1700; }},
        {"the line type", [](TIsothermInputs& in) { in.Style.Type = pd3c::itPolyline; }},
        {"the dots type", [](TIsothermInputs& in) { in.Style.Type = pd3c::itPoints; }},
        {"the colour", [](TIsothermInputs& in) { in.Style.Color = platform::clRed; }},
        {"the width", [](TIsothermInputs& in) { in.Style.Width = 1; }},
        {"the labels", [](TIsothermInputs& in) { in.Style.Signed = false; }},
        {"the label step", [](TIsothermInputs& in) { in.Style.SignStep = 40; }},
        {"the size",
         [](TIsothermInputs& in) {
             // Both the size and the place of the triangle change.
             in.Mapping.Tri = {30, 10, 400, 346};
         }},
        {"the zoom",
         [](TIsothermInputs& in) {
             // Each corner's three shares add up to 100.
             in.Mapping.Window = pd3c::TZoomCorners{{60, 0, 40}, {20, 40, 40}, {20, 0, 80}};
             in.Mapping.View = pd3c::ZoomViewOf(in.Mapping.Tri, *in.Mapping.Window);
         }},
        {"a temperature point", [](TIsothermInputs& in) { in.TPoints[0].TPoints[0].B = 15; }},
    };
    for (const Case& c : cases) {
        pd3c::TIsothermPictureCache cache;
        TIsothermInputs in = LabelledInputs();
        // The same cache draws before and after the change, so it must notice the change rather
        // than keep its old picture.
        const std::vector<std::uint32_t> before = Painted(in, &cache);
        EXPECT_EQ(before, Painted(in)) << c.change;
        c.apply(in);
        EXPECT_EQ(Painted(in, &cache), Painted(in)) << c.change;
        // Every other change must alter the picture; otherwise matching the fresh drawing would
        // prove nothing about the cache redrawing.
        if (std::string_view(c.change) != "nothing") {
            EXPECT_NE(Painted(in), before) << c.change << " changes nothing to see";
        }
    }
}

}  // namespace
