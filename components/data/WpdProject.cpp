/*
 * Turns a digitizer project's JSON, format version 4, into a TWpdProject: its axes, each axes'
 * calibration points, and its datasets with each point's pixel position and values. ReadDocument
 * checks the document's shape and version. It reads every axes entry before any dataset, because
 * datasets name their axes by index and may need their calibration. A point on XY axes stored
 * without values gets them from TXYCalibration, which is built at most once per dataset. Faults
 * carry the path of the offending value, and ReadWpdProject turns them into one EDataFile naming
 * the source.
 */
#include "data/WpdProject.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "data/DiagramFile.h"
#include "data/DiagramValidate.h"
#include "data/JsonFields.h"

namespace pddata {

namespace {

using namespace rules;
using namespace json;

constexpr std::string_view ProjectKind = "a digitizer project";
constexpr std::int64_t ProjectVersion = 4;
// Far beyond what anyone digitizes by hand or the automatic extraction finds on one picture.
constexpr std::size_t MaxAxes = 1000;
constexpr std::size_t MaxDatasets = 10000;

double AnyNumber(const Json& value, const std::string& path) {
    // The bounds span every finite double, so only the kind and CheckNumber's own tests apply.
    return ReadNumber(value, path, std::numeric_limits<double>::lowest(),
                      std::numeric_limits<double>::max());
}

bool OptionalBool(const Json& object, std::string_view key, const std::string& path, bool absent) {
    const Json* value = OptionalField(object, key);
    // An explicit null counts the same as an absent field and gives the default.
    return value == nullptr || value->is_null() ? absent : ReadBool(*value, Member(path, key));
}

void ReadVersion(const Json& document) {
    const std::string path = "version";
    const Json* version = OptionalField(document, path);
    if (version == nullptr) {
        Fault(path, "is missing; a digitizer project states its format version");
    }
    // Up to three numbers are allowed, such as [4, 2, 0], but only the first is read.
    const Json& parts = RequireArray(*version, path, 3, "version numbers");
    if (parts.empty()) {
        Fault(path, "must give the major and minor version, as [4, 2]");
    }
    const std::int64_t major =
        ReadWhole(parts[0], Element(path, 0), 0, std::numeric_limits<std::int32_t>::max());
    // A project marked [3, 1] is refused with the message naming 3 and 4.
    if (major != ProjectVersion) {
        Fault(path, "format version " + std::to_string(major) +
                        " is not supported; this program reads projects of version " +
                        std::to_string(ProjectVersion));
    }
}

TWpdAxes ReadAxes(const Json& value, const std::string& path) {
    RequireObject(value, path);
    TWpdAxes axes;
    axes.Name = ReadText(Field(value, "name", path), Member(path, "name"));
    axes.Type = ReadText(Field(value, "type", path), Member(path, "type"));
    // Any other type text keeps the Kind that TWpdAxes starts with.
    if (axes.Type == "XYAxes") {
        axes.Kind = akXY;
        axes.LogX = OptionalBool(value, "isLogX", path, false);
        axes.LogY = OptionalBool(value, "isLogY", path, false);
    } else if (axes.Type == "TernaryAxes") {
        axes.Kind = akTernary;
        axes.Range100 = ReadBool(Field(value, "isRange100", path), Member(path, "isRange100"));
        // Both spellings are read; when both are present, the later key wins because it is
        // assigned last.
        for (const std::string_view key : {"isNormalOrientation", "isOrientationNormal"}) {
            if (const Json* flag = OptionalField(value, key); flag != nullptr && !flag->is_null()) {
                axes.NormalOrientation = ReadBool(*flag, Member(path, key));
            }
        }
    }
    return axes;
}

// ---- Values from the calibration of XY axes ----------------------------------------------------

// A calibration value: the project writes them as text, some writers as numbers.
double CalibrationValue(const Json& point, std::string_view key, const std::string& path) {
    const Json& value = Field(point, key, path);
    const std::string at = Member(path, key);
    if (!value.is_string()) {
        return AnyNumber(value, at);
    }
    const std::string text = value.get<std::string>();
    double number = 0;
    const char* end = text.data() + text.size();
    // The whole text must parse: "1e3" gives 1000, while "12abc", " 5" and "+5" are refused. "inf"
    // parses but fails the isfinite test.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || !std::isfinite(number)) {
        Fault(at, "must be a number, not \"" + Excerpt(text) + "\"");
    }
    return number;
}

// The affine map from pixels to values that XY axes calibrated on two points of each axis
// define: x takes its two values at the x axis's points and stays the same along the y axis,
// and y likewise, so that rotated and sheared axes read right. On a log axis the map gives
// the value's logarithm.
class TXYCalibration {
  public:
    TXYCalibration(const Json& axes, const std::string& path, const TWpdAxes& record) {
        const std::string listPath = Member(path, "calibrationPoints");
        const Json& list =
            RequireArray(Field(axes, "calibrationPoints", path), listPath, 4, "calibration points");
        // RequireArray already refuses more than 4 points, so this refuses fewer.
        if (list.size() != 4) {
            Fault(listPath, "must hold the 4 points X1, X2, Y1, Y2 to work out values, not " +
                                std::to_string(list.size()));
        }
        double px[4];
        double py[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string at = Element(listPath, i);
            RequireObject(list[i], at);
            px[i] = AnyNumber(Field(list[i], "px", at), Member(at, "px"));
            py[i] = AnyNumber(Field(list[i], "py", at), Member(at, "py"));
        }
        // Points 0 and 1 carry dx, for X1 and X2; points 2 and 3 carry dy, for Y1 and Y2.
        const double x1 = Scaled(CalibrationValue(list[0], "dx", Element(listPath, 0)), record.LogX,
                                 Element(listPath, 0));
        const double x2 = Scaled(CalibrationValue(list[1], "dx", Element(listPath, 1)), record.LogX,
                                 Element(listPath, 1));
        const double y1 = Scaled(CalibrationValue(list[2], "dy", Element(listPath, 2)), record.LogY,
                                 Element(listPath, 2));
        const double y2 = Scaled(CalibrationValue(list[3], "dy", Element(listPath, 3)), record.LogY,
                                 Element(listPath, 3));
        const double xdx = px[1] - px[0];
        const double xdy = py[1] - py[0];
        const double ydx = px[3] - px[2];
        const double ydy = py[3] - py[2];
        // det is the cross product of the x axis's pixel direction and the y axis's; it is zero
        // when the two directions are parallel.
        const double det = xdx * ydy - xdy * ydx;
        if (!std::isfinite(det) || det == 0) {
            Fault(listPath, "the x and y axes' points must not lie on one line");
        }
        // These coefficients solve the rule that x changes by x2 - x1 along the x axis's direction
        // and by 0 along the y axis's. For example, X1 (100,500)=0, X2 (300,500)=10, Y1
        // (100,500)=0 and Y2 (100,300)=5 give ax=0.05, bx=0, cx=-5, ay=0, by=-0.025 and cy=12.5,
        // so pixel (200,400) reads as (5, 2.5).
        ax_ = (x2 - x1) * ydy / det;
        bx_ = -(x2 - x1) * ydx / det;
        // The constant anchors x at X1's pixel; cy below anchors y at Y1's pixel.
        cx_ = x1 - ax_ * px[0] - bx_ * py[0];
        ay_ = -(y2 - y1) * xdy / det;
        by_ = (y2 - y1) * xdx / det;
        cy_ = y1 - ay_ * px[2] - by_ * py[2];
        logX_ = record.LogX;
        logY_ = record.LogY;
    }

