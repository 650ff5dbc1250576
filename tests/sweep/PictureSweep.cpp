// Renders both diagram controls over a sweep of sizes, units, component orders, marks, zooms,
// pointer overlays, isotherm settings and a printed page, and prints one line per picture: its
// name, its size and a 64-bit FNV-1a hash of its pixels. A reshaping of the drawing code that
// must not change any picture is checked by comparing these lines before and after.
//
//   pd_picture_sweep                 print the lines
//   pd_picture_sweep --check FILE    compare with FILE; exit 1 and name each picture that differs

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/DiagramApply.h"
#include "data/DiagramFile.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Bitmap.h"
#include "platform/Messages.h"
#include "platform/Printer.h"

#ifndef PD_DATA_DIR
#error "PD_DATA_DIR must name the shipped diagrams' folder"
#endif

namespace {

// Feeds every pixel's four bytes, lowest byte first, row by row from the top, into one 64-bit
// FNV-1a hash. The size is not part of the hash, which is why Add prints width and height beside
// it.
std::uint64_t HashPixels(const platform::TBitmap& picture) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint32_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            std::uint32_t value = row[x];
            for (int byte = 0; byte < 4; ++byte) {
                // XOR first, then multiply by the FNV prime, as FNV-1a does. Swapping the two
                // steps would change every hash, and no line in a saved file would match any more.
                hash = (hash ^ (value & 0xffu)) * 0x100000001b3ULL;
                value >>= 8;
            }
        }
    }
    return hash;
}

// Collects one text line per picture in the order Add is called. Names must be unique, because
// ByName keeps only the last line for a repeated name.
class TSweep {
  public:
    void Add(const std::string& name, const platform::TBitmap& picture) {
        // Room for 16 hex digits plus the terminator. %016llx zero-pads, so a hash of 0xab prints
        // as 000000000000000000ab-style text of fixed width 16.
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(HashPixels(picture)));
        // Line format "name WxH hash". ByName later splits at the first whitespace, so a name must
        // not contain a space.
        lines_ << name << ' ' << picture.Width() << 'x' << picture.Height() << ' ' << hash << '\n';
    }
    std::string Lines() const { return lines_.str(); }

  private:
    std::ostringstream lines_;
};

// A printer that keeps its one page as a bitmap.
class TPagePrinter final : public platform::TPrinter {
  public:
    // The page bitmap is sized once, here. BeginDoc then clears it for each document.
    TPagePrinter(int width, int height) : page_(width, height) {}
    // Each document starts on a white page, so nothing from an earlier print run remains.
    // Printing() stays true until EndDoc or Abort.
    void BeginDoc() override {
        page_.Canvas().Brush() = platform::TBrush{platform::clWhite, platform::bsSolid};
        page_.Canvas().FillRect({0, 0, page_.Width(), page_.Height()});
        printing_ = true;
    }
    void EndDoc() override { printing_ = false; }
    void Abort() override { printing_ = false; }
    bool Printing() const override { return printing_; }
    int PageWidth() const override { return page_.Width(); }
    int PageHeight() const override { return page_.Height(); }
    platform::TCanvas& Canvas() override { return page_.Canvas(); }
    // The page keeps its pixels after EndDoc, so the sweep can hash it once PrintDiagram returns.
    const platform::TBitmap& Page() const { return page_; }

  private:
    platform::TBitmap page_;
    bool printing_ = false;
};

// The #error above guarantees that PD_DATA_DIR is defined.
const std::string DataDir = PD_DATA_DIR;

// ---- The binary control, on the shipped SiO2-Al2O3 file ----

void LoadBinary(pd2c::TPD2cDig& dig, int width, int height) {
    // std::get throws std::bad_variant_access if the file does not hold a binary diagram, which
    // ends the run.
    const auto diagram =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(DataDir + "/SiO2-Al2O3.json"));
    dig.SetSize(width, height);
    pddata::Apply(diagram, dig);
    // Painted last, so Mapping() matches the requested size and the applied diagram before any
    // pointer coordinates are computed from it.
    dig.Repaint();
}

// Converts composition c and temperature t to pixels through the current mapping, then moves the
// mouse with no button held. After a zoom, the same numbers land on the zoomed plot's pixels.
void PointBinaryAt(pd2c::TPD2cDig& dig, double c, double t) {
    const pd2c::TPlotMapping& m = dig.Mapping();
    dig.MouseMove({}, m.X(c), m.Y(t));
}

