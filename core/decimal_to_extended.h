#pragma once

#include <string_view>

#include "core/extended.h"

namespace tarnovex {

// Significant decimal digits kept by RoundDecimalToExtended. With this many,
// the digits dropped past them can only break a tie, never move a result
// across a rounding boundary, for any value from 10^-40 to 10^39.
inline constexpr std::size_t kDecimalDigitsKept = 220;

// The extended value nearest (ties to even) to digits x 10^power, where digits
// holds 1 to kDecimalDigitsKept decimal digits, the first not zero, and
// moreDigits says that nonzero digits were dropped after them. The value must
// lie between 10^-40 and 10^39.
Extended RoundDecimalToExtended(bool negative, std::string_view digits, bool moreDigits, int power);

}  // namespace tarnovex
