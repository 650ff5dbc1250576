/*
 * Tests for Control's paint cycle and host notifications, its mouse entry points and drag
 * distance, and the global system palette, message handler and printer. CountingControl counts
 * Paint calls and still runs the base paint. RecordingHost logs every host callback. FakePrinter
 * backs its page with a bitmap. Palette, message and printer state are process-wide, so each test
 * that changes it restores the default before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "support/PictureCompare.h"

namespace platform {
namespace {

using testing::CountPixels;

// Calling the base Paint keeps the button-face fill, which BasePaintFillsWithTheButtonFaceColour
// counts.
class CountingControl : public Control {
  public:
    int paints = 0;

  protected:
    void Paint() override {
        ++paints;
        Control::Paint();
    }
};

class RecordingHost : public IControlHost {
  public:
    int invalidations = 0;
    std::vector<TRect> changes;
    std::vector<TCursor> cursors;

    void ControlInvalidated() override { ++invalidations; }
    void ScreenChanged(const TRect& rect) override { changes.push_back(rect); }
    void CursorChanged(TCursor cursor) override { cursors.push_back(cursor); }
};

// Invalidate only marks a paint pending, so repeated calls coalesce into one Paint at the next
// Update. Update without a pending paint does nothing, and Repaint paints at once and clears the
// pending mark.
TEST(Control, InvalidateThenUpdatePaintsExactlyOnce) {
    CountingControl c;
    c.SetSize(20, 10);
    EXPECT_TRUE(c.PaintPending());
    c.Update();
    c.Update();
    EXPECT_EQ(c.paints, 1);
    c.Invalidate();
    c.Invalidate();
    EXPECT_EQ(c.paints, 1);
    c.Update();
    EXPECT_EQ(c.paints, 2);
    c.Repaint();
    EXPECT_EQ(c.paints, 3);
    EXPECT_FALSE(c.PaintPending());
}

TEST(Control, BasePaintFillsWithTheButtonFaceColour) {
    CountingControl c;
    c.SetSize(5, 4);
    c.Update();
    // A 5 x 4 control has 20 pixels, all of them button face.
    EXPECT_EQ(CountPixels(c.Screen(), ColorToRGB(clBtnFace)), 20);
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
}

TEST(Control, SetSizeClampsNegativeSizesAndMarksForPainting) {
    CountingControl c;
    // A fresh control already has a paint pending, so this Update paints once and the resize
    // causes the second.
    c.Update();
    c.SetSize(-3, 7);
    EXPECT_EQ(c.Width(), 0);
    EXPECT_EQ(c.Height(), 7);
    EXPECT_TRUE(c.PaintPending());
    c.Update();
    EXPECT_EQ(c.paints, 2);
}

TEST(Control, HostHearsOfInvalidationScreenChangesAndCursor) {
    CountingControl c;
    RecordingHost host;
    c.SetHost(&host);
    c.SetSize(8, 6);
    // Only the SetSize call so far has invalidated, so the host hears exactly once.
    EXPECT_EQ(host.invalidations, 1);
    c.Update();
    ASSERT_EQ(host.changes.size(), 1u);
    // Update reports the whole 8 x 6 screen as changed.
    EXPECT_EQ(host.changes[0], (TRect{0, 0, 8, 6}));
    // A pixel outside the 8 x 6 screen changes nothing, so no screen change is reported.
    c.Canvas().SetPixel(100, 100, clRed);
    EXPECT_EQ(host.changes.size(), 1u);
    c.SetCursor(crCross);
    c.SetCursor(crCross);
    c.SetCursor(crDefault);
    // Setting the cursor it already has is not reported again.
    EXPECT_EQ(host.cursors, (std::vector<TCursor>{crCross, crDefault}));
    EXPECT_EQ(c.Cursor(), crDefault);

    // Once the host is detached, invalidation, update and cursor changes reach no host, so every
    // count stays as before.
    c.SetHost(nullptr);
    c.Invalidate();
    c.Update();
    c.SetCursor(crHourGlass);
    EXPECT_EQ(host.invalidations, 1);
    EXPECT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.cursors.size(), 2u);
}

TEST(Control, MouseEntryPointsFireTheEventsWithSenderAndArguments) {
    Control c;
    std::vector<std::string> log;
    c.OnMouseDown = [&](Control& sender, TMouseButton b, TShiftState s, int x, int y) {
        EXPECT_EQ(&sender, &c);
        log.push_back("down " + std::to_string(b) + " " + std::to_string(s.Contains(ssShift)) +
                      " " + std::to_string(x) + "," + std::to_string(y));
    };
    c.OnMouseMove = [&](Control& sender, TShiftState s, int x, int y) {
        EXPECT_EQ(&sender, &c);
        log.push_back("move " + std::to_string(s.Contains(ssLeft)) + " " + std::to_string(x) + "," +
                      std::to_string(y));
    };
    c.OnMouseUp = [&](Control&, TMouseButton b, TShiftState s, int x, int y) {
        log.push_back("up " + std::to_string(b) + " " + std::to_string(s.Empty()) + " " +
                      std::to_string(x) + "," + std::to_string(y));
    };
    c.MouseDown(mbRight, ssShift | ssRight, 3, 4);
    c.MouseMove(ssLeft, -1, 9);
    c.MouseUp(mbMiddle, TShiftState{}, 5, 6);
    // The text reflects the enum values: mbRight prints as 1 and mbMiddle as 2. Contains and Empty
    // print as 1 for true.
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 1 3,4", "move 1 -1,9", "up 2 1 5,6"}));

    // A control with no handlers assigned must take every input call without failing.
    Control silent;
    silent.MouseDown(mbLeft, {}, 0, 0);
    silent.MouseMove({}, 0, 0);
    silent.MouseUp(mbLeft, {}, 0, 0);
    silent.KeyDown(vkEscape, {});
}

TEST(Control, DragDistanceIsAtLeastOnePixel) {
    Control c;
    EXPECT_EQ(c.DragDistance(), DefaultDragDistance);
    c.SetDragDistance(10);
    EXPECT_EQ(c.DragDistance(), 10);
    c.SetDragDistance(-3);
    // Values below one clamp to 1.
    EXPECT_EQ(c.DragDistance(), 1);
}

TEST(Colors, SystemPaletteDefaultsAndHostEntries) {
    ResetSystemColors();
    EXPECT_EQ(ColorToRGB(clWindowFrame), clBlack);
    EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    // A value the palette does not resolve maps to black.
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x80FFFFFFu)), clBlack);
    EXPECT_EQ(ColorToRGB(clOlive), static_cast<TColor>(32896));
    SetSystemColor(clInfoBk, clBtnFace);
    EXPECT_EQ(ColorToRGB(clInfoBk), RGB(240, 240, 240));
    // A key that is not a system colour is ignored, so clRed still resolves to itself.
    SetSystemColor(clRed, clBlue);
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    // NearestColor passes a plain RGB value through unchanged and resolves system colours to their
    // RGB.
    EXPECT_EQ(NearestColor(RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(NearestColor(clWindow), clWhite);
    // The palette is global, so it is reset here for the tests that follow.
    ResetSystemColors();
    EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
}

TEST(Messages, HandlersCanBeInstalledAndRemoved) {
    std::vector<std::string> shown;
    SetShowMessageHandler([&](const std::string& text) { shown.push_back(text); });
    ShowMessage("first");
    // An empty handler makes ShowMessage fall back to writing the text and a newline to stderr.
    SetShowMessageHandler({});
    ::testing::internal::CaptureStderr();
    ShowMessage("to stderr");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr\n");
    EXPECT_EQ(shown, (std::vector<std::string>{"first"}));
}

TEST(Printer, WithoutAnInstalledPrinterBeginDocThrows) {
    SetPrinter(nullptr);
    try {
        Printer().BeginDoc();
        FAIL() << "BeginDoc did not throw";
    } catch (const EPrinter& e) {
        EXPECT_STREQ(e.what(), "There is no default printer currently selected");
    }
    // With no printer installed, Printer() still returns an object; BeginDoc throws EPrinter and
    // Printing stays false.
    EXPECT_FALSE(Printer().Printing());
}

// The page size comes from the backing 100 x 140 bitmap, and drawing goes to that bitmap's canvas.
class FakePrinter : public TPrinter {
  public:
    void BeginDoc() override { printing_ = true; }
    void EndDoc() override { printing_ = false; }
    void Abort() override { printing_ = false; }
    bool Printing() const override { return printing_; }
    int PageWidth() const override { return page_.Width(); }
    int PageHeight() const override { return page_.Height(); }
    TCanvas& Canvas() override { return page_.Canvas(); }

  private:
    bool printing_ = false;
    TBitmap page_{100, 140};
};

TEST(Printer, InstalledPrinterIsTheDefaultUntilRemoved) {
    // SetPrinter takes ownership of the printer through the unique_ptr.
    SetPrinter(std::make_unique<FakePrinter>());
    Printer().BeginDoc();
    EXPECT_TRUE(Printer().Printing());
    EXPECT_EQ(Printer().PageWidth(), 100);
    Printer().EndDoc();
    // Removing the printer restores the throwing default so that later tests see no printer.
    SetPrinter(nullptr);
    EXPECT_THROW(Printer().BeginDoc(), EPrinter);
}

}  // namespace
}  // namespace platform
