#include "data/DiagramCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "data/DiagramApply.h"
#include "data/DiagramValidate.h"
#include "diagram/Areas.h"
#include "numeric/Polynoms.h"
#include "pd3c/Pd3cTemperature.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Bitmap.h"
#include "platform/Format.h"

namespace pddata {

namespace {

// The quadratic surface's terms and the most points its fit holds.
constexpr int SurfaceTerms = pd3c::QuadraticTermHigh + 1;
constexpr int SurfaceMaxPoints = numeric::PolyMaxPoints;

// The picture the fields are judged on: a triangle about 1000 pixels wide puts a pixel at about
// 0.1 percent. A point whose pixel is not its field's colour is on its boundary when a line
// passes within four pixels and its field's colour shows there too: the triangle's corners,
// sharp and outlined a pixel wide, show their fields' colour only some pixels from the tip.
constexpr int PictureWidth = 1300;
constexpr int PictureHeight = 1000;
constexpr int BoundaryReach = 4;

struct TXY {
    double X = 0;
    double Y = 0;
};

TXY PointOf(const pd3c::TTernaryTPoint& p) {
    return {p.A, p.B};
}

// Twice the signed area of the triangle o, a, b: exact enough in double for float inputs that
// the sign of a collinear triple comes out 0.
double Turn(TXY o, TXY a, TXY b) {
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

bool Between(double v, double e1, double e2) {
    return std::min(e1, e2) <= v && v <= std::max(e1, e2);
}

bool OnSegment(TXY p, TXY a, TXY b) {
    return Turn(a, b, p) == 0 && Between(p.X, a.X, b.X) && Between(p.Y, a.Y, b.Y);
}

// Whether the closed segments p1-p2 and q1-q2 have a point in common.
bool SegmentsMeet(TXY p1, TXY p2, TXY q1, TXY q2) {
    const double d1 = Turn(q1, q2, p1);
    const double d2 = Turn(q1, q2, p2);
    const double d3 = Turn(p1, p2, q1);
    const double d4 = Turn(p1, p2, q2);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    return OnSegment(p1, q1, q2) || OnSegment(p2, q1, q2) || OnSegment(q1, p1, p2) ||
           OnSegment(q2, p1, p2);
}

// The first pair of sides (each named by its first point) that meet where a simple polygon's
// sides would not: sides that are not neighbours meeting at all, or neighbours folding back
// over each other.
std::optional<std::pair<int, int>> FirstCrossing(const pd3c::TTernaryArea& area) {
    const int n = area.TPointCount;
    if (n < 3) {
        return std::nullopt;
    }
    const auto at = [&area, n](int i) {
        return PointOf(area.TPoints[static_cast<std::size_t>(i % n)]);
    };
    for (int i = 0; i < n; ++i) {
        const TXY a = at(i);
        const TXY b = at(i + 1);
        const TXY c = at(i + 2);
        const bool foldsBack =
            Turn(a, b, c) == 0 && (a.X - b.X) * (c.X - b.X) + (a.Y - b.Y) * (c.Y - b.Y) > 0;
        if (foldsBack) {
            return std::pair{i, (i + 1) % n};
        }
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;  // the closing side is the first side's neighbour
            }
            if (SegmentsMeet(a, b, at(j), at(j + 1))) {
                return std::pair{i, j};
            }
        }
    }
    return std::nullopt;
}

// Whether the terms 1, X, Y, X^2, XY, Y^2 over the points (as the fit takes them, fractions)
// are independent, so that the points determine one surface: each term, taken away its share
// along the ones before it, keeps more than a trace of its length. Points on one conic (on one
// line, above all) leave a term with nothing of its own but the rounding of their coordinates,
// which are stored as floats (about 1e-7 of a term); well spread points keep 1e-3 and more.
bool DetermineSurface(const pd3c::TTernaryArea& area) {
    const int n = area.TPointCount;
    std::array<std::array<double, SurfaceMaxPoints>, SurfaceTerms> terms{};
    for (int i = 0; i < n; ++i) {
        const pd3c::TTernaryTPoint& p = area.TPoints[static_cast<std::size_t>(i)];
        const double x = p.A / 100.0;
        const double y = p.B / 100.0;
        const std::array<double, SurfaceTerms> row = {1, x, y, x * x, x * y, y * y};
        for (int t = 0; t < SurfaceTerms; ++t) {
            terms[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)] =
                row[static_cast<std::size_t>(t)];
        }
    }
    const auto dot = [n](const auto& u, const auto& v) {
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += u[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(i)];
        }
        return sum;
    };
    constexpr double Trace = 1e-5;
    for (std::size_t t = 0; t < terms.size(); ++t) {
        auto& column = terms[t];
        const double length = std::sqrt(dot(column, column));
        // Twice over, so that what rounding leaves of the first pass is taken away too.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t s = 0; s < t; ++s) {
                const double share = dot(column, terms[s]);
                for (int i = 0; i < n; ++i) {
                    column[static_cast<std::size_t>(i)] -=
                        share * terms[s][static_cast<std::size_t>(i)];
                }
            }
        }
        const double rest = std::sqrt(dot(column, column));
        if (!(rest > Trace * length)) {
            return false;
        }
        for (int i = 0; i < n; ++i) {
            column[static_cast<std::size_t>(i)] /= rest;
        }
    }
    return true;
}

// The area fill of the diagram, as a picture of it shows it, and where it put the compositions.
struct TFilledPicture {
    platform::TBitmap Fill;
    pd3c::TTriangleMapping Mapping;
    pd::TAreaColorKey Key;
};

