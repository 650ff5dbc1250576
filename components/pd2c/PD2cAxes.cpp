// The scales layer: ticks on all four sides of the plot, labels under the composition axis and
// left of the temperature axis, the optional grid, the break marks where the composition range
// stops short of a pure component; and the cross of the marked point.
//
// Each scale is laid out from its two end ticks: the first and last multiples of the step that
// fall inside the limits (or the limit itself when it is such a multiple). The ticks between
// them are spread evenly over the pixels between the end ticks instead of being mapped one by
// one, so the spacing never jitters by a pixel from tick to tick more than rounding demands.

#include <algorithm>
#include <cmath>
#include <string>

#include "pd2c/PD2cLayers.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Format.h"
#include "platform/Rounding.h"

namespace pd2c {

namespace {

// Tick values are a whole number of steps away from a whole-numbered end tick, but the limits
// they start from may carry binary fractions; a tolerance keeps 1700.0000000001 a hundred.
bool IsWholeMultiple(double value, double of) {
    const double ratio = value / of;
    return std::fabs(ratio - std::round(ratio)) < 1e-9;
}

// One end tick of a scale: its value and its pixel along the scale.
struct TEndTick {
    double Value = 0;
    int Pixel = 0;
};

// The ticks of one scale between two end ticks: tick k has value First.Value + k * ValueStep
// and pixel First.Pixel + round(k * PixelStep). Count is the number of steps; negative means
// there is no tick at all.
struct TScale {
    TEndTick First;
    double ValueStep = 0;
    double PixelStep = 0;
    int Count = -1;

