#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "diagram/Areas.h"
#include "pd2c/PD2cDig.h"
#include "platform/Printer.h"
#include "support/BinaryControlFixture.h"
#include "support/PixelProbes.h"

namespace {

using pd2c::TPD2cDig;
using platform::TColor;

// A printer that keeps its page as a bitmap, and can fail where a real printing service may.
class TPagePrinter final : public platform::TPrinter {
  public:
    enum TFailure { None, OnBegin, OnEnd };

    TPagePrinter(int width, int height, TFailure failure)
        : page_(width, height), failure_(failure) {}

    void BeginDoc() override {
        if (failure_ == OnBegin) {
            throw platform::EPrinter("the printer is out of paper");
        }
        page_.Canvas().Brush() = platform::TBrush{platform::clWhite, platform::bsSolid};
        page_.Canvas().FillRect({0, 0, page_.Width(), page_.Height()});
        printing_ = true;
        ++documents_;
    }
    void EndDoc() override {
        if (failure_ == OnEnd) {
            throw platform::EPrinter("the spooler went away");
        }
        printing_ = false;
    }
    void Abort() override {
        printing_ = false;
        ++aborted_;
    }
    bool Printing() const override { return printing_; }
    int PageWidth() const override { return page_.Width(); }
    int PageHeight() const override { return page_.Height(); }
    platform::TCanvas& Canvas() override { return page_.Canvas(); }

    const platform::TBitmap& Page() const { return page_; }
    int Documents() const { return documents_; }
    int Aborted() const { return aborted_; }

  private:
    platform::TBitmap page_;
    TFailure failure_;
    bool printing_ = false;
    int documents_ = 0;
    int aborted_ = 0;
};

// The main window's diagram on a control of 800 x 600, printed on a page 1000 pixels wide:
// a picture of 600 x 386 is stretched by (1000 - 40) / 600 = 1.6 into 20..980 x 0..618.
class Print : public pd2c_test::RecordedMessages {
  protected:
    void SetUp() override {
        RecordedMessages::SetUp();
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetGridType(pd2c::gtOutsideScale);
        dig.SetSize(800, 600);
        dig.Update();
    }
    void TearDown() override {
        platform::SetPrinter(nullptr);
        RecordedMessages::TearDown();
    }

    // A page 1000 x 1400 that lives as long as the test; the control is handed it to print.
    TPagePrinter& NewPrinter(TPagePrinter::TFailure failure = TPagePrinter::None) {
        return *printers.emplace_back(std::make_unique<TPagePrinter>(1000, 1400, failure));
    }

    // The page pixel that shows picture pixel (x, y).
    static TColor PageAt(const TPagePrinter& printer, double x, double y) {
        return picture_test::At(printer.Page(), static_cast<int>(20 + (x + 0.5) * 1.6),
                                static_cast<int>((y + 0.5) * 1.6));
    }

    // The colours of the page inside the picture's plot (307 x 266 at 60, 60).
    static std::set<std::uint32_t> PlotColours(const TPagePrinter& printer) {
        std::set<std::uint32_t> colours;
        for (int y = 63; y < 60 + 266 - 2; y += 2) {
            for (int x = 63; x < 60 + 307 - 2; x += 2) {
                colours.insert(static_cast<std::uint32_t>(PageAt(printer, x, y)));
            }
        }
        return colours;
    }

    TPD2cDig dig;
    std::vector<std::unique_ptr<TPagePrinter>> printers;
};

TEST(PrintLayout, IsFixedWhateverTheControlsSize) {
    const pd2c::TPrintLayout withSide = pd2c::ComputePrintLayout(true);
    EXPECT_EQ(withSide.SideWidth, 173);
    EXPECT_EQ(withSide.Plot.Left, 60);
    EXPECT_EQ(withSide.Plot.Top, 60);
    EXPECT_EQ(withSide.Plot.Width, 307);   // 480 - 173
    EXPECT_EQ(withSide.Plot.Height, 266);  // round(307 * 0.866) < 280
    EXPECT_EQ(withSide.PictureWidth, 600);
    EXPECT_EQ(withSide.PictureHeight, 386);
    const pd2c::TPrintLayout without = pd2c::ComputePrintLayout(false);
    EXPECT_EQ(without.SideWidth, 0);
    EXPECT_EQ(without.Plot.Width, 323);  // round(280 / 0.866) < 480
    EXPECT_EQ(without.Plot.Height, 280);
    EXPECT_EQ(without.PictureWidth, 443);
    EXPECT_EQ(without.PictureHeight, 400);
}

TEST_F(Print, StretchesThePictureAcrossThePageWithAFooter) {
    TPagePrinter& printer = NewPrinter();
    dig.PrintDiagram(printer);
    EXPECT_EQ(printer.Documents(), 1);
    EXPECT_FALSE(printer.Printing());
    const platform::TBitmap& page = printer.Page();
    // The plot's frame at picture (60, 60) .. (367, 326) lands at 116 .. 607 x 96 .. 522.
    EXPECT_TRUE(picture_test::IsBlack(page, 20 + 60 * 16 / 10, 200));
    EXPECT_TRUE(picture_test::IsBlack(page, 300, 60 * 16 / 10));
    // Nothing left of the margin, nothing below the picture but the footer.
    for (int y = 0; y < page.Height(); ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(picture_test::At(page, x, y), platform::clWhite) << x << ", " << y;
        }
    }
    const std::set<std::uint32_t> colours = PlotColours(printer);
    for (std::size_t area = 0; area < 8; ++area) {
        EXPECT_TRUE(
            colours.count(static_cast<std::uint32_t>(platform::NearestColor(pd::AreaColors[area]))))
            << "area " << area + 1;
    }
    // The footer at (80, 618 - 5), in the printer canvas's font.
    int ink = 0;
    for (int y = 613; y < 640; ++y) {
        for (int x = 80; x < 400; ++x) {
            ink += platform::GetRValue(picture_test::At(page, x, y)) < 128;
        }
    }
    EXPECT_GT(ink, 50);
    for (int y = 640; y < page.Height(); ++y) {
        for (int x = 0; x < page.Width(); ++x) {
            ASSERT_EQ(picture_test::At(page, x, y), platform::clWhite) << x << ", " << y;
        }
    }
}

