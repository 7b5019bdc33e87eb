#pragma once

#include <string>
#include <string_view>

#include "core/amount.h"

namespace tarnovex {

enum class ConversionKind : unsigned char {
  FrancsToEuros = 0,
  EurosToFrancs = 1,
  Percentage = 2,
};

// The amount as the window shows it: rounded to two decimals from its exact
// value (half away from zero), "." as decimal mark, no trailing zeros after
// it, no grouping, no exponent, and a "-" before any negative value, even one
// that shows as 0. Every magnitude is written with all its digits.
std::string FormatAmount(Amount value);

// Reads leading spaces, an optional sign, digits with an optional "." and an
// optional exponent ("e" or "E", optional sign, at least one digit). Reading
// stops at the first character that does not fit; what was read up to there
// is the value, with its sign, decimals and a complete exponent applied, so
// malformed text never raises an error. The result is the text's exact
// decimal value rounded to the nearest extended value, then to an amount; the
// length of the text or of its exponent does not matter. Raises the overflow
// error when that amount would be 2^127 or more.
Amount ParseAmount(std::string_view text);

Amount MinAmount(Amount a, Amount b);
Amount MaxAmount(Amount a, Amount b);

// Francs to euros or back (second is ignored), or a percentage: text times
// second percent, rounded once at the end.
Amount ConvertAmount(std::string_view text, std::string_view second, ConversionKind kind);

}  // namespace tarnovex
