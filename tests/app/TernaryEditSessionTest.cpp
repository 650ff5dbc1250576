// A ternary diagram rebuilt as a user rebuilds one: the shipped sample, rendered, turned by 1.5
// degrees and enlarged as a scan would be, is the background of a new diagram of the sample's
// components; the picture is placed by its three corners, every boundary traced, the fields
// named and their measured points clicked and their temperatures typed, all with clicks and keys
// on the main window. The saved diagram must draw, read and check as the sample does.
//
// With PD_GUIDE_IMAGES set to a folder, the session leaves screenshots of its stages there for
// the user guide.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>
#include <vector>

#include "TernaryScan.h"
#include "app/PictureExport.h"
#include "data/DiagramFile.h"
#include "edit/DiagramFindings.h"
#include "pd3c/Pd3cdig.h"

namespace {

using app_test::TernarySample;
using app_test::TernaryScanOf;
using app_test::TShownTernary;
using app_test::TTernaryScan;

// The pictures that are compared.
constexpr QSize CompareSize(700, 600);
constexpr double TemperatureTolerance = 1.0;

// Whether the scan is dark within two of its pixels of `at`: the map is exact, but the control
// puts a line on whole pixels of the figure, which the scan enlarges and blurs.
bool DarkNear(const QImage& picture, QPointF at) {
    const QPoint centre = at.toPoint();
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (picture.rect().contains(p) && qGray(picture.pixel(p)) < 100) {
                return true;
            }
        }
    }
    return false;
}

// The scan's map must be exact, or the session's clicks would miss: the sample's boundaries and
// the triangle's sides lie where the map puts their compositions.
TEST(TernaryScan, ShowsTheSampleWhereItsMapPutsIt) {
    const pddata::TTernaryDiagram sample = TernarySample();
    const TTernaryScan scan = TernaryScanOf(sample);
    ASSERT_FALSE(scan.Picture.isNull());
    const auto along = [&](double a0, double b0, double a1, double b1) {
        for (int i = 1; i < 20; ++i) {
            const double f = i / 20.0;
            const double a = a0 + (a1 - a0) * f;
            const double b = b0 + (b1 - b0) * f;
            EXPECT_TRUE(DarkNear(scan.Picture, scan.At(a, b))) << "at " << a << ", " << b;
        }
    };
    for (const auto& line : sample.Boundaries) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            along(line[i - 1].A, line[i - 1].B, line[i].A, line[i].B);
        }
    }
    along(100, 0, 0, 100);
    along(0, 100, 0, 0);
    along(0, 0, 100, 0);
    // Turned: the base is no longer level on the scan.
    EXPECT_GT(scan.At(0, 0).y() - scan.At(100, 0).y(), 10);
}

}  // namespace