    std::vector<double> Values(double x, double y) const {
        const double vx = ax_ * x + bx_ * y + cx_;
        const double vy = ay_ * x + by_ * y + cy_;
        // On a log axis the map yields log10 of the value, so it is raised back here.
        return {logX_ ? std::pow(10.0, vx) : vx, logY_ ? std::pow(10.0, vy) : vy};
    }

  private:
    static double Scaled(double value, bool log, const std::string& path) {
        if (!log) {
            return value;
        }
        // Zero and negative values have no logarithm.
        if (value <= 0) {
            Fault(path, "a log axis needs values above 0, not " + NumberText(value));
        }
        return std::log10(value);
    }

    double ax_ = 0, bx_ = 0, cx_ = 0, ay_ = 0, by_ = 0, cy_ = 0;
    bool logX_ = false;
    bool logY_ = false;
};

// The axes' calibration points with all their values, as TWpdAxes::Calibration holds them;
// empty where the points fix no calibration, which only matters to points stored without values
// (ReadDataset refuses those with the reason).
std::vector<TWpdPoint> CalibrationPoints(const Json& value, const std::string& path,
                                         const TWpdAxes& axes) {
    std::vector<TWpdPoint> points;
    const Json* list = OptionalField(value, "calibrationPoints");
    // There is no fault here; a dataset that later needs the missing calibration is refused in
    // ReadDataset.
    if (axes.Kind == akOther || list == nullptr || !list->is_array()) {
        return points;
    }
    const std::string listPath = Member(path, "calibrationPoints");
    // Any field fault in these points leaves the axes without calibration, instead of refusing the
    // project.
    try {
        if (axes.Kind == akXY) {
            const TXYCalibration calibration(value, path, axes);
            for (std::size_t i = 0; i < list->size(); ++i) {
                // The constructor has already checked that the four items are objects with numeric
                // px and py, so these reads cannot fail.
                const double x = AnyNumber(Field((*list)[i], "px", path), path);
                const double y = AnyNumber(Field((*list)[i], "py", path), path);
                points.push_back({x, y, calibration.Values(x, y)});
            }
            return points;
        }
        // Ternary axes need exactly three corners, or no calibration is given.
        if (list->size() != 3) {
            return points;
        }
        // Without stored values, corner i is full on component i and 0 on the others; with
        // Range100, corner 1 becomes {0, 100, 0}.
        const double full = axes.Range100 ? 100 : 1;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string at = Element(listPath, i);
            const Json& corner = RequireObject((*list)[i], at);
            TWpdPoint point{AnyNumber(Field(corner, "px", at), at),
                            AnyNumber(Field(corner, "py", at), at),
                            {0, 0, 0}};
            point.Values[i] = full;
            std::vector<double> stored;
            for (const std::string_view key : {"dx", "dy", "dz"}) {
                const Json* entry = OptionalField(corner, key);
                if (entry != nullptr && !entry->is_null()) {
                    stored.push_back(CalibrationValue(corner, key, at));
                }
            }
            // Stored values replace the defaults only when all three of dx, dy and dz are present
            // and not null.
            if (stored.size() == 3) {
                point.Values = stored;
            }
            points.push_back(std::move(point));
        }
    } catch (const TFieldFault&) {
        points.clear();
    }
    return points;
}

