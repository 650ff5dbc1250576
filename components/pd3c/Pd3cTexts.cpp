// The texts of the ternary diagram: the title above the triangle, the caption of the
// composition unit under it, and the substances' names at the corners. All grow with the
// triangle, in "Arial" of a size worked out from its width.

#include <algorithm>
#include <cmath>

#include "pd3c/Pd3cLayers.h"
#include "platform/Rounding.h"

namespace pd3c {

namespace {

int CentredLeft(const platform::TCanvas& canvas, const std::string& text,
                const TTriangleRect& tri) {
    return pd::ClampedPixel((tri.Width - canvas.TextWidth(text)) / 2.0) + tri.Left;
}

}  // namespace

void DrawTitle(platform::TCanvas& canvas, const TTriangleMapping& mapping, const std::string& title,
               platform::TColor paper) {
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.Font() = pd::DiagramFont(mapping.Tri.Width, 1, 10);
    canvas.TextOut(CentredLeft(canvas, title, mapping.Tri),
                   mapping.Tri.Top - 2 * canvas.TextHeight(title) - 2, title);
}

void DrawCaption(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                 const std::string& caption, platform::TColor paper) {
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.Font() = pd::DiagramFont(mapping.Tri.Width, 1, 8);
    canvas.TextOut(CentredLeft(canvas, caption, mapping.Tri),
                   mapping.Tri.Bottom() + 2 * canvas.TextHeight(caption), caption);
}

void DrawCornerNames(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                     const std::string& nameA, const std::string& nameB, const std::string& nameC,
                     platform::TColor paper) {
    const TTriangleRect& tri = mapping.Tri;
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.Font() = pd::DiagramFont(tri.Width, 2, 8);

    // A, under the bottom-left corner, but never closer than 3 pixels to the control's edge.
    const int widthA = canvas.TextWidth(nameA);
    const int baseline = tri.Bottom() + canvas.TextHeight(nameA) + 1;
    canvas.TextOut(std::max(tri.Left - widthA / 2, 3), baseline, nameA);

    // C, under the bottom-right corner, ending at most 2 pixels inside the mirror of the left
    // margin.
    const int widthC = canvas.TextWidth(nameC);
    const int rightLimit = 2 * tri.Left + tri.Width - 2;
    int leftC = tri.Left + tri.Width - widthC / 2;
    if (leftC + widthC > rightLimit) {
        leftC = rightLimit - widthC;
    }
    canvas.TextOut(leftC, tri.Bottom() + canvas.TextHeight(nameC) + 1, nameC);

    // B, centred above the apex.
    canvas.TextOut(CentredLeft(canvas, nameB, tri), tri.Top - canvas.TextHeight(nameB) - 3, nameB);
}

}  // namespace pd3c
