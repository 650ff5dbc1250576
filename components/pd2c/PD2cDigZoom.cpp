// Zooming: a left-button drag over the plot draws an inverting rectangle; on release the limits
// narrow to a range that covers it, rounded outwards to 10 percent and 100 degrees, through the
// same setters a host uses, held inside the full view, while the full-view ranges stay. The curves
// are then drawn in full-view pixels and carried through the zoom window onto the plot.
//
// Seeds of some areas lie outside the zoom window, so before the zoomed picture replaces the
// full view on the screen, the colours along the four edges of the window are sampled there;
// the fill floods from them too.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "diagram/Overlay.h"
#include "pd2c/PD2cDig.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

namespace pd2c {

namespace {

// The runs of one edge as samples, each moved from its first pixel's diagram value (`valueAt`
// step k) by half its run length (`perPixel` diagram units a pixel), so that it lies about in
// the middle of its stretch of colour. `position` is the composition (C) along the top and
// bottom edges, the temperature (T) along the left and right ones.
template <class ValueAt>
TEdgeBands Centred(const pd::TEdgeRuns& runs, double TEdgeBand::*position, ValueAt valueAt,
                   double perPixel) {
    TEdgeBands samples;
    for (const pd::TColorRun& run : runs.Runs()) {
        TEdgeBand& sample = samples.Entries[samples.Count++];
        sample.Color = run.Color;
        sample.*position = valueAt(run.First);
        sample.*position += run.Length / 2.0 * perPixel;
    }
    return samples;
}

// The steps 1..count from `start` that land within low..high, so at most the plot's size;
// First > Last when none does. In 64 bits: `start` may lie anywhere in int's range.
struct TSteps {
    long long First;
    long long Last;
};

TSteps StepsOnPlot(int start, int count, int low, int high) {
    return {std::max(1LL, static_cast<long long>(low) - start),
            std::min<long long>(count, static_cast<long long>(high) - start)};
}

}  // namespace

void TPD2cDig::StartDrag(int x, int y) {
    bandAnchor_ = {x, y};
    bandEnd_ = {x, y};
    bandCorner1_ = {0, 0};
    bandCorner2_ = {0, 0};
    if (!Zoomed()) {
        bandActive_ = true;
    }
}

void TPD2cDig::FollowDrag(int x, int y) {
    DrawBand();  // erases it where it was
    bandCorner1_ = bandAnchor_;
    bandCorner2_ = {x, y};
    if (bandCorner2_.X <= bandCorner1_.X) {
        ++bandCorner2_.X;
    }
    if (bandCorner2_.Y <= bandCorner1_.Y) {
        ++bandCorner2_.Y;
    }
    DrawBand();
    bandEnd_ = {x, y};
}

bool TPD2cDig::EndDrag() {
    // A press that stayed within the drag distance is a click, however the hand trembled.
    // Compared, not subtracted: the ends may lie anywhere in int's range.
    if (leftPress_.Dragging() && bandAnchor_.X != bandEnd_.X && bandAnchor_.Y != bandEnd_.Y) {
        ZoomIn(DraggedWindow());
        return true;
    }
    // A click, or a drag with no extent in one direction.
    bandActive_ = false;
    Repaint();
    return false;
}

TZoomRange TPD2cDig::DraggedWindow() const {
    // The rectangle in the limits it was dragged in (the full view).
    const TPlotMapping fullView = LimitsMapping(mapping_.Plot);
    const double c1 = fullView.CompositionAt(bandAnchor_.X);
    const double c2 = fullView.CompositionAt(bandEnd_.X);
    const double t1 = fullView.TemperatureAt(bandAnchor_.Y);
    const double t2 = fullView.TemperatureAt(bandEnd_.Y);
    // Outwards to whole hundreds of degrees and tens of percent, whatever the units and steps;
    // the temperatures never past the limits.
    const double lowT = std::trunc(std::min(t1, t2) / 100) * 100;
    const double highT = std::trunc(std::max(t1, t2) / 100 + 1) * 100;
    return {{std::trunc(std::min(c1, c2) / 10) * 10, std::trunc(std::max(c1, c2) / 10 + 1) * 10},
            {std::max(lowT, LowTLimit()), std::min(highT, HighTLimit())}};
}

bool TPD2cDig::ZoomTo(const TZoomRange& window) {
    if (!allowZoom_ || !painted_ || Zoomed()) {
        return false;
    }
    const auto wholeTens = [](double c) { return std::trunc(c / 10) * 10 == c; };
    const auto temperatureBound = [](double t, double limit) {
        return t == limit || std::trunc(t / 100) * 100 == t;
    };
    const TValueRange& c = window.C;
    const TValueRange& t = window.T;
    const bool cFits = wholeTens(c.Low) && wholeTens(c.High) && 0 <= c.Low && c.Low < c.High &&
                       c.High <= 100 && c.Low > lowCLimit_ - 10 && c.High < highCLimit_ + 10 &&
                       c.Low < highCLimit_ && c.High > lowCLimit_;
    const bool tFits = LowTLimit() <= t.Low && t.Low < t.High && t.High <= HighTLimit() &&
                       temperatureBound(t.Low, LowTLimit()) &&
                       temperatureBound(t.High, HighTLimit());
    if (!cFits || !tFits) {
        return false;
    }
    // The edge samples are read off the full view on the screen.
    Update();
    ZoomIn(window);
    return true;
}

void TPD2cDig::ZoomIn(const TZoomRange& window) {
    // First, so that the limit setters below leave the full-view ranges alone.
    SetZoomed(true);
    DoZoomIn();
    const TPlotMapping fullView = LimitsMapping(mapping_.Plot);
    if (window.T.Low > LowTLimit()) {
        SetLowTLimit(window.T.Low);
    }
    if (window.T.High < HighTLimit()) {
        SetHighTLimit(window.T.High);
    }
    SetLowCLimit(window.C.Low);
    SetHighCLimit(window.C.High);
    zoomC_ = {lowCLimit_, highCLimit_};
    zoomT_ = {LowTLimit(), HighTLimit()};

    if (bandActive_) {
        DrawBand();  // erases it
    }
    bandActive_ = false;
    guides_.Erase(Canvas());
    guides_.Forget();
    // The setters asked for a repaint, which comes after this: the screen still shows the full
    // view.
    FindZoomBands(fullView);
}

void TPD2cDig::ZoomOut() {
    if (!Zoomed()) {
        return;
    }
    SetZoomed(false);
    DoZoomOut();
    // Restored as a pair, not through the setters: both ends were validated when they were
    // stored, while a setter could refuse one against the other end of the zoom window.
    ShowFullTRange();
    lowCLimit_ = fullLowC_;
    highCLimit_ = fullHighC_;
    Invalidate();
}

void TPD2cDig::CancelDrag() {
    if (bandActive_) {
        if (leftPress_.Dragging()) {
            DrawBand();  // erases it
        }
        bandActive_ = false;
    }
}

void TPD2cDig::DrawBand() {
    const platform::TPoint a = bandCorner1_;
    const platform::TPoint b = bandCorner2_;
    const std::array<platform::TPoint, 5> outline = {
        {{a.X, a.Y}, {b.X, a.Y}, {b.X, b.Y}, {a.X, b.Y}, {a.X, a.Y}}};
    pd::DrawBandOutline(Canvas(), outline);
}

void TPD2cDig::FindZoomBands(const TPlotMapping& fullView) {
    const TZoomWindow window = ZoomWindowOf(fullView, zoomC_, zoomT_);
    const int left = platform::RoundEven(window.Left);
    const int top = platform::RoundEven(window.Top);
    const int right = platform::RoundEven(window.Right);
    const int bottom = platform::RoundEven(window.Bottom);
    const int across = platform::RoundEven(window.Right - window.Left);
    const int down = platform::RoundEven(window.Bottom - window.Top);
    // Diagram values per full-view pixel.
    const double cPerPixel = fullView.FullC.Span() / fullView.Plot.Width;
    const double tPerPixel = fullView.FullT.Span() / fullView.Plot.Height;

    const platform::TCanvas& screen = Canvas();
    const pd::TAreaColorKey key = AreaColorKey();
    const std::size_t room = TEdgeBands{}.Entries.size();
    pd::TEdgeRuns topRuns(room, pd::CountsUnlessLine, key);
    pd::TEdgeRuns bottomRuns(room, pd::CountsUnlessLine, key);
    pd::TEdgeRuns leftRuns(room, pd::CountsUnlessLine, key);
    pd::TEdgeRuns rightRuns(room, pd::CountsUnlessLine, key);
    // Only the part of each edge that lies on the plot has colours to find: a window over a
    // range narrower than a pixel reaches billions of pixels past it.
    const TPlotRect& plot = fullView.Plot;
    const TSteps alongTop = StepsOnPlot(left, across, plot.Left, plot.Right());
    const TSteps alongLeft = StepsOnPlot(top, down, plot.Top, plot.Bottom());
    // The order of the edges does not matter; the order along each does.
    for (long long k = alongTop.First; k <= alongTop.Last; ++k) {
        const int x = static_cast<int>(left + k);
        topRuns.Add(screen.Pixel(x, top + 2), static_cast<int>(k));
        bottomRuns.Add(screen.Pixel(x, bottom - 2), static_cast<int>(k));
    }
    for (long long k = alongLeft.First; k <= alongLeft.Last; ++k) {
        const int y = static_cast<int>(top + k);
        leftRuns.Add(screen.Pixel(left + 2, y), static_cast<int>(k));
        rightRuns.Add(screen.Pixel(right - 2, y), static_cast<int>(k));
    }
    const auto c = [&](int k) { return zoomC_.Low + k * cPerPixel; };
    const auto t = [&](int k) { return zoomT_.High - k * tPerPixel; };
    zoomBands_.Top = Centred(topRuns, &TEdgeBand::C, c, cPerPixel);
    zoomBands_.Bottom = Centred(bottomRuns, &TEdgeBand::C, c, cPerPixel);
    zoomBands_.Left = Centred(leftRuns, &TEdgeBand::T, t, -tPerPixel);
    zoomBands_.Right = Centred(rightRuns, &TEdgeBand::T, t, -tPerPixel);
}

}  // namespace pd2c
