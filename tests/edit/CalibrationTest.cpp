/*
 * Tests fitting an affine map from calibration points, each a clicked picture pixel with the
 * composition and temperature typed for it. The fit must recover a known map exactly. It gives
 * each point a residual, so a mistyped value stands out. Sets of points that fix no map are
 * refused with an ECalibration naming the cause, and points can also be read from a diagram's
 * background record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "edit/Calibration.h"

namespace {

using pdedit::TAffineMap;
using pdedit::TCalibrationPoint;
using pdedit::TDataPoint;

// A scan of a 0..100 %, 1000..2100 °C diagram turned by 1.5°, scaled differently along its
// axes and shifted, as a tilted page on a scanner gives.
TAffineMap TiltedScan() {
    const double angle = 1.5 * std::numbers::pi / 180;
    const double perC = 7.3;   // pixels per percent
    const double perT = -0.6;  // pixels per degree; the picture's y runs down
    // The matrix is the rotation by the angle multiplied by the scales perC and perT, so each axis
    // is scaled first and then both are turned together.
    return {.M11 = perC * std::cos(angle),
            .M12 = -perT * std::sin(angle),
            .M21 = perC * std::sin(angle),
            .M22 = perT * std::cos(angle),
            .OffsetX = 82.25,
            .OffsetY = 1391.5};
}

// The picture pixel is placed exactly where the scan puts the value, so such a point fits with no
// residual.
TCalibrationPoint Clicked(const TAffineMap& scan, TDataPoint data) {
    return {.Picture = scan.ToPicture(data), .Data = data};
}

void ExpectSameMap(const TAffineMap& fitted, const TAffineMap& expected, double tolerance) {
    EXPECT_NEAR(fitted.M11, expected.M11, tolerance);
    EXPECT_NEAR(fitted.M12, expected.M12, tolerance);
    EXPECT_NEAR(fitted.M21, expected.M21, tolerance);
    EXPECT_NEAR(fitted.M22, expected.M22, tolerance);
    EXPECT_NEAR(fitted.OffsetX, expected.OffsetX, tolerance);
    EXPECT_NEAR(fitted.OffsetY, expected.OffsetY, tolerance);
}

TEST(Calibration, ThreePointsFixTheMapExactly) {
    const std::vector<TCalibrationPoint> points = {
        {.Picture = {.X = 100, .Y = 500}, .Data = {.C = 0, .T = 1400}},
        {.Picture = {.X = 900, .Y = 500}, .Data = {.C = 100, .T = 1400}},
        {.Picture = {.X = 100, .Y = 80}, .Data = {.C = 0, .T = 2100}},
    };
    const pdedit::TCalibration calibration = pdedit::FitCalibration(points);
    // With no cross terms the map is x = 8·C + 100 and y = -0.6·T + 1340: C 100, T 1400 gives x
    // 900 and y 500, the second point.
    ExpectSameMap(calibration.Map,
                  {.M11 = 8, .M12 = 0, .M21 = 0, .M22 = -0.6, .OffsetX = 100, .OffsetY = 1340},
                  1e-12);
    ASSERT_EQ(calibration.Residuals.size(), 3u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(calibration.Residuals[i], 0, 1e-9);
        EXPECT_FALSE(calibration.LargeResidual(i));
    }
    EXPECT_NEAR(calibration.RmsResidual, 0, 1e-9);
}

// The editor's axis points: two on the composition axis at the low temperature, two on the
// temperature axis at the low composition.
TEST(Calibration, TiltedScanIsRecoveredFromFourAxisPoints) {
    const TAffineMap scan = TiltedScan();
    const std::vector<TCalibrationPoint> points = {
        Clicked(scan, {.C = 10, .T = 1000}),
        Clicked(scan, {.C = 90, .T = 1000}),
        Clicked(scan, {.C = 0, .T = 1200}),
        Clicked(scan, {.C = 0, .T = 2000}),
    };
    // Four points give eight equations for six unknowns; with exact clicks the fit still returns
    // the scan's own map.
    const pdedit::TCalibration calibration = pdedit::FitCalibration(points);
    ExpectSameMap(calibration.Map, scan, 1e-9);
    EXPECT_LT(calibration.RmsResidual, 1e-9);

    // And back: a picture pixel reads as the values that were placed there.
    const TDataPoint data{.C = 37.5, .T = 1712.25};
    const TDataPoint back = calibration.Map.ToData(calibration.Map.ToPicture(data));
    EXPECT_NEAR(back.C, data.C, 1e-9);
    EXPECT_NEAR(back.T, data.T, 1e-9);
}

TEST(Calibration, MistypedPointHasTheLargeResidual) {
    const TAffineMap scan = TiltedScan();
    std::vector<TCalibrationPoint> points;
    // Five points along T 1000 and three along C 0 make eight in all; index 6 is the one at T
    // 1600.
    for (const double c : {0.0, 25.0, 50.0, 75.0, 100.0}) {
        points.push_back(Clicked(scan, {.C = c, .T = 1000}));
    }
    for (const double t : {1300.0, 1600.0, 1900.0}) {
        points.push_back(Clicked(scan, {.C = 0, .T = t}));
    }
    const std::size_t mistyped = 6;
    points[mistyped].Data.T = 1660;  // 1600 typed with one digit wrong

    const pdedit::TCalibration calibration = pdedit::FitCalibration(points);
    // The 60-degree error gives point 6 the largest residual, and every other point's residual
    // must stay below it.
    EXPECT_TRUE(calibration.LargeResidual(mistyped));
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i != mistyped) {
            EXPECT_LT(calibration.Residuals[i], calibration.Residuals[mistyped]) << i;
        }
    }
    // An RMS above one pixel shows that the set as a whole does not fit.
    EXPECT_GT(calibration.RmsResidual, 1.0);

    // With the four axis points alone the fit has one point to spare along each picture axis:
    // the error of a mistyped value spreads over the others, but the map shows it is not to be
    // trusted.
    const std::vector<TCalibrationPoint> axisPoints = {
        Clicked(scan, {.C = 10, .T = 1000}),
        Clicked(scan, {.C = 90, .T = 1000}),
        {.Picture = scan.ToPicture({.C = 0, .T = 1200}), .Data = {.C = 0, .T = 1250}},
        Clicked(scan, {.C = 0, .T = 2000}),
    };
    // The third point is clicked at T 1200 but typed as 1250. That error lifts the RMS above
    // LargeResidualPixels and marks point 2, counted from zero, as large.
    const pdedit::TCalibration axes = pdedit::FitCalibration(axisPoints);
    EXPECT_GT(axes.RmsResidual, pdedit::LargeResidualPixels);
    EXPECT_TRUE(axes.LargeResidual(2));
}

TEST(Calibration, PointsThatFixNoMapAreRefused) {
    // The "values on one line" case satisfies T = 1000 + 10·C, and a single composition of C 20 is
    // a vertical line; both are refused for their data. The clicks from 10,10 to 30,30 and a pixel
    // clicked three times are refused for the picture.
    const struct {
        const char* What;
        std::vector<TCalibrationPoint> Points;
        const char* Message;
    } cases[] = {
        {"none", {}, "at least 3 points"},
        {"two",
         {{.Picture = {.X = 0, .Y = 0}, .Data = {.C = 0, .T = 0}},
          {.Picture = {.X = 10, .Y = 5}, .Data = {.C = 10, .T = 100}}},
         "at least 3 points"},
        {"values on one line",
         {{.Picture = {.X = 0, .Y = 0}, .Data = {.C = 0, .T = 1000}},
          {.Picture = {.X = 100, .Y = 0}, .Data = {.C = 50, .T = 1500}},
          {.Picture = {.X = 0, .Y = 100}, .Data = {.C = 100, .T = 2000}}},
         "compositions and temperatures lie on one line"},
        {"one composition only",
         {{.Picture = {.X = 0, .Y = 0}, .Data = {.C = 20, .T = 1000}},
          {.Picture = {.X = 100, .Y = 0}, .Data = {.C = 20, .T = 1500}},
          {.Picture = {.X = 0, .Y = 100}, .Data = {.C = 20, .T = 2000}}},
         "compositions and temperatures lie on one line"},
        {"clicks on one line",
         {{.Picture = {.X = 10, .Y = 10}, .Data = {.C = 0, .T = 1000}},
          {.Picture = {.X = 20, .Y = 20}, .Data = {.C = 100, .T = 1000}},
          {.Picture = {.X = 30, .Y = 30}, .Data = {.C = 0, .T = 2000}}},
         "lie on one line in the picture"},
        {"one pixel clicked thrice",
         {{.Picture = {.X = 10, .Y = 10}, .Data = {.C = 0, .T = 1000}},
          {.Picture = {.X = 10, .Y = 10}, .Data = {.C = 100, .T = 1000}},
          {.Picture = {.X = 10, .Y = 10}, .Data = {.C = 0, .T = 2000}}},
         "lie on one line in the picture"},
        {"no number",
         {{.Picture = {.X = 10, .Y = 10}, .Data = {.C = 0, .T = 1000}},
          {.Picture = {.X = 90, .Y = 10}, .Data = {.C = 100, .T = 1000}},
          {.Picture = {.X = 10, .Y = 90}, .Data = {.C = 0, .T = std::nan("")}}},
         "point 3 holds a value that is no number"},
    };
    // Each case must throw an ECalibration whose message contains the fragment. Points are
    // numbered from one, so the NaN at index 2 is "point 3". A call that returns normally fails
    // the case as accepted.
    for (const auto& c : cases) {
        try {
            pdedit::FitCalibration(c.Points);
            ADD_FAILURE() << c.What << ": accepted";
        } catch (const pdedit::ECalibration& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos)
                << c.What << ": " << e.what();
        }
    }
}

TEST(Calibration, PointsComeFromTheBackgroundRecord) {
    const pddata::TBackgroundRecord background{
        .Picture = "scan.png",
        .Opacity = 0.5,
        .Calibration = {{.PictureX = 12.5, .PictureY = 640, .C = 0, .T = 1400},
                        {.PictureX = 980.25, .PictureY = 641.5, .C = 100, .T = 1400}}};
    // CalibrationPoints keeps the record's order and maps PictureX and PictureY to Picture and C
    // and T to Data; two points come back even though they are too few to fit.
    const auto points = pdedit::CalibrationPoints(background);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].Picture.X, 980.25);
    EXPECT_EQ(points[1].Picture.Y, 641.5);
    EXPECT_EQ(points[1].Data, (TDataPoint{.C = 100, .T = 1400}));
}

}  // namespace
