#pragma once

#include <cstdint>
#include <functional>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Types.h"

namespace platform {

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : std::uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};

// A set of TShiftFlag values; TShiftState{} holds none.
class TShiftState {
  public:
    constexpr TShiftState() = default;
    constexpr TShiftState(TShiftFlag flag) : bits_(flag) {}  // NOLINT: a flag is a one-element set
    constexpr bool Contains(TShiftFlag flag) const { return (bits_ & flag) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TShiftState operator|(TShiftState other) const {
        return FromBits(static_cast<std::uint8_t>(bits_ | other.bits_));
    }
    constexpr TShiftState& operator|=(TShiftState other) { return *this = *this | other; }
    friend constexpr bool operator==(TShiftState, TShiftState) = default;

  private:
    static constexpr TShiftState FromBits(std::uint8_t bits) {
        TShiftState s;
        s.bits_ = bits;
        return s;
    }
    std::uint8_t bits_ = 0;
};

constexpr TShiftState operator|(TShiftFlag a, TShiftFlag b) {
    return TShiftState(a) | TShiftState(b);
}

enum TCursor : std::uint8_t { crDefault, crArrow, crCross, crHourGlass };

// The keys a control hears of; the host passes no others.
enum TKey : std::uint8_t { vkEscape };

// How far (in pixels, along both axes together) the pointer must move from where a button went
// down before the press counts as a drag rather than a click. Hosts set the window system's own
// figure; this one serves headless use.
inline constexpr int DefaultDragDistance = 4;

class Control;

using TNotifyEvent = std::function<void(Control& Sender)>;
using TMouseEvent =
    std::function<void(Control& Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(Control& Sender, TShiftState Shift, int X, int Y)>;

// What a window system host (the Qt widget) hears from a control. Calls arrive on the thread
// that drives the control.
class IControlHost {
  public:
    virtual ~IControlHost() = default;
    // The control was marked for painting; the host should call Update() soon.
    virtual void ControlInvalidated() = 0;
    // Pixels of the screen bitmap changed inside the rectangle.
    virtual void ScreenChanged(const TRect& rect) = 0;
    virtual void CursorChanged(TCursor cursor) = 0;
};

// Base of the diagram controls. The screen bitmap stands for the control's area on the screen;
// Canvas() draws on it. Invalidate() only marks the control; Update() paints when marked;
// Repaint() does both. Without a host everything works headless.
class Control {
  public:
    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Logical pixels: the layout, the mouse input and all drawing through Canvas() use them.
    int Width() const { return screen_.LogicalWidth(); }
    int Height() const { return screen_.LogicalHeight(); }
    // Resizes the screen bitmap (cleared to black) and marks the control for painting.
    void SetSize(int width, int height);

    // Device pixels per logical pixel of the screen bitmap (a HiDPI screen's 2, say); 1 unless a
    // host sets it. The screen bitmap is Width() x Height() at this scale (Canvas.h), held
    // within MinDeviceScale to MaxDeviceScale. A change resizes the screen bitmap (cleared to
    // black) and marks the control for painting.
    double DeviceScale() const { return screen_.Scale(); }
    void SetDeviceScale(double scale);

    TCanvas& Canvas() { return screen_.Canvas(); }
    const TBitmap& Screen() const { return screen_; }

    void Invalidate();
    bool PaintPending() const { return paintPending_; }
    // Paints now if the control is marked, and clears the mark first.
    void Update();
    void Repaint();

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // Entry points for the host's mouse input; they fire the events below.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // Entry point for the host's keyboard input while the control has the focus. The base does
    // nothing.
    virtual void KeyDown(TKey Key, TShiftState Shift);

    // A press that moves less than this from where it went down is a click (at least 1).
    int DragDistance() const { return dragDistance_; }
    void SetDragDistance(int pixels);

    // The host that hears of this control; nullptr for none. Not owned.
    void SetHost(IControlHost* host);
    IControlHost* Host() const { return host_; }

  protected:
    // Renders the whole control into the screen bitmap. The base fills it with clBtnFace.
    // Off-screen bitmaps of the paint take the screen's scale (SetLogicalSize(Width(),
    // Height(), DeviceScale())) so that copying them to the screen is pixel for pixel.
    virtual void Paint();

  private:
    TBitmap screen_;
    IControlHost* host_ = nullptr;
    TCursor cursor_ = crDefault;
    bool paintPending_ = true;
    int dragDistance_ = DefaultDragDistance;
};

}  // namespace platform
