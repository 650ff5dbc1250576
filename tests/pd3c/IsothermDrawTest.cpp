// Drawing the isotherm chains: which levels are drawn, dots, polylines and curves broken across
// gaps, and the temperature labels on every SignStep-th point.

#include <gtest/gtest.h>

#include <vector>

#include "pd3c/Pd3cLayers.h"

namespace {

using pd3c::TIsothermChain;
using pd3c::TIsothermPoint;

constexpr platform::TColor Ground = platform::clSilver;

struct Canvas {
    platform::TBitmap bitmap{600, 520};
    pd3c::TTriangleMapping mapping{.Tri = {40, 20, 520, 450}};

    Canvas() {
        bitmap.Canvas().Brush() = platform::TBrush{Ground, platform::bsSolid};
        bitmap.Canvas().FillRect({0, 0, 600, 520});
    }

    platform::TColor At(TIsothermPoint p) const {
        const platform::TPoint at = mapping.FullPixel(p.A, p.B);
        return bitmap.Canvas().Pixel(at.X, at.Y);
    }

    // Pixels within r of the point that pass the test.
    template <class Test>
    int Count(TIsothermPoint p, int r, Test test) const {
        const platform::TPoint at = mapping.FullPixel(p.A, p.B);
        int n = 0;
        for (int y = at.Y - r; y <= at.Y + r; ++y) {
            for (int x = at.X - r; x <= at.X + r; ++x) {
                n += test(bitmap.Canvas().Pixel(x, y)) ? 1 : 0;
            }
        }
        return n;
    }

    void Draw(std::span<const TIsothermChain> chains, const pd3c::TIsothermLevels& levels,
              const pd3c::TIsothermStyle& style, int hot = 1620) {
        pd3c::DrawIsotherms(bitmap.Canvas(), mapping, chains, levels, hot, style);
    }
};

// n points along B = b, `apart` percent apart from A = 10.
TIsothermChain Row(int n, float b, float apart = 2) {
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
            const bool drawn = (1400 + 50 * j) % step == 0;
            EXPECT_EQ(canvas.At(chains[static_cast<std::size_t>(j)].Points[1]),
                      drawn ? platform::clOlive : Ground)
                << "step " << step << ", level " << 1400 + 50 * j;
        }
        EXPECT_EQ(canvas.At(chains.back().Points[1]), platform::clBlue);
    }
}

TEST(IsothermDrawing, PolylinesAndCurvesBreakWhereTwoPointsLieMoreThanTenApart) {
    // Two runs of points with a 12 percent gap between them.
    TIsothermChain chain = Row(5, 30);
    for (TIsothermPoint p : Row(4, 30).Points) {
        chain.Points.push_back({p.A + 30, p.B});
    }
    const TIsothermPoint inRun{13, 30};
    const TIsothermPoint inGap{24, 30};
    for (const pd3c::TIsothermType type : {pd3c::itPolyline, pd3c::itSpline}) {
        Canvas canvas;
        pd3c::TIsothermStyle style;
        style.Type = type;
        style.Signed = false;
        canvas.Draw(std::vector<TIsothermChain>{chain, {}}, {1500, 1500, 1}, style);
        EXPECT_EQ(canvas.At(inRun), platform::clOlive) << int{type};
        EXPECT_EQ(canvas.At(inGap), Ground) << int{type};
        for (const TIsothermPoint& p : chain.Points) {
            EXPECT_EQ(canvas.At(p), platform::clOlive) << int{type} << " at " << p.A;
        }
    }
}

TEST(IsothermDrawing, DotsStandAloneAtTheirPoints) {
    Canvas canvas;
    const TIsothermChain chain = Row(5, 30);
    pd3c::TIsothermStyle style;
    style.Signed = false;
    canvas.Draw(std::vector<TIsothermChain>{chain, {}}, {1500, 1500, 1}, style);
    for (const TIsothermPoint& p : chain.Points) {
        EXPECT_EQ(canvas.At(p), platform::clOlive);
    }
    EXPECT_EQ(canvas.At({11, 30}), Ground) << "between two dots";
}

TEST(IsothermDrawing, LabelsSitOnEverySignStepthPointOnWhite) {
    for (const pd3c::TIsothermType type : {pd3c::itPoints, pd3c::itSpline}) {
        Canvas canvas;
        // 3.5 percent apart: a label covers no neighbouring point.
        const TIsothermChain chain = Row(25, 5, 3.5f);
        pd3c::TIsothermStyle style;
        style.Type = type;
        style.SignStep = 10;
        canvas.Draw(std::vector<TIsothermChain>{chain, {}}, {1500, 1500, 1}, style);
        for (std::size_t p = 1; p <= chain.Points.size(); ++p) {
            const bool labelled = p == 10 || p == 20;
            const TIsothermPoint at = chain.Points[p - 1];
            EXPECT_EQ(
                canvas.Count(at, 3, [](platform::TColor c) { return c == platform::clWhite; }) > 0,
                labelled)
                << int{type} << ", point " << p;
            if (labelled) {
                // The digits are black on white, anti-aliased: dark greys, never the olive.
                const auto dark = [](platform::TColor c) {
                    const int r = platform::GetRValue(c);
                    return r == platform::GetGValue(c) && r == platform::GetBValue(c) && r < 100;
                };
                EXPECT_GT(canvas.Count(at, 8, dark), 8) << "the digits";
            }
        }
    }
}

}  // namespace
