/*
 * Keeps a control's screen bitmap and its paint mark, and forwards canvas changes, paint requests
 * and cursor changes to an optional host. Invalidate sets the mark, and Update clears it and then
 * calls Paint.
 */
#include "platform/Control.h"

#include <algorithm>

namespace platform {

Control::Control() {
    // The handler is set once and checks host_ on each change, so a host set later still hears of
    // every change.
    screen_.Canvas().SetChangeHandler([this](const TRect& r) {
        if (host_ != nullptr) {
            host_->ScreenChanged(r);
        }
    });
}

Control::~Control() = default;

void Control::SetSize(int width, int height) {
    screen_.SetLogicalSize(std::max(width, 0), std::max(height, 0), screen_.Scale());
    Invalidate();
}

// Width and height are read before the resize, so the logical size stays the same while the device
// pixel count follows the new scale.
void Control::SetDeviceScale(double scale) {
    if (scale == DeviceScale()) {
        return;
    }
    const int width = Width();
    const int height = Height();
    screen_.SetLogicalSize(width, height, scale);
    Invalidate();
}

void Control::Invalidate() {
    paintPending_ = true;
    if (host_ != nullptr) {
        host_->ControlInvalidated();
    }
}

void Control::Update() {
    if (!paintPending_) {
        return;
    }
    // The mark is cleared before Paint, so an Invalidate during painting leaves it set for the
    // next Update instead of losing it.
    paintPending_ = false;
    Paint();
}

void Control::Repaint() {
    Invalidate();
    Update();
}

void Control::SetCursor(TCursor cursor) {
    if (cursor == cursor_) {
        return;
    }
    cursor_ = cursor;
    if (host_ != nullptr) {
        host_->CursorChanged(cursor);
    }
}

void Control::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) {
        OnMouseDown(*this, Button, Shift, X, Y);
    }
}

void Control::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) {
        OnMouseMove(*this, Shift, X, Y);
    }
}

void Control::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) {
        OnMouseUp(*this, Button, Shift, X, Y);
    }
}

void Control::KeyDown(TKey /*Key*/, TShiftState /*Shift*/) {}

void Control::SetDragDistance(int pixels) {
    dragDistance_ = std::max(pixels, 1);
}

void Control::SetHost(IControlHost* host) {
    host_ = host;
}

void Control::Paint() {
    TCanvas& canvas = Canvas();
    // The brush is restored afterwards, so Paint leaves the canvas brush as it found it.
    const TBrush saved = canvas.Brush();
    canvas.Brush() = TBrush{clBtnFace, bsSolid};
    canvas.FillRect(TRect{0, 0, Width(), Height()});
    canvas.Brush() = saved;
}

}  // namespace platform
