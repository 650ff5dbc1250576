#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "app/PictureExport.h"
#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"

namespace {

// About the width of a diagram window on a screen.
constexpr QSize ScreenSize(1000, 667);

class PictureScaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app::SetUpBuiltinDiagram(dig);
        dig.SetSize(ScreenSize.width(), ScreenSize.height());
        dig.Update();
    }

    pd2c::TPD2cDig dig;
};

// The height in pixels of the ink (pixels darker than mid grey) of the temperature label at
// 1800 degrees, the text left of the plot, in a picture whose logical layout is `logical`.
int LabelInkHeight(const QImage& picture, const pd2c::TPlotMapping& layout, QSize logical) {
    const double sx = static_cast<double>(picture.width()) / logical.width();
    const double sy = static_cast<double>(picture.height()) / logical.height();
    const int labelY = layout.Y(1800);
    // Half the distance to the neighbouring labels, and left of the plot's ticks.
    const int reach = (layout.Y(1700) - layout.Y(1800)) / 2;
    const int top = static_cast<int>((labelY - reach) * sy);
    const int bottom = static_cast<int>((labelY + reach) * sy);
    const int right = static_cast<int>((layout.Plot.Left - 12) * sx);
    int first = -1;
    int last = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < right; ++x) {
            if (qGray(picture.pixel(x, y)) < 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// A 3000-pixel-wide picture laid out as the screen's 1000-pixel one at scale 3: its labels take
// the same share of the picture's height as on the screen (within 10 %), where a picture laid
// out at 3000 logical pixels keeps screen-sized text that nobody can read on a page.
TEST_F(PictureScaleTest, ALargePictureKeepsTheScreensTextProportions) {
    const pd2c::TPlotMapping layout = dig.MappingForSize(ScreenSize.width(), ScreenSize.height());
    const QImage screen = app::RenderPicture(dig, ScreenSize, 1.0, false);
    const QImage large = app::RenderPicture(dig, ScreenSize, 3.0, false);
    ASSERT_EQ(large.size(), QSize(3000, 2001));
    const int screenInk = LabelInkHeight(screen, layout, ScreenSize);
    const int largeInk = LabelInkHeight(large, layout, ScreenSize);
    ASSERT_GT(screenInk, 5);
    const double screenShare = static_cast<double>(screenInk) / screen.height();
    const double largeShare = static_cast<double>(largeInk) / large.height();
    EXPECT_NEAR(largeShare / screenShare, 1.0, 0.1) << screenInk << " vs " << largeInk;

    // The measure tells the two layouts apart.
    const QSize wide(3000, 2001);
    const QImage laidOutLarge = app::RenderPicture(dig, wide, 1.0, false);
    const int wideInk = LabelInkHeight(laidOutLarge, dig.MappingForSize(3000, 2001), wide);
    EXPECT_LT(static_cast<double>(wideInk) / laidOutLarge.height(), 0.8 * screenShare);
}

// Channels of `over` composited over an opaque paper, as an image viewer shows it.
QRgb Over(QRgb pixel, QRgb paper) {
    const int a = qAlpha(pixel);
    const auto mix = [a](int ink, int under) { return (ink * a + under * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(pixel), qRed(paper)), mix(qGreen(pixel), qGreen(paper)),
                mix(qBlue(pixel), qBlue(paper)));
}

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The transparent picture laid over a paper is the picture drawn on that paper, anti-aliased
// glyph edges included (to the rounding of the glyphs' blend), at scales 1 and 2: over white it
// is the opaque picture, over the screen's paper the screen's picture.
TEST_F(PictureScaleTest, ATransparentPictureLetsThePaperThroughWithTrueAlpha) {
    dig.SetPaperColor(platform::RGB(0xD4, 0xC8, 0x9A));
    const platform::TColor screenPaper = dig.PaperColor();
    const QRgb paper = qRgb(platform::GetRValue(screenPaper), platform::GetGValue(screenPaper),
                            platform::GetBValue(screenPaper));
    struct Case {
        double Scale;
        QImage OnPaper;
        QRgb Paper;
    };
    const Case cases[] = {
        {1.0, app::RenderPicture(dig, ScreenSize), paper},
        {1.0, app::RenderPicture(dig, ScreenSize, 1.0, false), qRgb(255, 255, 255)},
        {2.0, app::RenderPicture(dig, ScreenSize, 2.0, false), qRgb(255, 255, 255)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << k.Scale << " paper " << std::hex << k.Paper);
        const QImage clear = app::RenderPicture(dig, ScreenSize, k.Scale, true);
        ASSERT_EQ(clear.size(), k.OnPaper.size());
        ASSERT_TRUE(clear.hasAlphaChannel());
        int partial = 0;
        int worst = 0;
        for (int y = 0; y < clear.height(); ++y) {
            for (int x = 0; x < clear.width(); ++x) {
                const QRgb pixel = clear.pixel(x, y);
                partial += qAlpha(pixel) > 0 && qAlpha(pixel) < 255 ? 1 : 0;
                worst = std::max(worst, Distance(Over(pixel, k.Paper), k.OnPaper.pixel(x, y)));
            }
        }
        EXPECT_LE(worst, 2);
        // Glyph edges over the paper.
        EXPECT_GT(partial, 100);
        // The paper in the corner is gone; the plot's fields stay opaque.
        EXPECT_EQ(qAlpha(clear.pixel(3, 3)), 0);
        const pd2c::TPlotMapping m = dig.MappingForSize(ScreenSize.width(), ScreenSize.height());
        const int fx = static_cast<int>(m.X(50) * k.Scale) + 1;
        const int fy = static_cast<int>(m.Y(2050) * k.Scale) + 1;
        EXPECT_EQ(qAlpha(clear.pixel(fx, fy)), 255);
    }
}

}  // namespace
