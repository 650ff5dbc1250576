#pragma once

// The seeded draws the controls' soaks (BinarySoak.h, TernarySoak.h) make their events of.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/Control.h"

namespace pd_soak {

class TSoakRandom {
  public:
    explicit TSoakRandom(std::uint32_t seed) : random_(seed) {}

  protected:
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    double UniformReal(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    bool Coin() { return Uniform(0, 1) == 0; }

    // A coordinate: mostly inside the control, sometimes on the ends of the diagram's range
    // (low, high), sometimes far out up to the integer limits.
    int Coordinate(int size, int low, int high) {
        switch (Uniform(0, 9)) {
            case 0:
                return Uniform(0, 1) == 0 ? low : high;
            case 1:
                return Uniform(0, 1) == 0 ? std::numeric_limits<int>::min()
                                          : std::numeric_limits<int>::max();
            case 2:
                return Uniform(-100000, 100000);
            default:
                return Uniform(0, std::max(size - 1, 0));
        }
    }
    platform::TShiftState Shift() {
        platform::TShiftState shift;
        const int bits = Uniform(0, 127);
        for (int bit = 0; bit < 7; ++bit) {
            if ((bits & (1 << bit)) != 0) {
                shift |= static_cast<platform::TShiftFlag>(1 << bit);
            }
        }
        return shift;
    }
    platform::TMouseButton AnyButton() {
        return static_cast<platform::TMouseButton>(Uniform(0, 2));
    }

    // Moves the pointer to (x, y) with any shift state; answers what it did.
    std::string MovePointer(platform::Control& control, int x, int y) {
        control.MouseMove(Shift(), x, y);
        return "move to " + std::to_string(x) + ", " + std::to_string(y);
    }
    // Presses or releases `button` at (x, y) with any shift state; answers what it did.
    std::string PressOrRelease(platform::Control& control, platform::TMouseButton button, int x,
                               int y) {
        const bool down = Coin();
        if (down) {
            control.MouseDown(button, Shift(), x, y);
        } else {
            control.MouseUp(button, Shift(), x, y);
        }
        return std::string(down ? "press " : "release ") + std::to_string(int{button}) + " at " +
               std::to_string(x) + ", " + std::to_string(y);
    }

  private:
    std::mt19937 random_;
};

}  // namespace pd_soak
