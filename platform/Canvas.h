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
//
// Device scale. Callers draw in logical pixels; the target bitmap's Scale() (device pixels per
// logical pixel) maps them to its device pixels, so that the same drawing code makes a sharper
// picture at scale 2 with the same layout:
// - A whole logical coordinate v (a point, a rectangle's edge, a text's origin, a flood fill's
//   seed, Pixel and SetPixel) lands on device coordinate floor(v * scale + 0.5). Rectangles
//   that share an edge in logical pixels therefore share it in device pixels as well, and a
//   logical pixel covers the device pixels from its left edge's image to its right edge's.
// - An unrounded logical coordinate (MoveTo/LineTo taking double) lands on round(v * scale),
//   halves to even, held within +-2^30; at scale 1 that is the rounding curves had before they
//   reached the canvas, and at scale 2 a curve is traced on the device pixels, not on a lattice
//   of logical ones.
// - A pen of width w is max(1, floor(w * scale + 0.5)) device pixels wide (w below 1 counting
//   as 1), so lines, ticks, marks and margins keep their proportions.
// - Fonts take an em of round(size * 96 / 72 * scale) device pixels and are hinted and
//   rendered at that size. TextWidth and TextHeight report the logical figures of the font at
//   scale 1 (the text cell, the pen position after TextOut), so that a layout is the same at
//   every scale and in a recording; the device glyphs, hinted at their own size, may end a
//   little short of the cell or pass it.
// - Draw places a source of the same scale at the mapped position pixel for pixel; a source of
//   another scale is stretched over its logical rectangle. StretchDraw samples device pixels.
// - The change handler hears of device rectangles. PenPos() stays logical.
// At scale 1 every mapping is the identity and every picture is what it was without a scale.
//
// A canvas with a recording (SetRecording) also adds each drawing call to it as a vector
// operation in logical coordinates (platform/Recording.h) while it draws the bitmap exactly as
// without one.

namespace platform {

// The device scales a bitmap accepts; others are held within them.
inline constexpr double MinDeviceScale = 0.25;
inline constexpr double MaxDeviceScale = 16.0;

// floor(v * scale + 0.5), saturated to the range of int.
int DeviceCoordinate(int v, double scale);
// round(v * scale), halves to even, held within +-2^30; NaN gives 0.
int DeviceRound(double v, double scale);
// max(1, floor(max(w, 1) * scale + 0.5)).
int DevicePenWidth(int w, double scale);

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
    // Unrounded logical coordinates, for curves that are kept unrounded until they are drawn.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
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
    double Scale() const;
    TPoint Device(TPoint p) const;
    int DevicePen() const;
    // Draws from devicePos_ to the device point `to`, which becomes devicePos_; the logical
    // point it stands for is (exactX, exactY), unrounded, for a recording.
    void DeviceLineTo(TPoint to, double exactX, double exactY);
    void FillRectAs(const TRect& r, bool paper);

    // Whether drawing with the current pen goes into a recording: the inverting pen's drawing is
    // the pointer's overlay, never part of a picture.
    bool Recorded() const { return recording_ != nullptr && pen_.Mode == pmCopy; }
    // Takes device points: the pixels the pen's band is centred on.
    void RecordStroke(std::span<const TPoint> points, bool closed);
    // A segment between unrounded logical points.
    void RecordSegment(double x0, double y0, double x1, double y1);
    void RecordFill(std::span<const TPoint> corners, TColor color, bool paper);
    // Takes the device box.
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
    TPoint devicePos_;
    // The pen position in unrounded logical coordinates, where a recorded line goes on from.
    double exactX_ = 0;
    double exactY_ = 0;
    std::function<void(const TRect&)> onChange_;
    TTextHandler onText_;
    TRecording* recording_ = nullptr;
};

}  // namespace platform
