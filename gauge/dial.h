// The dial's geometry: 70 scale steps make a full turn, step 0 at 12 o'clock, clockwise.
#pragma once

namespace tavik {

inline constexpr double kTwoPi = 6.28318530717958;
inline constexpr double kHalfPi = 1.570796326794895;

inline double StepAngle(double step) { return step * kTwoPi / 70 - kHalfPi; }

}  // namespace tavik
