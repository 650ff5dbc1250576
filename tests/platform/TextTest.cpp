#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <vector>

#include <climits>
#include <cmath>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "support/PictureCompare.h"

namespace platform {
namespace {

using testing::CountPixels;
using testing::Difference;
using testing::Filled;

TFont Arial8() {
    TFont f;
    f.Name = "Arial";
    f.Size = 8;
    return f;
}

// Liberation Sans (what "Arial" resolves to) has 2048 units per em, ascender 1854, descender
// 434 and "H" advancing 1479 units (hhea and hmtx tables). 8 pt at 96 dpi is an 11-pixel em:
// ascent 1854 * 11 / 2048 = 9.96 -> 10, descent 434 * 11 / 2048 = 2.33 -> 3, so a 13-pixel
// cell; "H" advances 1479 * 11 / 2048 = 7.94 -> 8 pixels.
TEST(Text, Arial8HasTheMetricsOfLiberationSansAtAnElevenPixelEm) {
    TBitmap b(10, 10);
    b.Canvas().Font() = Arial8();
    EXPECT_EQ(b.Canvas().TextHeight("H"), 13);
    EXPECT_EQ(b.Canvas().TextWidth("H"), 8);
    EXPECT_EQ(b.Canvas().TextWidth("HH"), 16);
}

TEST(Text, WidthIsTheSumOfAdvancesWithoutKerning) {
    TBitmap b(10, 10);
    b.Canvas().Font() = Arial8();
    const int av = b.Canvas().TextWidth("AV");
    EXPECT_EQ(av, b.Canvas().TextWidth("A") + b.Canvas().TextWidth("V"));
}

TEST(Text, EmptyTextHasNoWidthButACellHeight) {
    TBitmap b = Filled(20, 20, clWhite);
    b.Canvas().Font() = Arial8();
    EXPECT_EQ(b.Canvas().TextWidth(""), 0);
    EXPECT_EQ(b.Canvas().TextHeight(""), 13);
    int changes = 0;
    b.Canvas().SetChangeHandler([&](const TRect&) { ++changes; });
    b.Canvas().TextOut(2, 2, "");
    EXPECT_EQ(CountPixels(b, clWhite), 400);
    EXPECT_EQ(changes, 0);
}

TEST(Text, SolidBrushFillsTheCellAndGlyphsUseTheFontColour) {
    TBitmap b = Filled(40, 30, clWhite);
    TCanvas& c = b.Canvas();
    c.Font() = Arial8();
    c.Font().Color = clBlack;
    c.Brush().Color = clYellow;
    c.TextOut(5, 7, "H");
    const int w = c.TextWidth("H");
    const int h = c.TextHeight("H");
    int ink = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inCell = x >= 5 && x < 5 + w && y >= 7 && y < 7 + h;
            const TColor p = c.Pixel(x, y);
            if (!inCell) {
                EXPECT_EQ(p, clWhite) << x << "," << y;
            } else if (p != clYellow) {
                ++ink;
                // Blended between the brush and black: red equals green, blue stays 0.
                EXPECT_EQ(GetRValue(p), GetGValue(p));
                EXPECT_EQ(GetBValue(p), 0);
            }
        }
    }
    EXPECT_GT(ink, 10);
    // The H stands on the baseline (y + ascent): its stems reach from the cap height down to
    // the row above the baseline, and the descent rows stay clear.
    EXPECT_EQ(c.Pixel(6, 7 + 10), clYellow);
    EXPECT_EQ(c.PenPos(), (TPoint{5 + w, 7}));
}

TEST(Text, ClearBrushLeavesTheBackground) {
    TBitmap b = Filled(40, 30, clWhite);
    TCanvas& c = b.Canvas();
    c.Font() = Arial8();
    c.Brush().Style = bsClear;
    c.TextOut(5, 7, "H");
    const int white = CountPixels(b, clWhite);
    EXPECT_LT(white, 1200);
    EXPECT_GT(white, 1200 - 40);
    EXPECT_EQ(CountPixels(b, clYellow), 0);
}

// How much ink text leaves and where: the summed darkness of its pixels, and the mean x of that
// darkness in the upper and in the lower half of the text cell. An upright stem has the same mean
// x in both halves; a slanted one leans right at the top.
struct Ink {
    TBitmap Picture;
    double Total = 0;
    double UpperX = 0;
    double LowerX = 0;
};

