/*
 * Builds the start-up warnings: a depth of 8 bits or fewer adds the colour message, and a width
 * under 799 adds the resolution message; both may appear.
 */
#include "app/DisplayChecks.h"

namespace app {

std::vector<std::string> DisplayCheckMessages(int bitsPerPixel, int screenWidth) {
    constexpr int MaxPaletteDepth = 8;
    constexpr int MinScreenWidth = 799;
    std::vector<std::string> messages;
    if (bitsPerPixel <= MaxPaletteDepth) {
        messages.emplace_back("Включите пожалуйста поддержку режима HighColor(16bit) или выше.");
    }
    if (screenWidth < MinScreenWidth) {
        messages.emplace_back(
            "Увеличьте пожалуйста разрешение экрана до 800x600 пикселей или выше.");
    }
    return messages;
}

}  // namespace app
