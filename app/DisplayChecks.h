#pragma once

#include <string>
#include <vector>

namespace app {

// The messages of the start-up display checks, in the order they are shown: first the colour
// depth (more than 8 bits per pixel passes), then the screen width (799 pixels or more passes).
// An empty list means the display is good enough to run on.
std::vector<std::string> DisplayCheckMessages(int bitsPerPixel, int screenWidth);

}  // namespace app