    double Value(int k) const { return First.Value + k * ValueStep; }
    double Offset(int k) const { return k * PixelStep; }
    int Pixel(int k) const { return pd::PixelAt(First.Pixel, pd::ClampedPixel(Offset(k))); }
};

TScale SpreadTicks(TEndTick first, TEndTick last, double valueStep) {
    TScale scale;
    scale.First = first;
    scale.ValueStep = valueStep;
    scale.Count = platform::Trunc((last.Value - first.Value) / valueStep);
    // A range that holds a single tick position leaves the pixel step undefined; that one tick
    // is drawn where the first end tick lies, so no step is needed.
    if (scale.Count > 0) {
        scale.PixelStep = (static_cast<double>(last.Pixel) - first.Pixel) / scale.Count;
    }
    return scale;
}

// The first tick at or above the low limit and the last one at or below the high limit, as
// values and as distances (in pixels of a scale `length` long) from the low end and the high
// end respectively.
struct TScaleEnds {
    double LowValue = 0;
    int LowOffset = 0;
    double HighValue = 0;
    int HighOffset = 0;
};

TScaleEnds FindEnds(double low, double high, double step, int length) {
    TScaleEnds ends;
    const double range = high - low;
    const double belowLow = platform::Trunc(low / step) * step;
    if (belowLow >= low) {
        ends.LowValue = low;
    } else {
        ends.LowValue = belowLow + step;
        ends.LowOffset = pd::ClampedPixel((ends.LowValue - low) / range * length);
    }
    const double belowHigh = platform::Trunc(high / step) * step;
    if (belowHigh >= high) {
        ends.HighValue = high;
    } else {
        ends.HighValue = belowHigh;
        ends.HighOffset = pd::ClampedPixel((high - belowHigh) / range * length);
    }
    return ends;
}

void Line(platform::TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

void DrawAxes(platform::TCanvas& canvas, const TPlotMapping& mapping,
              const TScaleSettings& settings, platform::TColor paper) {
    canvas.Pen() = platform::TPen{platform::clBlack, 1, platform::pmCopy};
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.Font() = pd::DiagramFont(mapping.Plot.Width, 1, 8, true);
    const int plotLeft = mapping.Plot.Left;
    const int plotTop = mapping.Plot.Top;
    const int plotWidth = mapping.Plot.Width;
    const int plotHeight = mapping.Plot.Height;

    const int textHeight = canvas.TextHeight("1");
    const int minorLength = platform::RoundEven(textHeight / 2.0 - 3);
    const int majorLength = textHeight - 5;
    const int plotRight = plotLeft + plotWidth;
    const int plotBottom = plotTop + plotHeight;
    const bool grid = settings.Grid == gtOverAllScale;

    if (settings.CAxisStep > 0) {
        const TScaleEnds ends =
            FindEnds(mapping.C.Low, mapping.C.High, settings.CAxisStep, plotWidth);
        const TScale scale = SpreadTicks({ends.LowValue, pd::PixelAt(plotLeft, ends.LowOffset)},
                                         {ends.HighValue, pd::PixelAt(plotRight, -ends.HighOffset)},
                                         settings.CAxisStep);
        for (int k = 0; k <= scale.Count; ++k) {
            const double value = scale.Value(k);
            const int x = scale.Pixel(k);
            const bool major = IsWholeMultiple(value, 10);
            const int length = major ? majorLength : minorLength;
            Line(canvas, x, plotTop, x, plotTop - length);
            if (grid) {
                Line(canvas, x, plotTop, x, plotBottom);
            }
            Line(canvas, x, plotBottom, x, plotBottom + length);
            if (major) {
                const std::string label = settings.CScale == 1
                                              ? platform::Format("%.1f", value / 100)
                                              : platform::Format("%.0f", value);
                const int left =
                    pd::PixelAt(scale.First.Pixel,
                                pd::ClampedPixel(scale.Offset(k) - canvas.TextWidth(label) / 2.0));
                canvas.TextOut(left, plotBottom + majorLength + 1, label);
            }
        }
    }

    if (settings.TAxisStep > 0) {
        const double lowT = mapping.T.Low;
        const double highT = mapping.T.High;
        const TScaleEnds ends = FindEnds(lowT, highT, settings.TAxisStep, plotHeight);
        // Built from the top down, so the value step is negative.
        const TScale scale = SpreadTicks({ends.HighValue, pd::PixelAt(plotTop, ends.HighOffset)},
                                         {ends.LowValue, pd::PixelAt(plotBottom, -ends.LowOffset)},
                                         -static_cast<double>(settings.TAxisStep));
        for (int k = 0; k <= scale.Count; ++k) {
            const double value = scale.Value(k);
            const int y = scale.Pixel(k);
            const bool major = IsWholeMultiple(value, 100);
            const int length = major ? majorLength : minorLength;
            Line(canvas, plotLeft, y, plotLeft - length, y);
            if (grid) {
                Line(canvas, plotLeft, y, plotRight, y);
            }
            Line(canvas, plotRight, y, plotRight + length, y);
            if (major) {
                const std::string label = platform::Format("%.0f", value);
                const int top =
                    pd::PixelAt(scale.First.Pixel,
                                pd::ClampedPixel(scale.Offset(k) - canvas.TextHeight(label) / 2.0));
                canvas.TextOut(plotLeft - canvas.TextWidth(label) - majorLength - 1, top, label);
            }
        }
    }

    const auto zigzag = [&](int edge, int peak) {
        canvas.MoveTo(edge, plotTop);
        for (int i = 1; i <= 9; ++i) {
            const int y = platform::RoundEven(plotTop + i * plotHeight / 10.0);
            canvas.LineTo(i % 2 == 1 ? peak : edge, y);
        }
        canvas.LineTo(edge, plotBottom);
    };
    // While zoomed in, a limit that is not the full view's own limit is a cut made by the zoom,
    // not a range that stops short of a pure component.
    if (mapping.C.Low > 0 && (!mapping.Zoom || mapping.C.Low == mapping.FullC.Low)) {
        zigzag(plotLeft, platform::RoundEven(plotLeft + 0.02 * plotWidth));
    }
    if (mapping.C.High < 100 && (!mapping.Zoom || mapping.C.High == mapping.FullC.High)) {
        zigzag(plotRight, platform::RoundEven(plotLeft + plotWidth - 0.02 * plotWidth));
    }
}

void DrawMarkCross(platform::TCanvas& canvas, const TPlotMapping& mapping, double c, double t) {
    const int x = mapping.X(c);
    const int y = mapping.Y(t);
    // Only where it can be seen: a mark far beyond the limits stays off the canvas.
    constexpr int reach = 5;
    const platform::TBitmap& target = canvas.Target();
    if (x < -reach || y < -reach || x > target.LogicalWidth() + reach ||
        y > target.LogicalHeight() + reach) {
        return;
    }
    canvas.Brush() = platform::TBrush{platform::clBlack, platform::bsSolid};
    canvas.Pen() = platform::TPen{platform::clBlack, 2, platform::pmCopy};
    Line(canvas, x - 4, y - 4, x + 4, y + 4);
    Line(canvas, x + 4, y - 4, x - 4, y + 4);
}

}  // namespace pd2c
