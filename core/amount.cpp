#include "core/amount.h"

#include <cstdint>

namespace tarnovex {

namespace {

constexpr int kDroppedBits = 64 - 40;
constexpr std::uint64_t kHalfOfLastKeptBit = std::uint64_t{1} << (kDroppedBits - 1);
constexpr std::uint64_t kCarriedSignificand = std::uint64_t{1} << 40;

}  // namespace

Amount RoundToAmount(Extended value) {
  const ExtendedParts parts = value.Parts();
  if (parts.significand == 0) {
    return Amount();
  }
  // A denormal extended value is far below the smallest amount.
  if ((parts.significand >> 63) == 0) {
    return Amount();
  }
  std::uint64_t kept = parts.significand >> kDroppedBits;
  int exponent = parts.exponent + kDroppedBits;
  if ((parts.significand & ((std::uint64_t{1} << kDroppedBits) - 1)) >= kHalfOfLastKeptBit) {
    ++kept;
    if (kept == kCarriedSignificand) {
      kept >>= 1;
      ++exponent;
    }
  }
  // kept has its top bit at 2^39, so the magnitude lies in [2^(exponent+39), 2^(exponent+40)).
  const int scale = exponent + 39;
  if (scale < -128) {
    return Amount();
  }
  if (scale >= 127) {
    RaiseArithmeticError(ArithmeticErrorKind::Overflow);
  }
  return Amount(Extended::FromParts(parts.negative, kept, exponent));
}

}  // namespace tarnovex