Ink InkOf(const TFont& font, const std::string& text) {
    Ink ink{Filled(80, 40, clWhite)};
    TCanvas& c = ink.Picture.Canvas();
    c.Font() = font;
    c.Brush().Style = bsClear;
    c.TextOut(4, 4, text);
    const int middle = 4 + c.TextHeight(text) / 2;
    double upper = 0;
    double lower = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            const double dark = 255 - GetRValue(c.Pixel(x, y));
            ink.Total += dark;
            (y < middle ? upper : lower) += dark;
            (y < middle ? ink.UpperX : ink.LowerX) += dark * x;
        }
    }
    ink.UpperX /= upper;
    ink.LowerX /= lower;
    return ink;
}

TEST(Text, BoldAndItalicChangeTheGlyphs) {
    TFont font = Arial8();
    font.Size = 20;
    const std::string text = "lIl";
    const Ink regular = InkOf(font, text);
    font.Bold = true;
    const Ink bold = InkOf(font, text);
    font.Italic = true;
    const Ink boldItalic = InkOf(font, text);
    font.Bold = false;
    const Ink italic = InkOf(font, text);

    const Ink* styles[] = {&regular, &bold, &italic, &boldItalic};
    for (const Ink* a : styles) {
        for (const Ink* b : styles) {
            if (a != b) {
                EXPECT_NE(Difference(a->Picture, b->Picture), "");
            }
        }
    }
    // Bold adds ink, upright or slanted.
    EXPECT_GT(bold.Total, regular.Total * 1.2);
    EXPECT_GT(boldItalic.Total, italic.Total * 1.2);
    // Italic leans the stems right at the top, regular or bold.
    EXPECT_LT(std::abs(regular.UpperX - regular.LowerX), 0.5);
    EXPECT_LT(std::abs(bold.UpperX - bold.LowerX), 0.5);
    EXPECT_GT(italic.UpperX - italic.LowerX, 1.0);
    EXPECT_GT(boldItalic.UpperX - boldItalic.LowerX, 1.0);

    TBitmap b(10, 10);
    b.Canvas().Font() = Arial8();
    const int regularWidth = b.Canvas().TextWidth("Temperature");
    b.Canvas().Font().Bold = true;
    EXPECT_GT(b.Canvas().TextWidth("Temperature"), regularWidth);
    b.Canvas().Font().Size = 16;
    EXPECT_GT(b.Canvas().TextHeight("Temperature"), 20);
}

TEST(Text, UnknownFamilyFallsBackToASansSerifFont) {
    TBitmap b = Filled(60, 30, clWhite);
    b.Canvas().Font().Name = "No Such Family 12345";
    b.Canvas().Font().Size = 10;
    EXPECT_GT(b.Canvas().TextWidth("Hello"), 0);
    EXPECT_GT(b.Canvas().TextHeight("Hello"), 0);
    b.Canvas().Brush().Style = bsClear;
    b.Canvas().TextOut(1, 1, "Hello");
    EXPECT_LT(CountPixels(b, clWhite), 1800);
}

// Makes fontconfig answer the family with a file that does not exist, as it does when a font
// file was removed or damaged after fontconfig listed it. Only patterns that ask for the family
// are touched, so the sans-serif fallback still finds its usual file.
void PointFamilyAtAMissingFile(const std::string& family) {
    const std::string rule =
        "<?xml version=\"1.0\"?><fontconfig><match target=\"font\">"
        "<test target=\"pattern\" name=\"family\" qual=\"any\"><string>" +
        family +
        "</string></test>"
        "<edit name=\"file\" mode=\"assign\"><string>/nonexistent/font.ttf</string></edit>"
        "</match></fontconfig>";
    ASSERT_TRUE(FcConfigParseAndLoadFromMemory(
        FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(rule.c_str()), FcTrue));
}

TEST(Text, AFontThatFailsToLoadIsReportedOnceAndDrawnWithAFallback) {
    const std::string family = "Removed Test Family";
    PointFamilyAtAMissingFile(family);
    TBitmap b = Filled(60, 40, clWhite);
    TCanvas& c = b.Canvas();
    c.Brush().Style = bsClear;
    c.Font().Name = family;
    c.Font().Size = 10;

    ::testing::internal::CaptureStderr();
    c.TextOut(1, 1, "Hello");
    c.Font().Bold = true;  // another face of the same family
    c.Font().Size = 12;
    c.TextOut(1, 20, "Hello");
    const std::string report = ::testing::internal::GetCapturedStderr();

    const std::string named = "\"" + family + "\"";
    const std::size_t first = report.find(named);
    EXPECT_NE(first, std::string::npos) << report;
    EXPECT_EQ(report.find(named, first + 1), std::string::npos) << report;
    EXPECT_LT(CountPixels(b, clWhite), 60 * 40 - 40);
    TFont sans = c.Font();
    sans.Name = "sans-serif";
    const int fallbackWidth = c.TextWidth("Hello");
    c.Font() = sans;
    EXPECT_EQ(fallbackWidth, c.TextWidth("Hello"));
}

