#pragma once

// Puts a ternary control into the zoomed state that zooming in leaves it in, without the mouse
// gesture: the zoom window set, the corners named after it, and the names' BaseNames kept.

#include "pd3c/Pd3cdig.h"

namespace pd3c {

struct TPD3cDigTestAccess {
    static void ZoomInto(TPD3cDig& dig, const TZoomCorners& window) {
        dig.zoom_ = true;
        dig.zoomCorners_ = window;
        dig.NameCornersAfterWindow();
    }

    static const TZoomCorners& Window(const TPD3cDig& dig) { return dig.zoomCorners_; }
};

}  // namespace pd3c
