#pragma once

namespace platform {

// Nearest integer, halves to the even neighbour (2.5 -> 2, -2.5 -> -2, 3.5 -> 4). Values beyond
// the range of int saturate; NaN gives 0.
int RoundEven(double value);
// Integer part, towards zero (-2.7 -> -2). Saturates like RoundEven; NaN gives 0.
int Trunc(double value);

}  // namespace platform
