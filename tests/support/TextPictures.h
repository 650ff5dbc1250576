#pragma once

// Reading the scales and captions layers back from pixels. Each layer is drawn on its own onto a
// white picture with a paper colour that differs from white, so a text cell (filled with the
// paper colour) shows exactly where the layer put it, and a label can be compared pixel for
// pixel with the same text written on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "pd2c/PD2cDig.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Types.h"

namespace axes_test {

inline constexpr platform::TColor Background = platform::clWhite;
inline constexpr platform::TColor Paper = platform::RGB(200, 220, 240);

// A control of the given size without the side area, so that the plot takes the width.
inline void PrepareControl(pd2c::TPD2cDig& dig, int width, int height) {
    dig.SetLegend(false);
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.SetSize(width, height);
}

// A background-coloured picture of the control's size; the control is painted first, so its
// Mapping() is that of its current size and settings.
inline platform::TBitmap BlankPicture(pd2c::TPD2cDig& dig) {
    dig.Repaint();
    platform::TBitmap picture(dig.Width(), dig.Height());
    picture.Canvas().Brush() = platform::TBrush{Background, platform::bsSolid};
    picture.Canvas().FillRect({0, 0, dig.Width(), dig.Height()});
    return picture;
}

inline bool IsBlack(const platform::TBitmap& picture, int x, int y) {
    return picture.Canvas().Pixel(x, y) == platform::clBlack;
}

// The smallest rectangle (right and bottom exclusive) around every pixel of `area` for which
// `differs(x, y)` holds; empty when there is none.
template <class Predicate>
platform::TRect BoundingBox(platform::TRect area, Predicate differs) {
    platform::TRect box{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            if (differs(x, y)) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
        }
    }
    return box.IsEmpty() ? platform::TRect{} : box;
}

// Everything drawn inside `area`, i.e. every pixel that is not the background.
inline platform::TRect InkBox(const platform::TBitmap& picture, platform::TRect area) {
    return BoundingBox(area,
                       [&](int x, int y) { return picture.Canvas().Pixel(x, y) != Background; });
}

// Where two pictures of the same size differ.
inline platform::TRect DiffBox(const platform::TBitmap& a, const platform::TBitmap& b) {
    return BoundingBox({0, 0, a.Width(), a.Height()}, [&](int x, int y) {
        return a.Canvas().Pixel(x, y) != b.Canvas().Pixel(x, y);
    });
}

inline double CentreX(const platform::TRect& r) {
    return (r.Left + r.Right) / 2.0;
}
inline double CentreY(const platform::TRect& r) {
    return (r.Top + r.Bottom) / 2.0;
}

inline platform::TFont ArialFont(int size, bool italic) {
    return platform::TFont{"Arial", size, false, italic, platform::clBlack};
}

// Finds `text`, written in `font` on a paper-coloured brush, as the only thing drawn inside
// `area` of `picture`, and gives its text cell (the rectangle TextOut filled). The drawing is
// compared pixel for pixel with the same text written alone; glyphs may reach beyond their cell
// (italic overhang), so the comparison covers everything drawn, not only the cell.
inline ::testing::AssertionResult FindText(const platform::TBitmap& picture, platform::TRect area,
                                           std::string_view text, const platform::TFont& font,
                                           platform::TRect& cell) {
    constexpr int margin = 4;
    platform::TBitmap scratch(1, 1);
    scratch.Canvas().Font() = font;
    const int width = scratch.Canvas().TextWidth(text);
    const int height = scratch.Canvas().TextHeight(text);
    platform::TBitmap alone(width + 2 * margin, height + 2 * margin);
    platform::TCanvas& canvas = alone.Canvas();
    canvas.Brush() = platform::TBrush{Background, platform::bsSolid};
    canvas.FillRect({0, 0, alone.Width(), alone.Height()});
    canvas.Font() = font;
    canvas.Brush().Color = Paper;
    canvas.TextOut(margin, margin, text);

    const platform::TRect want = InkBox(alone, {0, 0, alone.Width(), alone.Height()});
    const platform::TRect got = InkBox(picture, area);
    if (got.IsEmpty()) {
        return ::testing::AssertionFailure() << "nothing drawn where \"" << text << "\" belongs";
    }
    if (got.Width() != want.Width() || got.Height() != want.Height()) {
        return ::testing::AssertionFailure()
               << "drawn " << got.Width() << " x " << got.Height() << ", \"" << text << "\" is "
               << want.Width() << " x " << want.Height();
    }
    int differing = 0;
    std::string first;
    for (int y = 0; y < want.Height(); ++y) {
        for (int x = 0; x < want.Width(); ++x) {
            const auto w =
                static_cast<std::uint32_t>(alone.Canvas().Pixel(want.Left + x, want.Top + y));
            const auto g =
                static_cast<std::uint32_t>(picture.Canvas().Pixel(got.Left + x, got.Top + y));
            if (w != g && differing++ == 0) {
                first = "first at (" + std::to_string(got.Left + x) + ", " +
                        std::to_string(got.Top + y) + "): got " + std::to_string(g) + ", want " +
                        std::to_string(w);
            }
        }
    }
    if (differing > 0) {
        return ::testing::AssertionFailure() << differing << " of " << want.Width() * want.Height()
                                             << " pixels differ from \"" << text << "\", " << first;
    }
    const int left = got.Left - (want.Left - margin);
    const int top = got.Top - (want.Top - margin);
    cell = {left, top, left + width, top + height};
    return ::testing::AssertionSuccess();
}

}  // namespace axes_test
