/*
 * Checks the helpers that tell which area a screen pixel belongs to. RecognizeArea judges a given
 * colour at a point of a bitmap against a key that MakeAreaColorKey builds from the number of
 * areas in use and, optionally, isotherm colours; colours that say nothing of the area are judged
 * from the pixels around. TEdgeRuns collects runs of counting colours as pixels are added in scan
 * order, and CutAreaName shortens an area name by code points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/Areas.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Color.h"

namespace {

using platform::TColor;

// The device colour NearestColor gives for the i-th AreaColors entry, so expectations compare with
// what a screen pixel holds.
TColor Area(int i) {
    return platform::NearestColor(pd::AreaColors[static_cast<std::size_t>(i)]);
}

// A 9 x 9 screen: area 0 on the left half, area 1 on the right, a black line down column 4,
// an olive isotherm dot at (2, 2) and a black pixel in the bottom-left corner.
platform::TBitmap TwoAreaScreen() {
    platform::TBitmap screen(9, 9);
    platform::TCanvas& canvas = screen.Canvas();
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            canvas.SetPixel(x, y, x < 4 ? Area(0) : x > 4 ? Area(1) : platform::clBlack);
        }
    }
    canvas.SetPixel(2, 2, platform::clOlive);
    canvas.SetPixel(0, 8, platform::clBlack);
    return screen;
}

// One rule for both controls; they differ only in the colours that say nothing of the area
// under them: the ternary control's isotherms (olive and blue here) besides black, only black
// in the binary one.
TEST(AreaRecognition, ReadsTheAreaFromItsColourOrFromTheDiagonalsAround) {
    const platform::TBitmap screen = TwoAreaScreen();
    // Two areas in use, with olive and blue as the isotherm colours; the binary key holds only the
    // areas, so olive is just another colour there.
    const pd::TAreaColorKey ternary = pd::MakeAreaColorKey(2, platform::clOlive, platform::clBlue);
    const pd::TAreaColorKey binary = pd::MakeAreaColorKey(2);
    struct Case {
        const char* what;
        const pd::TAreaColorKey& key;
        int x;
        int y;
        TColor c;
        int area;
        bool division;
        TColor color;
    };
    // The colour passed in decides before the screen does: at (1, 1), inside area 0 on the screen,
    // a passed Area(1) reads as area 1. Area(5) is an area colour, but only areas 0 and 1 are in
    // use, so it gives -1 and is returned unchanged.
    const Case cases[] = {
        {"an area's own colour", ternary, 1, 1, Area(1), 1, false, Area(1)},
        {"a colour of no area in use", ternary, 1, 1, Area(5), -1, false, Area(5)},
        {"a black pixel between two areas", ternary, 4, 4, platform::clBlack, -1, true,
         platform::clBlack},
        {"an isotherm dot inside one area", ternary, 2, 2, platform::clOlive, 0, false, Area(0)},
        {"the hot isotherm's colour is no area's either", ternary, 6, 6, platform::clBlue, 1, false,
         Area(1)},
        {"black at the top corner sees only area 1 below", ternary, 8, 0, platform::clBlack, 1,
         false, Area(1)},
        // Off the screen the probes read an invalid colour, which counts as a colour of its
        // own: beside area 0 that is a division point.
        {"black in the screen's corner", ternary, 0, 8, platform::clBlack, -1, true,
         platform::clBlack},
        {"an invalid colour", ternary, 1, 1, platform::clInvalid, -1, false, platform::clInvalid},
        {"binary: an area's own colour", binary, 1, 1, Area(0), 0, false, Area(0)},
        {"binary: a black pixel between two areas", binary, 4, 4, platform::clBlack, -1, true,
         platform::clBlack},
        {"binary: black at the top corner", binary, 8, 0, platform::clBlack, 1, false, Area(1)},
        {"binary: an olive pixel is a colour of its own", binary, 2, 2, platform::clOlive, -1,
         false, platform::clOlive},
        {"binary: white paper", binary, 2, 2, platform::clWhite, -1, false, platform::clWhite},
    };
    for (const Case& c : cases) {
        const pd::TAreaRecognition r = pd::RecognizeArea(screen, c.x, c.y, c.c, c.key);
        EXPECT_EQ(r.Area, c.area) << c.what;
        EXPECT_EQ(r.Division, c.division) << c.what;
        // A division belongs to no area, so only the flag and the -1 are checked there.
        if (!c.division) {
            EXPECT_EQ(r.Color, c.color) << c.what;
        }
    }
}

TEST(AreaRecognition, TheKeyHoldsTheAreasInUseAndTheLastOfEqualColoursWins) {
    // A negative count leaves no area in use, and a count past the table is held at 16.
    EXPECT_EQ(pd::MakeAreaColorKey(-3).Areas, 0);
    EXPECT_EQ(pd::MakeAreaColorKey(40).Areas, 16);
    pd::TAreaColorKey key = pd::MakeAreaColorKey(3);
    // With three areas in use, only indices 0 to 2 map back, so Area(3) gives -1.
    EXPECT_EQ(pd::AreaOfColor(key, Area(2)), 2);
    EXPECT_EQ(pd::AreaOfColor(key, Area(3)), -1);
    // With two equal entries, the lookup returns the later index, 2, not 0.
    key.DeviceColors[2] = key.DeviceColors[0];
    EXPECT_EQ(pd::AreaOfColor(key, Area(0)), 2);
}

TEST(EdgeRuns, RecordsEachRunOfAColourThatCountsInScanOrder) {
    const TColor a = Area(0);
    const TColor b = Area(1);
    const TColor grey = platform::RGB(128, 128, 128);
    const TColor black = platform::clBlack;
    const TColor white = platform::clWhite;
    const pd::TAreaColorKey key = pd::MakeAreaColorKey(2, platform::clOlive, platform::clBlue);
    struct Run {
        TColor Color;
        int First;
        int Length;
    };
    // Length counts the pixels added in the run's colour, not the span: in the ternary row, area 0
    // at positions 1 and 5 gives (a, 1, 2), because the white, olive and grey between them neither
    // count nor end the run. CountsUnlessLine skips black and the invalid colour but counts white
    // and grey. Room caps the number of runs kept, so with 2 the white run and the returning a are
    // dropped.
    const struct {
        const char* Label;
        bool (*Counts)(TColor, const pd::TAreaColorKey&);
        std::size_t Room;
        std::vector<TColor> Pixels;
        std::vector<Run> Expected;
    } rows[] = {
        {"none", pd::CountsUnlessLine, 16, {}, {}},
        {"one colour", pd::CountsUnlessLine, 16, {a, a, a}, {{a, 0, 3}}},
        {"a line inside a run does not end it",
         pd::CountsUnlessLine,
         16,
         {a, black, a, b},
         {{a, 0, 2}, {b, 3, 1}}},
        {"a colour that comes back starts a new run",
         pd::CountsUnlessLine,
         16,
         {a, b, a},
         {{a, 0, 1}, {b, 1, 1}, {a, 2, 1}}},
        {"the binary control counts white and text",
         pd::CountsUnlessLine,
         16,
         {a, white, grey},
         {{a, 0, 1}, {white, 1, 1}, {grey, 2, 1}}},
        {"the ternary control counts area colours only",
         pd::CountsIfAreaColor,
         16,
         {black, a, white, platform::clOlive, grey, a, b},
         {{a, 1, 2}, {b, 6, 1}}},
        {"no colour of the colour of no pixel",
         pd::CountsUnlessLine,
         16,
         {platform::clInvalid, a},
         {{a, 1, 1}}},
        {"runs past the room are ignored",
         pd::CountsUnlessLine,
         2,
         {a, b, white, white, a},
         {{a, 0, 1}, {b, 1, 1}}},
    };
    for (const auto& row : rows) {
        pd::TEdgeRuns runs(row.Room, row.Counts, key);
        for (std::size_t i = 0; i < row.Pixels.size(); ++i) {
            // Each pixel is added with its index as its position, in scan order.
            runs.Add(row.Pixels[i], static_cast<int>(i));
        }
        ASSERT_EQ(runs.Runs().size(), row.Expected.size()) << row.Label;
        for (std::size_t i = 0; i < row.Expected.size(); ++i) {
            EXPECT_EQ(runs.Runs()[i].Color, row.Expected[i].Color) << row.Label << " " << i;
            EXPECT_EQ(runs.Runs()[i].First, row.Expected[i].First) << row.Label << " " << i;
            EXPECT_EQ(runs.Runs()[i].Length, row.Expected[i].Length) << row.Label << " " << i;
        }
    }
}

struct CutCase {
    const char* Label;
    std::string Input;
    std::string Expected;
};

TEST(CutAreaName, KeepsAtMost25CodePoints) {
    const std::string ascii25(25, 'a');
    const std::string a24(24, 'a');
    // Code points are counted in UTF-8, with each malformed byte counting as one. The lone \xD0
    // makes Я the 26th, and the overlong pair and the encoded surrogate count two and three, so 23
    // + 2 and 22 + 3 reach 25 and Я is cut. A character is never split: after 24 bytes, a two-byte
    // or four-byte character is kept whole as the 25th.
    const std::vector<CutCase> cases = {
        {"empty", "", ""},
        {"short ascii", "Liquid", "Liquid"},
        {"exactly 25 ascii", ascii25, ascii25},
        {"30 ascii", std::string(30, 'b'), std::string(25, 'b')},
        {"25 Cyrillic characters kept", "Муллит тв.р-р. + Жидкость", "Муллит тв.р-р. + Жидкость"},
        {"28 characters cut to 25", "Кристобалит + Муллит тв.р-р.", "Кристобалит + Муллит тв.р"},
        {"two-byte character at the limit kept whole", a24 + "ЯЯ", a24 + "Я"},
        {"four-byte character at the limit kept whole", a24 + "\U0001F600x", a24 + "\U0001F600"},
        {"invalid bytes count one each", std::string(30, '\xFF'), std::string(25, '\xFF')},
        {"lone lead byte counts one", a24 + "\xD0" + "Я", a24 + "\xD0"},
        {"overlong form counts as two", std::string(23, 'a') + "\xC0\x80" + "Я",
         std::string(23, 'a') + "\xC0\x80"},
        {"encoded surrogate counts as three", std::string(22, 'a') + "\xED\xA0\x80" + "Я",
         std::string(22, 'a') + "\xED\xA0\x80"},
        {"truncated sequence at the end kept", "abc\xE2\x82", "abc\xE2\x82"},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(pd::CutAreaName(c.Input), c.Expected) << c.Label;
    }
}

}  // namespace