// ---- Datasets ---------------------------------------------------------------------------------

std::string AxesNames(const std::vector<TWpdAxes>& axes) {
    std::string names;
    for (const TWpdAxes& entry : axes) {
        // The names come out as "A", "B", each excerpted and in double quotes.
        names += (names.empty() ? "\"" : ", \"") + Excerpt(entry.Name) + "\"";
    }
    return names;
}

std::size_t FindAxes(const std::vector<TWpdAxes>& axes, const std::string& name,
                     const std::string& path) {
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (axes[i].Name == name) {
            return i;
        }
    }
    // Fault leaves the function, so there is no return after it.
    Fault(path, "names axes \"" + Excerpt(name) + "\" that the project does not hold; it holds " +
                    AxesNames(axes));
}

std::size_t ValueCount(TWpdAxesKind kind) {
    // 0 stands for axes of another kind, where any number of stored values is taken.
    return kind == akXY ? 2 : kind == akTernary ? 3 : 0;
}

TWpdDataset ReadDataset(const Json& value, const std::string& path, const Json& axesList,
                        const std::vector<TWpdAxes>& axes) {
    RequireObject(value, path);
    TWpdDataset dataset;
    dataset.Name = ReadText(Field(value, "name", path), Member(path, "name"));
    const std::string axesPath = Member(path, "axesName");
    dataset.Axes = FindAxes(axes, ReadText(Field(value, "axesName", path), axesPath), axesPath);
    const TWpdAxes& bound = axes[dataset.Axes];
    const Json* detection = OptionalField(value, "autoDetectionData");
    // Only whether the field is present and not null matters; its contents are not read.
    dataset.Automatic = detection != nullptr && !detection->is_null();
    const std::string pointsPath = Member(path, "data");
    const Json* points = OptionalField(value, "data");
    if (points == nullptr) {
        // A dataset without "data" is kept with no points.
        return dataset;
    }
    const Json& list = RequireArray(*points, pointsPath, MaxBoundaryEntries, "points");
    const std::size_t count = ValueCount(bound.Kind);
    std::optional<TXYCalibration> calibration;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = Element(pointsPath, i);
        RequireObject(list[i], at);
        TWpdPoint point;
        point.PixelX = AnyNumber(Field(list[i], "x", at), Member(at, "x"));
        point.PixelY = AnyNumber(Field(list[i], "y", at), Member(at, "y"));
        const Json* stored = OptionalField(list[i], "value");
        if (stored != nullptr && !stored->is_null()) {
            const std::string valuePath = Member(at, "value");
            const Json& values = RequireArray(*stored, valuePath, 16, "values");
            // On axes of another kind, any count up to 16 is accepted.
            if (count != 0 && values.size() != count) {
                Fault(valuePath, "must hold " + std::to_string(count) + " values on " + bound.Type +
                                     ", not " + std::to_string(values.size()));
            }
            for (std::size_t v = 0; v < values.size(); ++v) {
                point.Values.push_back(AnyNumber(values[v], Element(valuePath, v)));
            }
        } else if (bound.Kind == akXY) {
            // The calibration is built on the first point that needs it. Its faults are not caught
            // here, so they refuse the project, reported at the axes entry's path.
            if (!calibration) {
                const std::string boundPath = Element("axesColl", dataset.Axes);
                calibration.emplace(axesList[dataset.Axes], boundPath, bound);
            }
            point.Values = calibration->Values(point.PixelX, point.PixelY);
        } else if (bound.Kind == akTernary) {
            Fault(Member(at, "value"), "is missing; ternary points are taken with their values");
        }
        dataset.Points.push_back(std::move(point));
    }
    return dataset;
}

