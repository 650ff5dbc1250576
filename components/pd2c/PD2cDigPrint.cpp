// Printing: the diagram drawn by the same layers as on the screen, on a picture of a fixed
// layout, stretched across the page of a printer.

#include "pd2c/PD2cDig.h"
#include "pd2c/PD2cLayers.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "platform/Rounding.h"

namespace pd2c {

namespace {

constexpr int PageMargin = 20;  // device pixels left and right of the picture
constexpr const char* Footer = "Printed by the PD2cDig component";

// Asks for a repaint when it goes, however printing ends: the screen then shows the control
// again after a print dialog or a failed print.
class TRepaintAfterwards {
  public:
    explicit TRepaintAfterwards(platform::Control& control) : control_(control) {}
    ~TRepaintAfterwards() { control_.Invalidate(); }
    TRepaintAfterwards(const TRepaintAfterwards&) = delete;
    TRepaintAfterwards& operator=(const TRepaintAfterwards&) = delete;

  private:
    platform::Control& control_;
};

}  // namespace

void TPD2cDig::PrintDiagram() {
    PrintDiagram(platform::Printer());
}

void TPD2cDig::PrintDiagram(platform::TPrinter& printer) {
    const TRepaintAfterwards repaint(*this);
    const TPrintLayout layout = ComputePrintLayout(legend_ || coPhasesTable_ || valuesTable_);
    TRenderScene scene = PictureScene();
    scene.Paper = platform::clWhite;
    scene.Border = false;
    platform::TBitmap picture(layout.PictureWidth, layout.PictureHeight);
    Render(picture.Canvas(), MappingFor(layout.Plot), scene);

    printer.BeginDoc();
    try {
        const double scale =
            static_cast<double>(printer.PageWidth() - 2 * PageMargin) / picture.Width();
        const platform::TRect target{PageMargin, 0, printer.PageWidth() - PageMargin,
                                     platform::RoundEven(picture.Height() * scale)};
        platform::TCanvas& page = printer.Canvas();
        page.StretchDraw(target, picture);
        page.Font().Size = 8;
        page.TextOut(80, target.Bottom - 5, Footer);
        printer.EndDoc();
    } catch (...) {
        printer.Abort();
        throw;
    }
}

}  // namespace pd2c
