// Following the boundaries of the shipped diagram on a scan of its figure: turned by 1.5 degrees,
// enlarged and saved as a JPEG of ordinary quality, so every line is anti-aliased and blotched.
// The true curves are known from the records through the control's mapping and the scan's
// transform.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ScannedFigure.h"
#include "edit/LineFollower.h"
#include "pd2c/PD2cFieldMap.h"
#include "support/PictureGeometry.h"

namespace {

using pdedit::TPicturePoint;

// Within this distance of the truth (pixels), and over this share of the length.
constexpr double Near = 1.5;
constexpr double Share = 0.95;
// Pieces of boundary between junctions shorter than this are not worth a click.
constexpr double ShortestPiece = 30;

QImage AsJpeg(const QImage& picture, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", quality);
    QImage loaded;
    loaded.loadFromData(bytes, "JPG");
    return loaded.convertToFormat(QImage::Format_RGB32);
}

TPicturePoint Of(QPointF p) {
    return {p.x(), p.y()};
}
double Distance(TPicturePoint a, TPicturePoint b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

using TLine = std::vector<TPicturePoint>;

double DistanceToLine(TPicturePoint p, const TLine& line) {
    double nearest = line.size() == 1 ? Distance(p, line[0]) : INFINITY;
    for (std::size_t i = 1; i < line.size(); ++i) {
        nearest = std::min(nearest, pd_test::DistanceToSegment(p, line[i - 1], line[i]));
    }
    return nearest;
}

double DistanceToLines(TPicturePoint p, const std::vector<TLine>& lines) {
    double nearest = INFINITY;
    for (const TLine& line : lines) {
        nearest = std::min(nearest, DistanceToLine(p, line));
    }
    return nearest;
}

// The line's points every half pixel.
TLine Sampled(const TLine& line) {
    TLine points;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double length = Distance(line[i - 1], line[i]);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.5)));
        for (int k = 0; k < steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            points.push_back({line[i - 1].X + t * (line[i].X - line[i - 1].X),
                              line[i - 1].Y + t * (line[i].Y - line[i - 1].Y)});
        }
    }
    if (!line.empty()) {
        points.push_back(line.back());
    }
    return points;
}

// The share of `line`'s length within Near of `other`.
double ShareNear(const TLine& line, const std::vector<TLine>& other) {
    const TLine points = Sampled(line);
    const auto near = std::count_if(points.begin(), points.end(), [&](TPicturePoint p) {
        return DistanceToLines(p, other) <= Near;
    });
    return points.empty() ? 0 : static_cast<double>(near) / static_cast<double>(points.size());
}

double LengthOf(const TLine& line) {
    double length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        length += Distance(line[i - 1], line[i]);
    }
    return length;
}

class LineFollowOnAScan : public ::testing::Test {
  protected:
    void SetUp() override {
        pddata::TBinaryDiagram records = app_test::ShippedDiagram();
        // Ticks outside the plot, as most printed figures have: grid lines across the plot would
        // be junctions on every boundary.
        records.Display.GridType = pd2c::gtOutsideScale;
        scan = app_test::ScanOf(records);
        picture = AsJpeg(scan.Picture, 75);
        for (const auto& boundary : records.Boundaries) {
            std::vector<double> c;
            std::vector<double> t;
            for (const pd2c::TSplinePoint& p : boundary) {
                c.push_back(p.X);
                t.push_back(p.Y);
            }
            TLine line;
            for (const pd2c::TBoundarySegment& s : pd2c::BoundarySegments({c, t})) {
                if (line.empty()) {
                    line.push_back(Of(scan.At(s.C1, s.T1)));
                }
                line.push_back(Of(scan.At(s.C2, s.T2)));
            }
            boundaries.push_back(line);
        }
        const pd2c::TPlotRect& plot = scan.FigureMapping.Plot;
        const auto corner = [&](int x, int y) {
            return Of(scan.FigureToScan.map(QPointF(x + 0.5, y + 0.5)));
        };
        frame = {corner(plot.Left, plot.Top), corner(plot.Right(), plot.Top),
                 corner(plot.Right(), plot.Bottom()), corner(plot.Left, plot.Bottom())};
    }

    pdedit::TImageView View() const {
        return {picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(),
                pdedit::pfXrgb32};
    }

    // The boundaries cut where another boundary or the frame comes near: the stretches a click
    // should follow from end to end.
    std::vector<TLine> Pieces() const {
        std::vector<TLine> lines = boundaries;
        TLine outline = frame;
        outline.push_back(frame.front());
        std::vector<TLine> pieces;
        for (std::size_t b = 0; b < boundaries.size(); ++b) {
            std::vector<TLine> others{outline};
            for (std::size_t o = 0; o < boundaries.size(); ++o) {
                if (o != b) {
                    others.push_back(boundaries[o]);
                }
            }
            TLine piece;
            for (const TPicturePoint& p : Sampled(boundaries[b])) {
                if (DistanceToLines(p, others) > 3) {
                    piece.push_back(p);
                    continue;
                }
                if (LengthOf(piece) >= ShortestPiece) {
                    pieces.push_back(piece);
                }
                piece.clear();
            }
            if (LengthOf(piece) >= ShortestPiece) {
                pieces.push_back(piece);
            }
        }
        return pieces;
    }

    app_test::TScan scan;
    QImage picture;
    std::vector<TLine> boundaries;
    TLine frame;
};

TEST_F(LineFollowOnAScan, FollowsEachBoundaryOnItsTrueCurve) {
    std::vector<TLine> truth = boundaries;
    TLine outline = frame;
    outline.push_back(frame.front());
    truth.push_back(outline);
    pdedit::TFollowOptions options;
    options.StopRegion = frame;
    const std::vector<TLine> pieces = Pieces();
    ASSERT_GE(pieces.size(), boundaries.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const TLine& piece = pieces[i];
        // The middle of the piece, rounded to a pixel as a click would be.
        const TPicturePoint middle = piece[piece.size() / 2];
        const TPicturePoint click{std::round(middle.X), std::round(middle.Y)};
        SCOPED_TRACE(testing::Message() << "piece " << i << " clicked at " << click.X << ","
                                        << click.Y << ", " << LengthOf(piece) << " px long");
        const pdedit::TFollowResult result = pdedit::FollowLine(View(), click, options);
        ASSERT_EQ(result.Failure, pdedit::ffNone);
        EXPECT_GE(ShareNear(result.Polyline, truth), Share);
        EXPECT_GE(ShareNear(piece, {result.Polyline}), Share);
    }
}

}  // namespace
