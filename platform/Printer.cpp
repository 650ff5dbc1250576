/*
 * Holds the process-wide default printer in a function-local unique_ptr that starts as a
 * TNoPrinter. Its BeginDoc throws EPrinter, and its canvas draws into a private bitmap that
 * nothing prints.
 */
#include "platform/Printer.h"

#include <utility>

#include "platform/Bitmap.h"

namespace platform {

namespace {

// Stands in while the host has installed no printer: every document fails.
class TNoPrinter final : public TPrinter {
  public:
    void BeginDoc() override { throw EPrinter("There is no default printer currently selected"); }
    void EndDoc() override {}
    void Abort() override {}
    bool Printing() const override { return false; }
    int PageWidth() const override { return 0; }
    int PageHeight() const override { return 0; }
    TCanvas& Canvas() override { return page_.Canvas(); }

  private:
    TBitmap page_;
};

std::unique_ptr<TPrinter>& Installed() {
    static std::unique_ptr<TPrinter> printer = std::make_unique<TNoPrinter>();
    return printer;
}

}  // namespace

TPrinter& Printer() {
    return *Installed();
}

std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer) {
    // The old printer is moved out before the new one goes in, and the caller then owns it.
    // References taken from Printer() before this call refer to that returned object.
    std::unique_ptr<TPrinter> previous = std::move(Installed());
    Installed() = printer ? std::move(printer) : std::make_unique<TNoPrinter>();
    return previous;
}

}  // namespace platform
