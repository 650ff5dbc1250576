#pragma once

class QPainter;

namespace platform {
class TRecording;
}

namespace app {

// Draws a recorded picture (platform/Recording.h) on any painter, in the recording's logical
// coordinates: the painter's transform takes them to its device. Lines become paths with the
// raster's band width, square ends and mitred joins; fills even-odd paths; texts real text in
// the face the raster used, its baseline where the raster put it and stretched to the raster's
// width; bitmaps images. Without paper, the fills marked as the picture's paper are left out,
// and so are the text cells of a paper's colour.
void PaintRecording(const platform::TRecording& recording, QPainter& painter, bool paper);

}  // namespace app
