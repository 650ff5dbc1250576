#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Types.h"

// TCanvas draws on one TBitmap. Pixel conventions:
// - Pixel (x, y) is the unit square with top-left corner (x, y). Coordinates are whole pixels.
// - Lines are never anti-aliased. MoveTo/LineTo paints the start pixel and leaves the end pixel
//   out, so segments joined end to start paint every joint once (which keeps pmNotXor drawing
//   reversible). A pen of width 1 draws an 8-connected line (a 4-connected flood fill cannot
//   pass it); a wider pen covers a band of that width around the line: each pixel (x, y) of the
//   thin line becomes the w x w square from x - w / 2 to x - w / 2 + w - 1 (integer division, so
//   w = 2 covers x - 1 and x), likewise in y. Widths below 1 count as 1, above 1024 as 1024.
// - pmNotXor sets a pixel to ~(pixel ^ colour) on its 24 colour bits. Each call changes every
//   pixel it covers exactly once, however its segments or pen squares overlap; a shape's brush
//   fill goes through the same mode and leaves out the pixels of its outline. Drawing a figure
//   twice therefore restores the picture.
// - Polygon fills the pixels whose centres (x + 0.5, y + 0.5) lie inside by the even-odd rule.
// - Rectangle(l, t, r, b), FillRect and Ellipse include the left and top edges and exclude the
//   right and bottom ones.
// - Everything outside the bitmap is clipped silently; nothing is an error.
// - Colours pass through ColorToRGB, so system colours may be used for pen, brush and font.
// - Text: TextOut(x, y) puts the top-left corner of the text cell at (x, y); the cell is
//   TextWidth wide and TextHeight high (ascent rounded up plus descent rounded up) and is filled
//   with the brush colour first when the brush is solid. Glyphs are grey-scale anti-aliased.
//   Text is UTF-8; each byte that does not start a well-formed sequence shows as U+FFFD
//   (platform/Utf8.h).
// - A canvas with a recording (SetRecording) also adds each drawing call to it as a vector
//   operation (platform/Recording.h) while it draws the bitmap exactly as without one.

namespace platform {

class TBitmap;
class TRecording;
struct TPixelRun;

enum TPenMode : std::uint8_t { pmCopy, pmNotXor };
enum TBrushStyle : std::uint8_t { bsSolid, bsClear };
// How Draw and StretchDraw combine the source with the canvas: plain copy, or exclusive-or.
enum TCopyMode : std::uint8_t { cmSrcCopy, cmSrcInvert };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenMode Mode = pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Size is in points at 96 pixels per inch: the em is round(Size * 96 / 72) pixels, halves to
// even (8 pt -> 11 px); a negative size counts by its magnitude, and the em stays within 1 to
// 1000 pixels. The family is resolved through fontconfig ("Arial" finds Liberation Sans); an
// unknown family falls back to a sans-serif font.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;
    bool Bold = false;
    bool Italic = false;
    TColor Color = clBlack;
};

class TCanvas {
  public:
    explicit TCanvas(TBitmap& target);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    TFont& Font() { return font_; }
    TCopyMode& CopyMode() { return copyMode_; }
    const TPen& Pen() const { return pen_; }
    const TBrush& Brush() const { return brush_; }
    const TFont& Font() const { return font_; }
    TCopyMode CopyMode() const { return copyMode_; }

    TPoint PenPos() const { return penPos_; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Joined segments through the points; like MoveTo then LineTo to each further point.
    void Polyline(std::span<const TPoint> points);
    // Filled with the brush (when solid), outlined with the pen, closed back to the first point.
    void Polygon(std::span<const TPoint> points);
    // Filled with the brush (when solid), outlined with the pen.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // Filled with the brush colour, no outline (nothing with a clear brush).
    void FillRect(const TRect& r);
    // FillRect for the paper of a picture: a recording marks it as paper, which a copy without
    // paper leaves out.
    void FillBackground(const TRect& r);
    // The ellipse inscribed in the rectangle: filled with the brush, outlined with the pen.
    void Ellipse(int left, int top, int right, int bottom);
    // Fills with the brush colour the 4-connected region around (x, y) that holds no pixel of
    // the border colour. Nothing happens when (x, y) is outside or is itself of the border
    // colour, or when the brush is clear.
    void FloodFill(int x, int y, TColor border);

    // clInvalid outside the bitmap.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Leaves the pen position at (x + TextWidth(text), y).
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;

    // Combines the whole source bitmap into this canvas with its top-left corner at (x, y).
    void Draw(int x, int y, const TBitmap& source);
    // Scales the whole source bitmap (nearest neighbour: each pixel takes the source pixel under
    // its centre) onto the rectangle; nothing when the rectangle is empty.
    void StretchDraw(const TRect& rect, const TBitmap& source);

    // Called after each drawing operation with the rectangle of pixels it may have changed
    // (clipped to the bitmap; not called when nothing could change).
    void SetChangeHandler(std::function<void(const TRect&)> handler);

    // A device that draws text itself (a printer, which keeps text as text) takes the glyphs of
    // every TextOut from here on: the handler gets the text cell's top-left corner, the text and
    // the font, and the canvas fills the cell with the brush but draws no glyphs. An empty
    // handler restores the canvas's own glyphs.
    using TTextHandler =
        std::function<void(int x, int y, std::string_view text, const TFont& font)>;
    void SetTextHandler(TTextHandler handler);

    // From here on every drawing call is added to the recording too, until SetRecording(nullptr).
    // The recording must outlive its use here.
    void SetRecording(TRecording* recording) { recording_ = recording; }
    TRecording* Recording() const { return recording_; }

    TBitmap& Target() { return *target_; }
    const TBitmap& Target() const { return *target_; }

  private:
    friend class TBitmap;  // re-points target_ when a bitmap moves

    void Changed(const TRect& r);
    void PaintPolyline(std::span<const TPoint> points);
    void FillRectAs(const TRect& r, bool paper);

    // Device pixels per logical pixel of the bitmap: the traced outline of a flood fill, found
    // in device pixels, is divided by it to come back to logical coordinates.
    double DeviceScale() const { return 1.0; }
    // Whether drawing with the current pen goes into a recording: the inverting pen's drawing is
    // the pointer's overlay, never part of a picture.
    bool Recorded() const { return recording_ != nullptr && pen_.Mode == pmCopy; }
    void RecordStroke(std::span<const TPoint> points, bool closed);
    void RecordFill(std::span<const TPoint> corners, TColor color, bool paper);
    void RecordEllipse(const TRect& box);
    void RecordFloodFill(std::span<const TPixelRun> runs);
    void RecordText(int x, int y, std::string_view text);
    void RecordImage(const TRect& box, const TBitmap& source);

    TBitmap* target_;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TCopyMode copyMode_ = cmSrcCopy;
    TPoint penPos_;
    std::function<void(const TRect&)> onChange_;
    TTextHandler onText_;
    TRecording* recording_ = nullptr;
};

}  // namespace platform
