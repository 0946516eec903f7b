#pragma once

// The library's lengths are in centimetres.

inline constexpr double kCmPerInch = 2.54;
inline constexpr double kCmPerMillimetre = 0.1;
