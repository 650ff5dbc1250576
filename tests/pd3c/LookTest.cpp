#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pd3c/Pd3cdig.h"
#include "support/PngFile.h"
#include "support/TernaryPictures.h"
#include "support/TernarySample.h"

namespace {

// Writes the sample's pictures, full and zoomed, as PNG files into the folder that
// PD3C_PICTURES names, for a person to look at; skipped when it is not set.
TEST(Look, WriteTheSamplesPicturesWhenAsked) {
    const char* folder = std::getenv("PD3C_PICTURES");
    if (folder == nullptr || *folder == '\0') {
        GTEST_SKIP() << "set PD3C_PICTURES to a folder to write the pictures";
    }
    const struct {
        int Width;
        int Height;
    } sizes[] = {{800, 600}, {1920, 1080}};
    for (const auto& size : sizes) {
        pd3c::TPD3cDig dig;
        pd3c_test::LoadTernarySample(dig);
        dig.SetTitle("A-B-C (sample)");
        dig.SetSize(size.Width, size.Height);
        dig.Update();
        const std::string stem = std::string(folder) + "/ternary-" + std::to_string(size.Width) +
                                 "x" + std::to_string(size.Height);
        ASSERT_TRUE(png_file::WritePng(stem + ".png", dig.Screen()));
        // The zoomed view, the corners named after their compositions.
        ASSERT_TRUE(dig.ZoomTo(ternary_picture::Window(10, 20, 30)));
        dig.Update();
        ASSERT_TRUE(png_file::WritePng(stem + "-zoomed.png", dig.Screen()));

        // The isotherms to put beside another program's contours of the same file: the file's
        // own mass percent, the triangulation, levels every 50 degrees on the finest grid.
        pd3c::TPD3cDig iso;
        iso.SetCUnits(pd::cuMassPercents);
        pd3c_test::LoadTernarySample(iso);
        iso.SetSize(size.Width, size.Height);
        iso.SetTCalcMethod(pd3c::tcTriangulation);
        iso.Isotherms().SetGraphType(pd3c::itSpline);
        iso.Isotherms().SetSigned(true);
        iso.Isotherms().SetStep(50);
        iso.Isotherms().SetMethodStep(0.25f);
        iso.SetDrawIsotherms(true);
        iso.FinishIsotherms();
        ASSERT_TRUE(png_file::WritePng(stem + "-isotherms.png", iso.Screen()));
    }
}

}  // namespace