// Each case builds a fresh control, so no setting carries over from one picture to the next.
void SweepBinary(TSweep& sweep) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{
             {798, 610}, {1280, 1024}, {1920, 1080}, {420, 300}, {200, 150}}) {
        pd2c::TPD2cDig dig;
        LoadBinary(dig, w, h);
        sweep.Add("binary/size/" + std::to_string(w) + "x" + std::to_string(h), dig.Screen());
    }
    // Sweeps 4 × 3 × 2 = 24 pictures. The loop counters are cast straight to the enums.
    for (int cu = 0; cu < 4; ++cu) {
        for (int tu = 0; tu < 3; ++tu) {
            for (int order = 0; order < 2; ++order) {
                pd2c::TPD2cDig dig;
                LoadBinary(dig, 900, 700);
                dig.SetCUnits(static_cast<pd::TCUnits>(cu));
                dig.SetTUnits(static_cast<pd::TTUnits>(tu));
                dig.SetDataOrientation(static_cast<pd2c::TDataOrientation>(order));
                dig.Repaint();
                sweep.Add("binary/units/c" + std::to_string(cu) + "t" + std::to_string(tu) + "o" +
                              std::to_string(order),
                          dig.Screen());
            }
        }
    }
    {
        pd2c::TPD2cDig dig;
        LoadBinary(dig, 900, 700);
        dig.SetGridType(pd2c::gtOverAllScale);
        dig.SetLegend(false);
        // Inverts whatever border setting the file applied, so this picture always differs from
        // the loaded default.
        dig.SetBorder(!dig.Border());
        dig.Repaint();
        sweep.Add("binary/grid-nolegend-border", dig.Screen());
    }
    {
        // One control carries the pointer, mark and print steps in sequence. Each later picture
        // therefore depends on every earlier step in this block.
        pd2c::TPD2cDig dig;
        LoadBinary(dig, 900, 700);
        dig.SetMouseGrid(true);
        PointBinaryAt(dig, 40, 1650);
        sweep.Add("binary/pointer/two-phase", dig.Screen());
        PointBinaryAt(dig, 40, 1900);
        sweep.Add("binary/pointer/one-phase", dig.Screen());
        dig.SetMarkMode(true);
        dig.Repaint();
        const pd2c::TPlotMapping& m = dig.Mapping();
        // The picture is taken while the right button is still held. It records the control's
        // state between the press and the release.
        dig.MouseDown(platform::mbRight, platform::ssRight, m.X(60), m.Y(1700));
        sweep.Add("binary/mark/label", dig.Screen());
        dig.MouseUp(platform::mbRight, {}, m.X(60), m.Y(1700));
        dig.Repaint();
        sweep.Add("binary/mark/taken", dig.Screen());
        PointBinaryAt(dig, 20, 1500);
        sweep.Add("binary/mark/pointer", dig.Screen());

        // The reference is taken before ownership moves to SetPrinter. The page is read only
        // before SetPrinter(nullptr) replaces the printer.
        auto printer = std::make_unique<TPagePrinter>(1000, 1400);
        const TPagePrinter& page = *printer;
        platform::SetPrinter(std::move(printer));
        dig.PrintDiagram();
        sweep.Add("binary/print/marked", page.Page());
        platform::SetPrinter(nullptr);
        sweep.Add("binary/print/screen-after", dig.Screen());
    }
    // Each case is a rectangle in composition and temperature. The drag is inset by 2.5 in c and
    // 25 in t at both ends; for example, {60, 1600, 90, 2000} drags from (62.5, 1625) to (87.5,
    // 1975).
    for (const auto& [c1, t1, c2, t2] : std::vector<std::array<double, 4>>{
             {60, 1600, 90, 2000}, {0, 1500, 20, 1800}, {70, 1800, 80, 1950}}) {
        pd2c::TPD2cDig dig;
        LoadBinary(dig, 900, 700);
        dig.SetMouseGrid(true);
        const pd2c::TPlotMapping& m = dig.Mapping();
        const int x1 = m.X(c1 + 2.5);
        const int y1 = m.Y(t1 + 25);
        const int x2 = m.X(c2 - 2.5);
        const int y2 = m.Y(t2 - 25);
        dig.MouseDown(platform::mbLeft, platform::ssLeft, x1, y1);
        // The mouse stops halfway with the button held, so the picture captures the control in
        // mid-drag.
        dig.MouseMove(platform::ssLeft, (x1 + x2) / 2, (y1 + y2) / 2);
        // The band picture is named by c1 alone, which is unique across the three cases (60, 0,
        // 70).
        sweep.Add("binary/zoom/band" + std::to_string(static_cast<int>(c1)), dig.Screen());
        dig.MouseMove(platform::ssLeft, x2, y2);
        dig.MouseUp(platform::mbLeft, {}, x2, y2);
        dig.Repaint();
        const std::string name = "binary/zoom/" + std::to_string(static_cast<int>(c1)) + "-" +
                                 std::to_string(static_cast<int>(t1));
        sweep.Add(name, dig.Screen());
        PointBinaryAt(dig, (c1 + c2) / 2, (t1 + t2) / 2);
        sweep.Add(name + "/pointer", dig.Screen());
        // Switches concentration units on the zoomed control and records the result as its own
        // picture.
        dig.SetCUnits(pd::cuMolParts);
        dig.Repaint();
        sweep.Add(name + "/units-ignored", dig.Screen());
        // A left press and release at pixel (0, 0) with no movement in between. The picture that
        // follows is recorded as /out.
        dig.MouseDown(platform::mbLeft, platform::ssLeft, 0, 0);
        dig.MouseUp(platform::mbLeft, {}, 0, 0);
        dig.Repaint();
        sweep.Add(name + "/out", dig.Screen());
    }
}

