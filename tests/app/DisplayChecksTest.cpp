/*
 * Checks app::DisplayCheckMessages against a table of colour depths and screen widths. For each
 * row it compares the whole list of returned messages, in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DisplayChecks.h"

namespace {

const std::string ColourMessage = "Включите пожалуйста поддержку режима HighColor(16bit) или выше.";
const std::string WidthMessage =
    "Увеличьте пожалуйста разрешение экрана до 800x600 пикселей или выше.";

TEST(DisplayChecks, RefuseOnlyPaletteDisplaysAndNarrowScreens) {
    struct Row {
        int Depth;
        int Width;
        std::vector<std::string> Expected;
    };
    // The rows sit on both sides of each limit: depth 9 passes and 8 is refused, and width 799
    // passes and 798 is refused. Zero and negative values are refused too.
    const std::vector<Row> rows = {
        {16, 799, {}},
        {24, 1280, {}},
        {32, 800, {}},
        {9, 799, {}},
        {8, 799, {ColourMessage}},
        {1, 1024, {ColourMessage}},
        {0, 1024, {ColourMessage}},
        {16, 798, {WidthMessage}},
        {32, 0, {WidthMessage}},
        // Both checks run, colour first.
        {8, 798, {ColourMessage, WidthMessage}},
        {0, 0, {ColourMessage, WidthMessage}},
        {-1, -1, {ColourMessage, WidthMessage}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(app::DisplayCheckMessages(row.Depth, row.Width), row.Expected)
            << "depth " << row.Depth << ", width " << row.Width;
    }
}

}  // namespace
