#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Canvas.h"

namespace platform {

// A failure of the printing service.
class EPrinter : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A document on the default printer: BeginDoc, draw on Canvas() within PageWidth() x
// PageHeight() device pixels, EndDoc. Every operation may throw EPrinter.
class TPrinter {
  public:
    virtual ~TPrinter() = default;
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual TCanvas& Canvas() = 0;
    std::string Title;
};

// The default printer that the host installed. Without one, a printer whose every document
// fails with EPrinter stands in.
TPrinter& Printer();
// Installs the default printer and hands back the one it replaces; nullptr restores the
// stand-in.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer);

}  // namespace platform