// The tables show a marked point only; the coexisting-phases table only for a mark in a
// two-phase field.
TEST_F(Print, TablesAreOnlyPrintedForAShownMark) {
    const auto tableInk = [](const TPagePrinter& printer, int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = static_cast<int>(20 + 380 * 1.6); x < 980; ++x) {
                ink += picture_test::At(printer.Page(), x, y) != platform::clWhite;
            }
        }
        return ink;
    };
    // The values table lies at the plot's bottom (picture y 326), the coexisting-phases table
    // below the legend (picture y 60 + 8 rows of 13 pixels, "H" in the 8-point table font).
    const int valuesTop = static_cast<int>(326 * 1.6);
    const int coPhasesTop = static_cast<int>((60 + 8 * 13) * 1.6);
    struct Row {
        std::string name;
        double c;
        double t;
        bool mark;
        bool values;
        bool coPhases;
    };
    const std::vector<Row> rows = {
        {"no mark", 40, 1700, false, false, false},
        {"a mark in a two-phase field", 40, 1700, true, true, true},
        {"a mark in a single-phase field", 75, 1650, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dig.MarkedPoint().Visible = false;
        dig.Update();
        const pd2c::TPlotMapping& m = dig.Mapping();
        dig.MouseMove({}, m.X(row.c), m.Y(row.t));
        if (row.mark) {
            dig.MouseDown(platform::mbRight, platform::ssRight, m.X(row.c), m.Y(row.t));
            dig.MouseUp(platform::mbRight, {}, m.X(row.c), m.Y(row.t));
        }
        TPagePrinter& printer = NewPrinter();
        dig.PrintDiagram(printer);
        EXPECT_EQ(tableInk(printer, valuesTop, valuesTop + 40) > 0, row.values);
        EXPECT_EQ(tableInk(printer, coPhasesTop, coPhasesTop + 100) > 0, row.coPhases);
    }
}

TEST_F(Print, AZoomedControlPrintsTheZoomedPart) {
    TPagePrinter& full = NewPrinter();
    dig.PrintDiagram(full);
    const std::set<std::uint32_t> fullColours = PlotColours(full);
    pd2c_test::ZoomInTo(dig, 30, 40, 1700, 1800);
    ASSERT_TRUE(dig.Zoomed());
    TPagePrinter& zoomed = NewPrinter();
    dig.PrintDiagram(zoomed);
    const std::set<std::uint32_t> zoomedColours = PlotColours(zoomed);
    // Only the liquid and "mullite + liquid" cross the window 30..40 x 1700..1800.
    EXPECT_EQ(zoomedColours.count(static_cast<std::uint32_t>(pd::AreaColors[0])), 1u);
    EXPECT_EQ(zoomedColours.count(static_cast<std::uint32_t>(pd::AreaColors[1])), 1u);
    EXPECT_EQ(zoomedColours.count(static_cast<std::uint32_t>(pd::AreaColors[4])), 0u);
    EXPECT_EQ(fullColours.count(static_cast<std::uint32_t>(pd::AreaColors[4])), 1u);
}

// Printing lays its own page out and leaves the screen's layout alone, also when the printing
// service fails; the control repaints either way, and a readout right after is right.
TEST_F(Print, TheScreenLayoutStaysAndReadoutsAreRightAfterAPrint) {
    const pd2c::TPlotMapping before = dig.Mapping();
    for (const auto failure : {TPagePrinter::None, TPagePrinter::OnBegin, TPagePrinter::OnEnd}) {
        SCOPED_TRACE(int(failure));
        dig.Update();
        TPagePrinter& printer = NewPrinter(failure);
        if (failure == TPagePrinter::None) {
            dig.PrintDiagram(printer);
        } else {
            EXPECT_THROW(dig.PrintDiagram(printer), platform::EPrinter);
            EXPECT_FALSE(printer.Printing());
        }
        EXPECT_EQ(printer.Aborted(), failure == TPagePrinter::OnEnd ? 1 : 0);
        EXPECT_TRUE(dig.PaintPending());
        EXPECT_EQ(dig.Mapping().Plot.Width, before.Plot.Width);
        EXPECT_EQ(dig.Mapping().Plot.Left, before.Plot.Left);
        dig.MouseMove({}, before.X(40), before.Y(1700));
        EXPECT_NEAR(dig.CurrentPoint().A, 40, 100.0 / before.Plot.Width);
        EXPECT_NEAR(dig.CurrentPoint().T, 1700, 700.0 / before.Plot.Height);
        EXPECT_EQ(dig.CurrentPoint().PhaseName, dig.AreaList()[1].Name);
    }
}

TEST_F(Print, WithoutAPrinterTheFailureReachesTheCaller) {
    platform::SetPrinter(nullptr);
    try {
        dig.PrintDiagram();
        ADD_FAILURE() << "printed without a printer";
    } catch (const platform::EPrinter& e) {
        EXPECT_STREQ(e.what(), "There is no default printer currently selected");
    }
    EXPECT_TRUE(dig.PaintPending());
}

}  // namespace