TFilledPicture FillOf(const TTernaryDiagram& diagram) {
    pd3c::TPD3cDig dig;
    Apply(diagram, dig);
    TFilledPicture filled;
    filled.Key = pd::MakeAreaColorKey(dig.Areas());
    pd3c::TRenderScene scene;
    scene.OnFilled = [&filled](const platform::TBitmap& fill,
                               const pd3c::TTriangleMapping& mapping) {
        filled.Fill = fill;
        filled.Mapping = mapping;
    };
    platform::TBitmap picture(PictureWidth, PictureHeight);
    dig.Render(picture.Canvas(), dig.MappingForSize(PictureWidth, PictureHeight), scene);
    return filled;
}

int AreaAt(const TFilledPicture& filled, int x, int y) {
    if (x < 0 || y < 0 || x >= filled.Fill.Width() || y >= filled.Fill.Height()) {
        return -1;
    }
    return pd::AreaOfColor(filled.Key, platform::NearestColor(filled.Fill.Canvas().Pixel(x, y)));
}

// In its field: on its colour, or across a line from it within reach.
bool InField(const TFilledPicture& filled, int area, const pd3c::TTernaryTPoint& p) {
    const platform::TPoint at = filled.Mapping.FullPixel(p.A, p.B);
    if (AreaAt(filled, at.X, at.Y) == area) {
        return true;
    }
    bool line = false;
    bool own = false;
    for (int dy = -BoundaryReach; dy <= BoundaryReach; ++dy) {
        for (int dx = -BoundaryReach; dx <= BoundaryReach; ++dx) {
            const int x = at.X + dx;
            const int y = at.Y + dy;
            if (x < 0 || y < 0 || x >= filled.Fill.Width() || y >= filled.Fill.Height()) {
                continue;
            }
            const platform::TColor c = filled.Fill.Canvas().Pixel(x, y);
            line = line || !filled.Key.Usable(c);
            own = own || AreaAt(filled, x, y) == area;
        }
    }
    return line && own;
}

std::string FieldName(const pd3c::TTernaryArea& area) {
    return "Поле «" + area.Name + "»";
}

std::string PointText(int i, const pd3c::TTernaryTPoint& p) {
    return platform::Format("точка %d (A %s, B %s, %d °C)", i + 1, rules::NumberText(p.A),
                            rules::NumberText(p.B), p.T);
}

void CheckArea(const TTernaryDiagram& diagram, int k, const std::optional<TFilledPicture>& filled,
               std::vector<TDiagramWarning>& warnings) {
    const pd3c::TTernaryArea& area = diagram.Areas[static_cast<std::size_t>(k)];
    const int n = area.TPointCount;

    if (const auto crossing = FirstCrossing(area)) {
        const auto [i, j] = *crossing;
        std::vector<int> ends = {i, (i + 1) % n, j, (j + 1) % n};
        std::sort(ends.begin(), ends.end());
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
        warnings.push_back(
            {ckPolygonCrosses, k, ends, "Точки температуры не обходят поле по порядку",
             FieldName(area) +
                 platform::Format(": стороны многоугольника точек %d–%d и %d–%d пересекаются. "
                                  "Перечислите точки по порядку обхода поля.",
                                  i + 1, (i + 1) % n + 1, j + 1, (j + 1) % n + 1)});
    }

    if (filled) {
        for (int i = 0; i < n; ++i) {
            const pd3c::TTernaryTPoint& p = area.TPoints[static_cast<std::size_t>(i)];
            if (!InField(*filled, k, p)) {
                warnings.push_back({ckPointOutside,
                                    k,
                                    {i},
                                    "Точка температуры вне своего поля",
                                    FieldName(area) + ": " + PointText(i, p) + " лежит вне поля."});
            }
        }
    }

    std::vector<int> all(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        all[static_cast<std::size_t>(i)] = i;
    }
    if (n < SurfaceTerms || n > SurfaceMaxPoints) {
        warnings.push_back(
            {ckPointCount, k, all, "Полиномиальный метод не строит поверхность",
             FieldName(area) +
                 platform::Format(": точек температуры %d, а поверхности второй степени нужно от "
                                  "%d до %d; температура поля этим методом не определяется.",
                                  n, SurfaceTerms, SurfaceMaxPoints)});
        return;
    }
    pd3c::TAreaTemperatures models;
    models.Update(0, area);
    if (!models.Polynomial(0, area.TPoints[0].A, area.TPoints[0].B) || !DetermineSurface(area)) {
        warnings.push_back(
            {ckSingularFit, k, all, "Полиномиальный метод не строит поверхность",
             FieldName(area) +
                 ": точки температуры лежат на одной линии второго порядка (например, на "
                 "прямой) и не определяют поверхность; температура поля этим методом не "
                 "определяется."});
    }
}

}  // namespace

std::vector<TDiagramWarning> CheckDiagram(const TDiagramFile& diagram) {
    if (const auto* ternary = std::get_if<TTernaryDiagram>(&diagram)) {
        return CheckDiagram(*ternary);
    }
    return {};
}

std::vector<TDiagramWarning> CheckDiagram(const TTernaryDiagram& diagram) {
    std::vector<TDiagramWarning> warnings;
    const bool anyPoints = std::any_of(diagram.Areas.begin(), diagram.Areas.end(),
                                       [](const auto& a) { return a.TPointCount > 0; });
    // The picture is the slow part; a diagram without points has nothing to place in it.
    const std::optional<TFilledPicture> filled =
        anyPoints ? std::optional(FillOf(diagram)) : std::nullopt;
    for (std::size_t k = 0; k < diagram.Areas.size(); ++k) {
        CheckArea(diagram, static_cast<int>(k), filled, warnings);
    }
    return warnings;
}

}  // namespace pddata
