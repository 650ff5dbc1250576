// The isotherm computation's grid scan: recognising an area by the colour of a pixel, sharing a
// row's points among threads without changing a single result, and never reading past the
// picture.

#include <gtest/gtest.h>

#include "diagram/Areas.h"
#include "pd3c/Pd3cIsothermScan.h"
#include "pd3c/Pd3cLayers.h"
#include "support/TernaryReference.h"
#include "support/TernarySample.h"

namespace {

using platform::TColor;

// Converts entry i of pd::AreaColors to the nearest colour the platform can show, and hands it to
// AreaAtPixel as the pixel's colour for area i.
TColor Area(int i) {
    return platform::NearestColor(pd::AreaColors[static_cast<std::size_t>(i)]);
}

// AreaAtPixel records whether its latest pixel was a division point. A black pixel sets the flag
// and its text, and a later look at an area colour clears both again.
TEST(AreaRecognition, TheControlKeepsTheDivisionStateOfItsLastLook) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(600, 500);
    dig.Update();
    // On the boundary from the eutectic towards the B-C side, fields B and C meet.
    const platform::TPoint onLine = dig.Mapping().FullPixel(10, 37.1428571);
    // The mapped point need not land on a drawn black pixel, so x walks left until it meets one,
    // stopping at the left edge.
    int x = onLine.X;
    while (dig.Screen().Canvas().Pixel(x, onLine.Y) != platform::clBlack && x > 0) {
        --x;
    }
    EXPECT_EQ(dig.AreaAtPixel(x, onLine.Y, platform::clBlack), -1);
    EXPECT_TRUE(dig.DivisionPoint());
    EXPECT_EQ(dig.DivisionText(), "Division Point");
    const platform::TPoint inside = dig.Mapping().FullPixel(60, 10);
    EXPECT_EQ(dig.AreaAtPixel(inside.X, inside.Y, Area(0)), 0);
    EXPECT_FALSE(dig.DivisionPoint());
    EXPECT_EQ(dig.DivisionText(), "");
}

// The picture a paint scans: the sample's white triangle, its boundaries and its fill.
struct SamplePicture {
    pd3c::TPD3cDig dig;
    platform::TBitmap picture;

    SamplePicture(int width, int height) {
        pd3c_test::LoadTernarySample(dig);
        dig.SetSize(width, height);
        // Update paints the control first, so ScannedPicture is taken from a drawn diagram.
        dig.Update();
        picture = pd3c_test::ScannedPicture(dig);
    }

    // Olive and blue fill the places of the isotherm and hot-isotherm colours in the area colour
    // key. Units are always Celsius.
    pd3c::TRowSettings Settings(pd3c::TTCalcMethod method) const {
        return {pd::MakeAreaColorKey(dig.Areas(), platform::clOlive, platform::clBlue), method,
                pd::tuC};
    }
};

// An ASSERT inside this helper returns only from the helper. The calling test goes on with its
// next row.
void ExpectSameSamples(std::span<const pd3c::TGridSample> a, std::span<const pd3c::TGridSample> b,
                       int row) {
    ASSERT_EQ(a.size(), b.size()) << "row " << row;
    for (std::size_t s = 0; s < a.size(); ++s) {
        ASSERT_EQ(a[s].HasTemperature, b[s].HasTemperature) << "row " << row << ", point " << s;
        ASSERT_EQ(a[s].Degrees, b[s].Degrees) << "row " << row << ", point " << s;
        ASSERT_EQ(a[s].Recognised, b[s].Recognised) << "row " << row << ", point " << s;
        ASSERT_EQ(a[s].Division, b[s].Division) << "row " << row << ", point " << s;
    }
}

TEST(IsothermScan, SharingRowsAmongThreadsChangesNoResult) {
    const SamplePicture sample(700, 560);
    pd3c::TAreaTemperatures temperatures;
    temperatures.Update(std::span<const pd3c::TTernaryArea>(sample.dig.AreaList()));
    // The last argument is the number of helper threads. With 0, the calling thread does all the
    // work. With 3, a row's points are shared among three helpers.
    pd3c::TIsothermScan alone(sample.picture, sample.dig.Screen(), sample.dig.Mapping(), 0.5f, 0);
    pd3c::TIsothermScan shared(sample.picture, sample.dig.Screen(), sample.dig.Mapping(), 0.5f, 3);
    // Step 0.5 gives RoundEven(100 / 0.5) - 1 = 199 rows.
    ASSERT_EQ(alone.Rows(), 199);
    int withTemperature = 0;
    for (int row = 1; row <= alone.Rows(); ++row) {
        const auto settings = sample.Settings(pd3c::tcAltitude);
        const std::span<const pd3c::TGridSample> row1 =
            alone.EvaluateRow(row, settings, temperatures);
        // The row is copied before the shared scan is asked for the same row. The comparison then
        // doesn't depend on how long the span from alone stays valid.
        const std::vector<pd3c::TGridSample> first(row1.begin(), row1.end());
        ExpectSameSamples(first, shared.EvaluateRow(row, settings, temperatures), row);
        withTemperature += static_cast<int>(std::count_if(
            first.begin(), first.end(), [](const auto& s) { return s.HasTemperature; }));
    }
    // Every grid point inside the triangle lies in one of the three fields.
    EXPECT_GT(withTemperature, 19000);
}

TEST(IsothermScan, RowsAndTheirPointsFollowTheStep) {
    const SamplePicture sample(469, 322);
    pd3c::TIsothermScan scan(sample.picture, sample.dig.Screen(), sample.dig.Mapping(), 1.0f);
    ASSERT_EQ(scan.Rows(), 99);
    EXPECT_EQ(scan.RowB(1), 99);
    EXPECT_EQ(scan.PointA(1, 0), 1);
    EXPECT_EQ(scan.PointA(99, 98), 1);  // C = 98, B = 1
    pd3c::TAreaTemperatures temperatures;
    // Row r holds r - 1 points, so row 1 holds none. Here the temperatures were never updated, yet
    // the row size still follows from the step alone.
    for (const int row : {1, 2, 50, 99}) {
        EXPECT_EQ(scan.EvaluateRow(row, sample.Settings(pd3c::tcPolynomial), temperatures).size(),
                  static_cast<std::size_t>(row - 1));
    }
}

TEST(IsothermScan, AWalkOverBlackEndsAtThePicturesEdge) {
    // All black: a paper colour of black leaves nothing to walk onto.
    SamplePicture sample(469, 322);
    // The picture is covered in black, so every walk over black pixels runs to the picture's edge
    // without finding an area colour.
    sample.picture.Canvas().Brush() = platform::TBrush{platform::clBlack, platform::bsSolid};
    sample.picture.Canvas().FillRect({0, 0, 469, 322});
    pd3c::TAreaTemperatures temperatures;
    // Step 3 gives RoundEven(33.3) - 1 = 32 rows. Each point must come back unrecognised and
    // without a temperature.
    pd3c::TIsothermScan scan(sample.picture, sample.dig.Screen(), sample.dig.Mapping(), 3.0f);
    for (int row = 1; row <= scan.Rows(); ++row) {
        for (const pd3c::TGridSample& s :
             scan.EvaluateRow(row, sample.Settings(pd3c::tcAltitude), temperatures)) {
            ASSERT_FALSE(s.Recognised);
            ASSERT_FALSE(s.HasTemperature);
        }
    }
}

}  // namespace
