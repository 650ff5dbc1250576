#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Format.h"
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
        // The zoomed view: outline, curves and fill from the layers, then the rest of the
        // picture in the paint's order, the corners named after their compositions.
        ternary_picture::ZoomedDrawing zoomed =
            ternary_picture::DrawZoomed(dig, ternary_picture::Window(10, 20, 30));
        platform::TCanvas& canvas = zoomed.Picture.Canvas();
        const pd3c::TTriangleMapping& m = zoomed.Mapping;
        const platform::TColor paper = dig.PaperColor();
        pd3c::DrawTPoints(canvas, m, ternary_picture::AreasOf(dig));
        pd3c::DrawGridAndScales(canvas, m, {dig.GridType(), dig.GridSteps(), dig.CScale()}, paper);
        pd3c::DrawTitle(canvas, m, dig.Title(), paper);
        pd3c::DrawCaption(canvas, m, dig.CompCaption(), paper);
        const auto name = [&](const pd3c::TComposition& c) {
            return platform::Format("%s-%.1f;%s-%.1f;%s-%.1f", dig.SubstanceA().BaseName(), c.A,
                                    dig.SubstanceB().BaseName(), c.B, dig.SubstanceC().BaseName(),
                                    c.C);
        };
        const pd3c::TZoomCorners& w = *m.Window;
        pd3c::DrawCornerNames(canvas, m, name(w.A), name(w.B), name(w.C), paper);
        pd3c::DrawLegend(canvas, m, ternary_picture::AreasOf(dig));
        ASSERT_TRUE(png_file::WritePng(stem + "-zoomed.png", zoomed.Picture));
    }
}

}  // namespace