TWpdProject ReadDocument(const Json& document) {
    // This is checked before the version, so JSON that is no project at all gets this message
    // rather than one about a missing version.
    if (!document.is_object() || OptionalField(document, "axesColl") == nullptr ||
        OptionalField(document, "datasetColl") == nullptr) {
        Fault("", "not a digitizer project: it holds no axesColl and datasetColl");
    }
    ReadVersion(document);
    TWpdProject project;
    const Json& axesList =
        RequireArray(Field(document, "axesColl", ""), "axesColl", MaxAxes, "axes");
    for (std::size_t i = 0; i < axesList.size(); ++i) {
        const std::string path = Element("axesColl", i);
        project.Axes.push_back(ReadAxes(axesList[i], path));
        // The calibration is read after ReadAxes because it depends on the kind and log flags just
        // read.
        project.Axes.back().Calibration = CalibrationPoints(axesList[i], path, project.Axes.back());
    }
    bool usable = false;
    for (const TWpdAxes& axes : project.Axes) {
        // At least one axes entry must be XY or ternary for the project to be usable.
        usable = usable || axes.Kind != akOther;
    }
    if (!usable) {
        Fault("axesColl", project.Axes.empty()
                              ? "holds no axes; XY or ternary axes are needed"
                              : "holds no XY or ternary axes, only " + AxesNames(project.Axes));
    }
    const Json& datasets =
        RequireArray(Field(document, "datasetColl", ""), "datasetColl", MaxDatasets, "datasets");
    for (std::size_t i = 0; i < datasets.size(); ++i) {
        project.Datasets.push_back(
            ReadDataset(datasets[i], Element("datasetColl", i), axesList, project.Axes));
    }
    return project;
}

}  // namespace

TWpdProject ReadWpdProject(std::string_view text, const std::string& source) {
    const Json document = ParseDocument(text, source, ProjectKind);
    try {
        return ReadDocument(document);
    } catch (const TFieldFault& fault) {
        // The message becomes "source: path: what", or "source: what" for a fault at the root,
        // such as the one when axesColl is missing.
        throw EDataFile(source + (fault.Path.empty() ? "" : ": " + fault.Path) + ": " + fault.What);
    }
}

TWpdProject ReadWpdProjectFile(const std::filesystem::path& path) {
    const std::string source = path.string();
    // The project file is read up to the default MaxFileBytes.
    return ReadWpdProject(ReadWholeFile(path, source, ProjectKind), source);
}

}  // namespace pddata