TEST(Text, BadUtf8ShowsReplacementCharactersWithoutReadingPastTheEnd) {
    TBitmap b = Filled(200, 20, clWhite);
    TCanvas& c = b.Canvas();
    c.Font() = Arial8();
    const int replacement = c.TextWidth("\xEF\xBF\xBD");
    struct Row {
        const char* name;
        std::string bytes;
        int replacements;
        std::string valid;
    };
    const Row rows[] = {
        {"lone continuation", "\x80", 1, ""},
        {"truncated at end", "A\xD0", 1, "A"},
        {"truncated three-byte", "\xE2\x82", 2, ""},
        {"overlong slash", "\xC0\xAF", 2, ""},
        {"surrogate", "\xED\xA0\x80", 3, ""},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4, ""},
        {"bad second byte", "\xD0Z", 1, "Z"},
        {"Cyrillic is valid", "\xD0\x96", 0, "\xD0\x96"},
    };
    for (const Row& row : rows) {
        const int expected = row.replacements * replacement + c.TextWidth(row.valid);
        EXPECT_EQ(c.TextWidth(row.bytes), expected) << row.name;
        c.TextOut(0, 0, row.bytes);
    }
    const std::string zeros("a\0b", 3);
    EXPECT_GT(c.TextWidth(zeros), c.TextWidth("ab"));
}

TEST(Text, FarOutsideAndOddSizesAreHarmless) {
    TBitmap b = Filled(20, 20, clWhite);
    TCanvas& c = b.Canvas();
    c.Font() = Arial8();
    for (const TPoint p : {TPoint{INT_MIN, INT_MIN}, TPoint{INT_MAX, INT_MAX},
                           TPoint{INT_MAX - 3, 0}, TPoint{-3, 15}}) {
        c.TextOut(p.X, p.Y, "Wide text here");
    }
    for (const int size : {0, -8, 1, INT_MAX, INT_MIN}) {
        c.Font().Size = size;
        EXPECT_GT(c.TextHeight("x"), 0) << size;
        c.TextOut(0, 0, "x");
    }
}

}  // namespace
// A device that draws text itself gets each TextOut's cell corner, text and font; the canvas
// fills the cell with the brush and draws no glyph.
TEST(Text, AHandlerTakesTheGlyphsAndTheCellIsStillFilled) {
    TBitmap drawn = testing::Filled(200, 40, clWhite);
    TCanvas& canvas = drawn.Canvas();
    canvas.Font() = TFont{"Arial", 8, true, false, clBlack};
    canvas.Brush() = TBrush{clSilver, bsSolid};
    struct TCall {
        int x;
        int y;
        std::string text;
        TFont font;
    };
    std::vector<TCall> calls;
    canvas.SetTextHandler([&](int x, int y, std::string_view text, const TFont& font) {
        calls.push_back({x, y, std::string(text), font});
    });
    canvas.TextOut(10, 5, "Printed");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].x, 10);
    EXPECT_EQ(calls[0].y, 5);
    EXPECT_EQ(calls[0].text, "Printed");
    EXPECT_EQ(calls[0].font.Name, "Arial");
    EXPECT_TRUE(calls[0].font.Bold);
    const int width = canvas.TextWidth("Printed");
    const int height = canvas.TextHeight("Printed");
    EXPECT_EQ(testing::CountPixels(drawn, clSilver), width * height);
    EXPECT_EQ(testing::CountPixels(drawn, clWhite), 200 * 40 - width * height);
    EXPECT_EQ(canvas.PenPos(), (TPoint{10 + width, 5}));

    canvas.SetTextHandler({});
    canvas.TextOut(10, 5, "Printed");
    EXPECT_LT(testing::CountPixels(drawn, clSilver), width * height) << "its own glyphs again";
}

}  // namespace platform
