#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDate>
#include <QSize>
#include <QString>

#include "app/PictureOutput.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"

class QPrinter;

namespace pd2c {
class TPD2cDig;
}
namespace pd3c {
class TPD3cDig;
}

namespace app {

// The platform's printer over a Qt printer (not owned). The page is drawn on a bitmap of the
// printable area at 96 pixels per inch, the resolution the platform's fonts assume, so that an
// 8-point footer prints 8 points high; its text is kept aside and drawn by Qt as text, so the
// printed page holds text that can be searched and copied. EndDoc hands the page to Qt, which
// scales the picture to the printer's resolution and prints it. Failures of the printing
// service throw platform::EPrinter with a message for the user.
class TQtPrinter final : public platform::TPrinter {
  public:
    explicit TQtPrinter(QPrinter& printer);

    void BeginDoc() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override { return printing_; }
    int PageWidth() const override { return page_.Width(); }
    int PageHeight() const override { return page_.Height(); }
    platform::TCanvas& Canvas() override { return page_.Canvas(); }

  private:
    struct TText {
        int X;
        int Y;
        std::string Text;
        platform::TFont Font;
    };

    QPrinter& printer_;
    platform::TBitmap page_;
    std::vector<TText> texts_;
    bool printing_ = false;
};

// The system's default printer, as Qt's print support finds it (CUPS), looked up afresh for
// every document. The application installs it as platform::Printer().
std::unique_ptr<platform::TPrinter> DefaultPrinter();

// Prints the control on `printer` (as a print dialog set it up) through a TQtPrinter over it.
// Throws platform::EPrinter when printing fails.
void PrintDiagram(pd2c::TPD2cDig& dig, QPrinter& printer);
// Prints the ternary diagram's page (PrintPage) at the proportions of the control on the screen,
// with the document's name and today's date as the footer. Throws platform::EPrinter when the
// printer does not take the document.
void PrintDiagram(pd3c::TPD3cDig& dig, QPrinter& printer);

// The application's printed page, for either diagram: the page turned to the picture's
// proportions (landscape for a wider than high `logical` size, else portrait) inside 10 mm
// margins, the picture laid out at `logical` and drawn as vector drawing on white paper,
// filling the page above the footer at its proportions and centred across it, and the footer
// (PrintFooter) as text at the foot of the page. Throws platform::EPrinter when the printer does
// not take the document, with a message for the user.
void PrintPage(const TPictureSource& source, QPrinter& printer, QSize logical,
               const QString& footer);
// A printed page's footer in the program's language: "<title> — 16.12.2026".
QString PrintFooter(const QString& title, QDate date);

}  // namespace app
