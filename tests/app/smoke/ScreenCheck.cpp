// Takes a screenshot of the whole X screen, saves it as PNG and checks that pdview's maximized
// main window is on it: the option panel at the left, the window reaching the screen's far
// corners, and right of the panel the plot, a large light rectangle framed by black lines.
//
// After a zoom, compared with the screenshot taken before it, the plot must show another picture
// and the unit and order choices at the top of the option panel must be disabled (their text
// greyed); after zooming out, the panel must look as before again.
//
// Two plain helpers serve the ternary window's run: --shot only takes and saves a screenshot,
// --region describes a rectangle of a saved one as "HASH ISOTHERM-PIXELS" (a hash of its pixels,
// and how many have the isotherms' olive colour), so that a script can tell whether a part of
// the screen changed and whether isotherms are drawn.
//
// --blocks serves the run at QT_SCALE_FACTOR=2: it finds the plot on a screenshot and counts,
// among the 2 x 2 blocks aligned on even pixels inside the plot that hold black (the boundary
// curves and the grid), those whose four pixels are all alike. A picture drawn at the logical
// resolution and doubled by Qt makes every such block uniform; one drawn at the device's
// resolution puts curves across the blocks, and its lines of two device pixels straddle them.
// More than half of them uniform fails.
//
// Usage: pdview_screen_check OUTPUT.png
//        pdview_screen_check --zoomed-in BEFORE.png OUTPUT.png
//        pdview_screen_check --zoomed-out BEFORE.png OUTPUT.png
//        pdview_screen_check --shot OUTPUT.png
//        pdview_screen_check --region X Y WIDTH HEIGHT IMAGE.png
//        pdview_screen_check --blocks OUTPUT.png
// Exit status: 0 when everything is found, 1 when not (the reason on standard output), 2 when no
// screenshot could be taken or read, 3 when --blocks finds the plot doubled.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

constexpr int OptionPanelWidth = 217;
constexpr int MinPlotWidth = 400;
constexpr int MinPlotHeight = 300;

bool IsBlack(QRgb pixel) {
    return (pixel & 0xFFFFFFu) == 0;
}

// White and the pale area colours, but not the face colour around the plot.
bool IsPlotLight(QRgb pixel, QRgb face) {
    return qRed(pixel) >= 160 && qGreen(pixel) >= 160 && qBlue(pixel) >= 160 &&
           (pixel & 0xFFFFFFu) != (face & 0xFFFFFFu);
}

// Light and without a hue: every channel at least 0xD0 and within 8 of the others.
bool IsLightGrey(QRgb pixel) {
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return low >= 0xD0 && high - low <= 8;
}

// The colour most pixels of the rectangle have.
QRgb MostFrequent(const QImage& image, const QRect& area) {
    std::map<QRgb, long> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y) & 0xFFFFFFu];
        }
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

// Share of the pixels in the rectangle for which `test` holds.
template <typename Test>
double Share(const QImage& image, const QRect& area, Test test) {
    long hits = 0;
    long all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            hits += test(image.pixel(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(hits) / static_cast<double>(all);
}

struct Run {
    int Left;
    int Right;  // inclusive
};

std::optional<Run> LongestBlackRun(const QImage& image, int y, int fromX) {
    std::optional<Run> best;
    int start = -1;
    for (int x = fromX; x <= image.width(); ++x) {
        const bool black = x < image.width() && IsBlack(image.pixel(x, y));
        if (black && start < 0) {
            start = x;
        } else if (!black && start >= 0) {
            if (!best || x - 1 - start > best->Right - best->Left) {
                best = Run{start, x - 1};
            }
            start = -1;
        }
    }
    return best;
}

bool RowIsBlack(const QImage& image, int y, int left, int right) {
    for (int x = left; x <= right; ++x) {
        if (!IsBlack(image.pixel(x, y))) {
            return false;
        }
    }
    return true;
}

// The plot frame: the topmost long black line right of the panel, the lowest black line under
// it spanning the same columns, and black columns joining their ends.
std::optional<QRect> FindPlotFrame(const QImage& image, QString& why) {
    for (int y = 0; y < image.height(); ++y) {
        const std::optional<Run> top = LongestBlackRun(image, y, OptionPanelWidth);
        if (!top || top->Right - top->Left + 1 < MinPlotWidth) {
            continue;
        }
        int bottom = -1;
        for (int below = image.height() - 1; below > y; --below) {
            if (RowIsBlack(image, below, top->Left + 2, top->Right - 2)) {
                bottom = below;
                break;
            }
        }
        const QRect frame(QPoint(top->Left, y), QPoint(top->Right, bottom));
        if (bottom < 0 || frame.height() < MinPlotHeight) {
            why = QStringLiteral("a black line at y %1 has no bottom edge %2 px below")
                      .arg(y)
                      .arg(MinPlotHeight);
            return std::nullopt;
        }
        const QRect leftEdge(frame.left(), frame.top(), 1, frame.height());
        const QRect rightEdge(frame.right(), frame.top(), 1, frame.height());
        if (Share(image, leftEdge, IsBlack) < 0.95 || Share(image, rightEdge, IsBlack) < 0.95) {
            why = QStringLiteral("the lines at y %1 and %2 are not joined by black sides")
                      .arg(frame.top())
                      .arg(frame.bottom());
            return std::nullopt;
        }
        return frame;
    }
    why = QStringLiteral("no black line of %1 px right of the option panel").arg(MinPlotWidth);
    return std::nullopt;
}

// Dark text pixels in the upper part of the option panel, where the unit and order choices are.
long DarkTextInPanel(const QImage& image) {
    const QRect choices(5, 40, OptionPanelWidth - 10, image.height() / 2 - 40);
    const double share = Share(image, choices, [](QRgb pixel) {
        return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
    });
    return std::lround(share * choices.width() * choices.height());
}

// Share of the pixels inside the plot frame that differ between the two screenshots.
double PlotChange(const QImage& before, const QImage& after, const QRect& frame) {
    const QRect inside = frame.adjusted(3, 3, -3, -3);
    long changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            changed += (before.pixel(x, y) & 0xFFFFFFu) != (after.pixel(x, y) & 0xFFFFFFu);
        }
    }
    return static_cast<double>(changed) / (inside.width() * inside.height());
}

