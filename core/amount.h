#pragma once

#include <compare>

#include "core/extended.h"

namespace tarnovex {

// The one numeric type of every price, quantity, amount, profit and
// percentage: a 40-bit significand, magnitudes from 2^-128 to just under
// 2^127, no infinity, no NaN, no negative zero. Calculations run in extended
// precision and come back to an Amount only through RoundToAmount.
class Amount {
 public:
  constexpr Amount() = default;

  // Exact: every amount is an extended value.
  Extended ToExtended() const { return value_; }

  bool IsZero() const { return value_.IsZero(); }
  bool IsNegative() const { return value_.IsNegative(); }
  Amount Abs() const { return Amount(value_.Abs()); }

  friend bool operator==(Amount a, Amount b) { return a.value_ == b.value_; }
  friend std::partial_ordering operator<=>(Amount a, Amount b) { return a.value_ <=> b.value_; }

 private:
  friend Amount RoundToAmount(Extended value);

  explicit Amount(Extended exact) : value_(exact) {}

  Extended value_;
};

// Keeps the top 40 bits of the significand, adding one unit at the last kept
// bit when the dropped bits are at least half of it (half away from zero). A
// result below 2^-128 becomes zero; one of 2^127 or more raises the overflow
// error.
Amount RoundToAmount(Extended value);

}  // namespace tarnovex