// ---- The ternary control, on the shipped ternary sample ----

// Paints until the isotherms that are switched on have been computed and drawn.
void PaintWithIsotherms(pd3c::TPD3cDig& dig) {
    dig.Invalidate();
    dig.FinishIsotherms();
}

// The isotherm switch is set before the first paint, so that paint already computes the isotherms
// if they are on.
void LoadTernary(pd3c::TPD3cDig& dig, int width, int height, bool isotherms) {
    const auto diagram = std::get<pddata::TTernaryDiagram>(
        pddata::ReadDiagramFile(DataDir + "/ternary-sample.json"));
    dig.SetSize(width, height);
    pddata::Apply(diagram, dig);
    dig.SetDrawIsotherms(isotherms);
    PaintWithIsotherms(dig);
}

// Uses the mapping's FullPixel for composition (a, b), then moves the mouse with no button held.
void PointTernaryAt(pd3c::TPD3cDig& dig, double a, double b) {
    const platform::TPoint p = dig.Mapping().FullPixel(a, b);
    dig.MouseMove({}, p.X, p.Y);
}

void SweepTernary(TSweep& sweep) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{
             {798, 610}, {1280, 1024}, {1920, 1080}, {420, 300}, {200, 150}}) {
        // Five sizes, each with isotherms off and on, giving 10 pictures.
        for (const bool isotherms : {false, true}) {
            pd3c::TPD3cDig dig;
            LoadTernary(dig, w, h, isotherms);
            sweep.Add("ternary/size/" + std::to_string(w) + "x" + std::to_string(h) +
                          (isotherms ? "/isotherms" : ""),
                      dig.Screen());
        }
    }
    for (int cu = 0; cu < 4; ++cu) {
        for (int tu = 0; tu < 3; ++tu) {
            pd3c::TPD3cDig dig;
            LoadTernary(dig, 900, 700, true);
            dig.SetCUnits(static_cast<pd::TCUnits>(cu));
            dig.SetTUnits(static_cast<pd::TTUnits>(tu));
            // Isotherms are on, so the repaint after a units change also waits for the isotherms
            // to be drawn again.
            PaintWithIsotherms(dig);
            sweep.Add("ternary/units/c" + std::to_string(cu) + "t" + std::to_string(tu),
                      dig.Screen());
        }
    }
    for (int order = 0; order < 6; ++order) {
        pd3c::TPD3cDig dig;
        LoadTernary(dig, 900, 700, true);
        dig.SetDataOrientation(static_cast<pd3c::TDataOrientation>(order));
        PaintWithIsotherms(dig);
        sweep.Add("ternary/order/" + std::to_string(order), dig.Screen());
    }
    // One index drives four settings at once: calculation method, isotherm graph type, and
    // isotherm method (centre-radial only for index 1, corner-consecutive otherwise).
    for (int method = 0; method < 3; ++method) {
        pd3c::TPD3cDig dig;
        LoadTernary(dig, 900, 700, true);
        dig.SetTCalcMethod(static_cast<pd3c::TTCalcMethod>(method));
        dig.Isotherms().SetGraphType(static_cast<pd3c::TIsothermType>(method));
        dig.Isotherms().SetMethod(method == 1 ? pd3c::imCenterRadial : pd3c::imCornerConsecutive);
        dig.Isotherms().SetStep(50);
        dig.Isotherms().SetMethodStep(0.5f);
        dig.SetHotIsotherm(1400);
        PaintWithIsotherms(dig);
        sweep.Add("ternary/isotherms/" + std::to_string(method), dig.Screen());
    }
    {
        // The view's own choice: spline contour lines with labels, beside the temperature points.
        pd3c::TPD3cDig dig;
        LoadTernary(dig, 900, 700, true);
        dig.SetTCalcMethod(pd3c::tcPolynomial);
        dig.SetDrawTPoints(true);
        dig.Isotherms().SetGraphType(pd3c::itSpline);
        dig.Isotherms().SetStep(50);
        dig.Isotherms().SetMethodStep(0.25f);
        dig.SetHotIsotherm(1620);
        PaintWithIsotherms(dig);
        sweep.Add("ternary/isotherms/spline", dig.Screen());
    }
    {
        pd3c::TPD3cDig dig;
        LoadTernary(dig, 900, 700, true);
        dig.SetTCalcMethod(pd3c::tcTriangulation);
        dig.Isotherms().SetGraphType(pd3c::itSpline);
        dig.Isotherms().SetStep(50);
        dig.Isotherms().SetMethodStep(0.5f);
        PaintWithIsotherms(dig);
        sweep.Add("ternary/isotherms/triangulation", dig.Screen());
        dig.SetMouseGrid(true);
        PointTernaryAt(dig, 35, 30);
        sweep.Add("ternary/pointer/eutectic/triangulation", dig.Screen());
    }
    {
        pd3c::TPD3cDig dig;
        LoadTernary(dig, 900, 700, false);
        // Isotherms are off in this case, and the picture is taken after a plain Repaint.
        dig.SetGridType(static_cast<pd3c::TGridType>(0));
        dig.SetGridSteps(4);
        dig.SetLegend(false);
        dig.Repaint();
        sweep.Add("ternary/grid-nolegend", dig.Screen());
    }
    {
        pd3c::TPD3cDig dig;
        LoadTernary(dig, 900, 700, true);
        dig.SetMouseGrid(true);
        PointTernaryAt(dig, 35, 30);
        sweep.Add("ternary/pointer/eutectic", dig.Screen());
        PointTernaryAt(dig, 70, 10);
        sweep.Add("ternary/pointer/field-a", dig.Screen());
        dig.SetMarkMode(true);
        PaintWithIsotherms(dig);
        const platform::TPoint p = dig.Mapping().FullPixel(20, 50);
        dig.MouseDown(platform::mbRight, platform::ssRight, p.X, p.Y);
        sweep.Add("ternary/mark/label", dig.Screen());
        dig.MouseUp(platform::mbRight, {}, p.X, p.Y);
        PaintWithIsotherms(dig);
        sweep.Add("ternary/mark/taken", dig.Screen());
        PointTernaryAt(dig, 10, 10);
        sweep.Add("ternary/mark/pointer", dig.Screen());
    }
    // Each triple is aMin, bMin and cMin in percent. The drag runs horizontally along one pixel
    // row, y.
    for (const auto& [aMin, bMin, cMin] :
         std::vector<std::array<double, 3>>{{10, 20, 30}, {0, 0, 50}, {30, 20, 10}}) {
        for (const bool isotherms : {false, true}) {
            pd3c::TPD3cDig dig;
            LoadTernary(dig, 900, 700, isotherms);
            dig.SetMouseGrid(true);
            const pd3c::TTriangleRect& tri = dig.Mapping().Tri;
            // The row lies (100 − bMin − 3)% of the triangle's height below its top. For example,
            // bMin = 20 gives Top + 0.77 × Height.
            const int y =
                tri.Top + static_cast<int>(std::lround((100 - bMin - 3) / 100 * tri.Height));
            // The drag starts (cMin + 2)% of the width to the right of the left edge at row y. For
            // example, cMin = 30 on a 600-pixel-wide triangle gives 192 pixels. ceil and floor
            // round both ends inward.
            const int x0 =
                static_cast<int>(std::ceil(dig.LeftEdgeX(y) + (cMin + 2) / 100 * tri.Width));
            const int x1 =
                static_cast<int>(std::floor(dig.RightEdgeX(y) - (aMin + 2) / 100 * tri.Width));
            const std::string name = "ternary/zoom/" + std::to_string(static_cast<int>(aMin)) +
                                     "-" + std::to_string(static_cast<int>(bMin)) + "-" +
                                     std::to_string(static_cast<int>(cMin)) +
                                     (isotherms ? "/isotherms" : "");
            dig.MouseDown(platform::mbLeft, platform::ssLeft, x0, y);
            dig.MouseMove(platform::ssLeft, (x0 + x1) / 2, y);
            sweep.Add(name + "/band", dig.Screen());
            dig.MouseMove(platform::ssLeft, x1, y);
            dig.MouseUp(platform::mbLeft, {}, x1, y);
            PaintWithIsotherms(dig);
            sweep.Add(name, dig.Screen());
            // The pointer goes to the middle of the drag, 20 pixels above the drag row.
            dig.MouseMove({}, (x0 + x1) / 2, y - 20);
            sweep.Add(name + "/pointer", dig.Screen());
            dig.MouseDown(platform::mbLeft, platform::ssLeft, 0, 0);
            dig.MouseUp(platform::mbLeft, {}, 0, 0);
            PaintWithIsotherms(dig);
            sweep.Add(name + "/out", dig.Screen());
        }
    }
}

