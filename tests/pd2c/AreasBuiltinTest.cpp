#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "diagram/Areas.h"
#include "support/BinaryControlFixture.h"
#include "support/PixelProbes.h"

namespace {

struct DiagramPoint {
    double C;
    double T;
};

// Where each field of the built-in diagram lies, in diagram values: a few points well inside it
// (at least about 10 degrees and 1 percent from every boundary) and the box its colour must
// stay in. Fields and their boundaries:
//   1 liquid: above polylines 1 to 4;  2 mullite + liquid: under polyline 2, above T = 1585,
//   left of C = 72;  3 corundum + liquid: under polyline 4, above T = 1850;  4 mullite +
//   corundum: C > 78, T < 1850;  5 cristobalite + mullite: C < 72, T < 1585;  6 cristobalite +
//   liquid: left of polyline 1, above T = 1585;  7 mullite: 72 < C < 78, under polyline 7;
//   8 mullite + liquid: the lens between polylines 3 and 7.
struct Field {
    std::vector<DiagramPoint> probes;
    double lowC;
    double highC;
    double lowT;
    double highT;
};

const Field kFields[8] = {
    {{{20, 2000}, {50, 2050}, {10, 1800}, {85, 2080}, {2, 1800}}, 0, 100, 1585, 2100},
    {{{50, 1700}, {60, 1650}, {20, 1650}, {30, 1700}, {68, 1620}}, 5, 72, 1585, 1910},
    {{{95, 1950}, {85, 1900}, {96, 1900}}, 79, 100, 1850, 2050},
    {{{90, 1500}, {85, 1800}, {95, 1450}}, 78, 100, 1400, 1850},
    {{{20, 1450}, {60, 1500}, {5, 1500}}, 0, 72, 1400, 1585},
    {{{2, 1620}}, 0, 5, 1585, 1720},
    {{{75, 1500}, {75, 1800}, {74, 1450}}, 72, 78, 1400, 1910},
    {{{76, 1873}}, 72, 79, 1850, 1910},
};

platform::TColor AreaColor(std::size_t i) {
    return platform::NearestColor(pd::AreaColors[i]);
}

int AreaOfColor(platform::TColor c) {
    for (std::size_t i = 0; i < 8; ++i) {
        if (c == AreaColor(i)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct Size {
    int width;
    int height;
};

class FillBuiltin : public ::testing::TestWithParam<Size> {
  protected:
    // Set up as the application sets its diagram up, with the grid kept outside the plot.
    void SetUp() override {
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetGridType(pd2c::gtOutsideScale);
        dig.SetDrawSplines(true);
        dig.SetDrawAreas(true);
        dig.SetSize(GetParam().width, GetParam().height);
        dig.Update();
    }

    platform::TColor ColorAt(DiagramPoint p) const {
        return picture_test::At(dig.Screen(), dig.Mapping().X(p.C), dig.Mapping().Y(p.T));
    }

    pd2c::TPD2cDig dig;
};

TEST_P(FillBuiltin, EverySeedAndProbeHasItsAreasColour) {
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("area " + std::to_string(i + 1));
        const pd2c::TPhaseArea& area = dig.AreaList()[i];
        EXPECT_EQ(ColorAt({area.SeedX, area.SeedY}), AreaColor(i)) << "seed";
        for (const DiagramPoint& p : kFields[i].probes) {
            EXPECT_EQ(ColorAt(p), AreaColor(i)) << "probe " << p.C << " %, " << p.T;
        }
    }
}

// A leak through a gap in a boundary would carry a colour out of its field's box. Every pixel
// inside the plot is a boundary or coloured, since the data close every field and each field has
// a seed; the one exception are pockets of a few pixels where three boundaries meet at one
// vertex and enclose a pixel between their first steps (seen at (72 %, 1910) at some sizes).
TEST_P(FillBuiltin, ColoursStayInTheirFieldsAndLeaveNothingUnfilled) {
    // Slack for the width of the boundary lines and the splines bulging past their knots.
    const double slackC = 3.0 / dig.PlotWidth() * 100;
    const double slackT = 3.0 / dig.PlotHeight() * 700;
    // Vertices shared by three or more polylines (or a polyline's end on another one).
    const DiagramPoint junctions[] = {{5, 1585},  {65, 1900}, {72, 1910},
                                      {72, 1585}, {79, 1850}, {78, 1850}};
    const auto nearJunction = [&](int x, int y) {
        return std::any_of(std::begin(junctions), std::end(junctions), [&](DiagramPoint j) {
            return std::abs(dig.Mapping().X(j.C) - x) <= 2 &&
                   std::abs(dig.Mapping().Y(j.T) - y) <= 2;
        });
    };
    int pocketPixels = 0;
    std::map<std::uint32_t, int> strays;
    for (int y = dig.PlotTop() + 2; y < dig.PlotTop() + dig.PlotHeight() - 1; ++y) {
        for (int x = dig.PlotLeft() + 2; x < dig.PlotLeft() + dig.PlotWidth() - 1; ++x) {
            const platform::TColor c = picture_test::At(dig.Screen(), x, y);
            if (c == platform::clBlack) {
                continue;
            }
            const int area = AreaOfColor(c);
            if (c == platform::clWhite && nearJunction(x, y)) {
                ++pocketPixels;
                continue;
            }
            if (area < 0) {
                ++strays[static_cast<std::uint32_t>(c)];
                continue;
            }
            const Field& f = kFields[area];
            const double C = dig.Mapping().CompositionAt(x);
            const double T = dig.Mapping().TemperatureAt(y);
            if (C < f.lowC - slackC || C > f.highC + slackC || T < f.lowT - slackT ||
                T > f.highT + slackT) {
                ADD_FAILURE() << "colour of area " << area + 1 << " at (" << x << ", " << y
                              << ") = " << C << " %, " << T;
                return;
            }
        }
    }
    EXPECT_LE(pocketPixels, 4);
    for (const auto& [color, count] : strays) {
        ADD_FAILURE() << count << " pixels of colour 0x" << std::hex << color;
    }
}

INSTANTIATE_TEST_SUITE_P(ControlSizes, FillBuiltin,
                         ::testing::Values(Size{640, 480}, Size{800, 600}, Size{1024, 768},
                                           Size{1280, 1024}, Size{1920, 1080}, Size{2560, 1440}),
                         [](const ::testing::TestParamInfo<Size>& row) {
                             return std::to_string(row.param.width) + "x" +
                                    std::to_string(row.param.height);
                         });

}  // namespace