int CompareWithBefore(const QImage& before, const QImage& image, const QRect& frame, bool zoomedIn,
                      QTextStream& out) {
    const long textBefore = DarkTextInPanel(before);
    const long textNow = DarkTextInPanel(image);
    const double change = PlotChange(before, image, frame);
    out << "dark text in the choices " << textBefore << " -> " << textNow << ", plot changed "
        << qRound(change * 100) << "%\n";
    if (zoomedIn && (change < 0.3 || textNow > textBefore / 2)) {
        out << "the zoom did not show: expected a new plot and greyed choices\n";
        return 1;
    }
    if (!zoomedIn && std::labs(textNow - textBefore) > textBefore / 10) {
        out << "the choices are not enabled again after zooming out\n";
        return 1;
    }
    return 0;
}

}  // namespace

QImage Screenshot() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr
               ? QImage()
               : screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

int DescribeRegion(char* argv[], QTextStream& out) {
    QImage image;
    if (!image.load(QString::fromLocal8Bit(argv[6]))) {
        out << "could not read " << argv[6] << "\n";
        return 2;
    }
    const QRect region =
        QRect(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]))
            .intersected(image.rect());
    constexpr QRgb Olive = 0x808000;
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a over the pixels
    long olive = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFFu;
            hash = (hash ^ pixel) * 1099511628211ULL;
            olive += pixel == Olive ? 1 : 0;
        }
    }
    out << Qt::hex << hash << Qt::dec << " " << olive << "\n";
    return 0;
}

struct LightPlot {
    QRect Frame;
    double LightShare;
};

// The plot frame with mostly light pixels inside; the reason on `out` when there is none.
std::optional<LightPlot> FindLightPlot(const QImage& image, QRgb face, QTextStream& out) {
    QString why;
    const std::optional<QRect> frame = FindPlotFrame(image, why);
    if (!frame) {
        out << "the plot is missing: " << why << "\n";
        return std::nullopt;
    }
    const double lightShare = Share(image, frame->adjusted(3, 3, -3, -3),
                                    [face](QRgb pixel) { return IsPlotLight(pixel, face); });
    if (lightShare < 0.6) {
        out << "the framed rectangle is not a light plot: " << qRound(lightShare * 100)
            << "% light\n";
        return std::nullopt;
    }
    return LightPlot{*frame, lightShare};
}

// Most blocks on the plot's ink may be uniform only in a doubled picture.
constexpr double MaxUniformShare = 0.5;