// Maps each name to the rest of its line, leading space included, so values compare as " WxH
// hash". That is why main prints "now" directly before the value. For a repeated name, the last
// line wins.
std::map<std::string, std::string> ByName(const std::string& lines) {
    std::map<std::string, std::string> entries;
    std::istringstream in(lines);
    std::string name;
    std::string rest;
    // `>>` skips whitespace, including newlines, so blank lines are passed over. Reading stops at
    // the first name that cannot be read.
    while (in >> name && std::getline(in, rest)) {
        entries[name] = rest;
    }
    return entries;
}

}  // namespace

// Exit codes: 0 when printing, or when every picture matches; 1 when any picture differs; 2 on bad
// arguments or an unreadable file.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!(args.empty() || (args.size() == 2 && args[0] == "--check"))) {
        std::cerr << "usage: pd_picture_sweep [--check FILE]\n";
        return 2;
    }
    std::vector<std::string> messages;
    // Messages the controls would show are collected into `messages` and do not reach the default
    // handler.
    platform::SetShowMessageHandler([&](const std::string& text) { messages.push_back(text); });
    TSweep sweep;
    // Both sweeps render before the file is opened, so an unreadable file is reported only after
    // all rendering is done.
    SweepBinary(sweep);
    SweepTernary(sweep);
    if (args.empty()) {
        std::cout << sweep.Lines();
        return 0;
    }
    std::ifstream file(args[1]);
    if (!file) {
        std::cerr << "cannot read " << args[1] << '\n';
        return 2;
    }
    const std::string expected((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    const auto want = ByName(expected);
    const auto got = ByName(sweep.Lines());
    int differing = 0;
    // A picture counts as differing when its name is absent from the file or its size or hash
    // changed. Each counts once.
    for (const auto& [name, value] : got) {
        const auto it = want.find(name);
        if (it == want.end() || it->second != value) {
            std::cout << "differs: " << name << " (now" << value << ", was"
                      << (it == want.end() ? std::string(" absent") : it->second) << ")\n";
            ++differing;
        }
    }
    // Names in the file that this run no longer produces are counted as differences too.
    for (const auto& [name, value] : want) {
        if (!got.contains(name)) {
            std::cout << "missing: " << name << '\n';
            ++differing;
        }
    }
    std::cout << got.size() << " pictures, " << differing << " differ\n";
    return differing == 0 ? 0 : 1;
}