int CountBlocks(const char* output, QTextStream& out) {
    const QImage image = Screenshot();
    if (image.isNull() || !image.save(QString::fromLocal8Bit(output))) {
        out << "could not take or save the screenshot\n";
        return 2;
    }
    const QRgb face = QGuiApplication::palette().color(QPalette::Button).rgb();
    const std::optional<LightPlot> plot = FindLightPlot(image, face, out);
    if (!plot) {
        return 1;
    }
    const QRect& frame = plot->Frame;
    const QRect inside = frame.adjusted(8, 8, -8, -8);
    long ink = 0;
    long uniform = 0;
    for (int y = inside.top() & ~1; y + 1 <= inside.bottom(); y += 2) {
        for (int x = inside.left() & ~1; x + 1 <= inside.right(); x += 2) {
            const QRgb block[4] = {image.pixel(x, y) & 0xFFFFFFu, image.pixel(x + 1, y) & 0xFFFFFFu,
                                   image.pixel(x, y + 1) & 0xFFFFFFu,
                                   image.pixel(x + 1, y + 1) & 0xFFFFFFu};
            if (std::none_of(std::begin(block), std::end(block), IsBlack)) {
                continue;
            }
            ++ink;
            uniform += std::all_of(std::begin(block), std::end(block),
                                   [&block](QRgb p) { return p == block[0]; })
                           ? 1
                           : 0;
        }
    }
    const double share = ink == 0 ? 1.0 : static_cast<double>(uniform) / ink;
    out << "plot frame " << frame.left() << "," << frame.top() << " " << frame.width() << " x "
        << frame.height() << "; " << uniform << " of " << ink << " blocks on black uniform ("
        << qRound(share * 100) << "%, at most " << qRound(MaxUniformShare * 100) << "% allowed)\n";
    if (ink < 1000) {
        out << "too little black in the plot to tell\n";
        return 1;
    }
    return share <= MaxUniformShare ? 0 : 3;
}

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    if (argc == 7 && QString::fromLocal8Bit(argv[1]) == "--region") {
        return DescribeRegion(argv, out);
    }
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == "--blocks") {
        return CountBlocks(argv[2], out);
    }
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == "--shot") {
        const QImage shot = Screenshot();
        return !shot.isNull() && shot.save(QString::fromLocal8Bit(argv[2])) ? 0 : 2;
    }
    const QString mode = argc == 4 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc != 2 && !(argc == 4 && (mode == "--zoomed-in" || mode == "--zoomed-out"))) {
        out << "usage: pdview_screen_check [--zoomed-in|--zoomed-out BEFORE.png] OUTPUT.png\n";
        return 2;
    }
    const char* output = argv[argc - 1];
    QImage before;
    if (argc == 4 && !before.load(QString::fromLocal8Bit(argv[2]))) {
        out << "could not read " << argv[2] << "\n";
        return 2;
    }
    const QImage image = Screenshot();
    if (image.isNull() || !image.save(QString::fromLocal8Bit(output))) {
        out << "could not take or save the screenshot\n";
        return 2;
    }

    const QRgb face = QGuiApplication::palette().color(QPalette::Button).rgb();
    // The option panel's page: the style draws it in the face colour or a shade of its own, but
    // always a light neutral grey, where a diagram would show its pale area colours.
    const QRect panelArea(10, image.height() / 2, OptionPanelWidth - 20, image.height() / 3);
    const QRgb shade = MostFrequent(image, panelArea);
    const double shadeShare = Share(image, panelArea, [shade](QRgb pixel) {
        return (pixel & 0xFFFFFFu) == (shade & 0xFFFFFFu);
    });
    if (shadeShare < 0.5 || !IsLightGrey(shade)) {
        out << "the option panel is missing: " << qRound(shadeShare * 100)
            << "% of its area has the colour " << QColor(shade).name()
            << ", which should be a light grey\n";
        return 1;
    }

    // The diagram's paper reaches the far corners only when the window covers the screen.
    for (const QPoint corner :
         {QPoint(image.width() - 10, 10), QPoint(image.width() - 10, image.height() - 10)}) {
        if ((image.pixel(corner) & 0xFFFFFFu) != (face & 0xFFFFFFu)) {
            out << "the main window does not cover the screen: " << corner.x() << "," << corner.y()
                << " is " << QColor(image.pixel(corner)).name() << "\n";
            return 1;
        }
    }

    const std::optional<LightPlot> plot = FindLightPlot(image, face, out);
    if (!plot) {
        return 1;
    }
    const QRect& frame = plot->Frame;
    const double lightShare = plot->LightShare;
    out << "option panel found; plot frame " << frame.left() << "," << frame.top() << " "
        << frame.width() << " x " << frame.height() << ", " << qRound(lightShare * 100)
        << "% light inside\n";
    if (!before.isNull()) {
        return CompareWithBefore(before.convertToFormat(QImage::Format_RGB32), image, frame,
                                 mode == "--zoomed-in", out);
    }
    return 0;
}
