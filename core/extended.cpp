#include "core/extended.h"

#include <array>
#include <bit>

namespace tarnovex {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kBias = 16383;
constexpr int kMaxBiased = 0x7FFE;
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
// The exponent of the last significand bit of the smallest normal, which is
// also the scale of every denormal.
constexpr int kMinScale = 1 - kBias - 63;

// magnitude = significand x 2^scale, the significand's leading bit set
// (denormals are normalised here, their scale going below kMinScale).
struct Operand {
  bool negative;
  int scale;
  std::uint64_t significand;
};

Operand Unpack(const ExtendedEncoding& encoding) {
  Operand operand{(encoding.signAndExponent & 0x8000U) != 0, 0, encoding.significand};
  const int biased = encoding.signAndExponent & 0x7FFF;
  if (biased != 0) {
    operand.scale = biased - kBias - 63;
  } else {
    const int shift = std::countl_zero(encoding.significand);
    operand.significand <<= shift;
    operand.scale = kMinScale - shift;
  }
  return operand;
}

Extended Pack(bool negative, int biased, std::uint64_t significand) {
  return Extended::FromEncoding(static_cast<std::uint16_t>((negative ? 0x8000U : 0U) | static_cast<unsigned>(biased)),
                                significand);
}

Extended SignedZero(bool negative) { return Pack(negative, 0, 0); }

// Rounds wide x 2^scale to the nearest extended value, ties to even. wide has
// its top bit set; any nonzero bits below it that were dropped on the way
// must be ORed into its lowest bit, which is always far below the rounding
// point. A result below the normal range is rounded at the denormals' last
// bit, as the x87 unit does with underflow masked.
Extended Round(bool negative, std::int64_t scale, Wide wide) {
  const std::int64_t biased = scale + 127 + kBias;
  if (biased >= 1) {
    std::uint64_t significand = static_cast<std::uint64_t>(wide >> 64);
    const std::uint64_t rest = static_cast<std::uint64_t>(wide);
    std::int64_t exponent = biased;
    if (rest > kLeadingBit || (rest == kLeadingBit && (significand & 1U) != 0)) {
      if (++significand == 0) {
        significand = kLeadingBit;
        ++exponent;
      }
    }
    if (exponent > kMaxBiased) {
      RaiseArithmeticError(ArithmeticErrorKind::Overflow);
    }
    return Pack(negative, static_cast<int>(exponent), significand);
  }
  // The denormal's last bit is worth 2^kMinScale: drop that many more bits.
  const std::int64_t dropped = 64 + 1 - biased;
  if (dropped > 128) {
    return SignedZero(negative);  // below half of the smallest denormal
  }
  const int shift = static_cast<int>(dropped);
  const Wide kept = shift == 128 ? 0 : wide >> shift;
  const Wide half = Wide{1} << (shift - 1);
  const Wide rest = wide & ((half << 1) - 1);
  std::uint64_t significand = static_cast<std::uint64_t>(kept);
  if (rest > half || (rest == half && (significand & 1U) != 0)) {
    ++significand;
  }
  // Rounding up the largest denormal gives the smallest normal.
  return Pack(negative, (significand & kLeadingBit) != 0 ? 1 : 0, significand);
}

// The sum of two magnitudes where a >= b, or their difference when subtract.
Extended AddMagnitudes(bool negative, const Operand& a, const Operand& b, bool subtract) {
  // a's significand sits at bits 63..126, leaving bit 127 for a carry and 63
  // bits below for b's shifted-out bits.
  const Wide wideA = Wide{a.significand} << 63;
  const Wide wideB = Wide{b.significand} << 63;
  const std::int64_t distance = std::int64_t{a.scale} - b.scale;
  Wide aligned;
  if (distance >= 127) {
    aligned = 1;
  } else {
    const int shift = static_cast<int>(distance);
    aligned = wideB >> shift;
    if (shift != 0 && (wideB & ((Wide{1} << shift) - 1)) != 0) {
      aligned |= 1;
    }
  }
  Wide result = subtract ? wideA - aligned : wideA + aligned;
  if (result == 0) {
    return SignedZero(false);
  }
  const int high = std::countl_zero(static_cast<std::uint64_t>(result >> 64));
  const int shift = high < 64 ? high : 64 + std::countl_zero(static_cast<std::uint64_t>(result));
  result <<= shift;
  return Round(negative, std::int64_t{a.scale} - 63 - shift, result);
}

constexpr std::array<Extended, 28> kPowersOfTen = [] {
  // 10^k = 5^k x 2^k, and 5^k fits a significand.
  std::array<Extended, 28> powers{};
  std::uint64_t five = 1;
  for (int k = 0; k < 28; ++k) {
    const int shift = std::countl_zero(five);
    const int biased = kBias + 63 - shift + k;
    powers[static_cast<std::size_t>(k)] = Extended::FromEncoding(static_cast<std::uint16_t>(biased), five << shift);
    five *= 5;
  }
  return powers;
}();

}  // namespace

void RaiseArithmeticError(ArithmeticErrorKind kind) { throw ArithmeticError(kind); }

Extended Extended::FromInteger(std::int64_t value) {
  if (value == 0) {
    return SignedZero(false);
  }
  const bool negative = value < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const int shift = std::countl_zero(magnitude);
  return Pack(negative, kBias + 63 - shift, magnitude << shift);
}

Extended Extended::FromParts(bool negative, std::uint64_t significand, int exponent) {
  if (significand == 0) {
    return SignedZero(negative);
  }
  const int shift = std::countl_zero(significand);
  return Round(negative, std::int64_t{exponent} - shift - 64, Wide{significand << shift} << 64);
}

Extended Extended::PowerOfTen(int k) { return kPowersOfTen[static_cast<std::size_t>(k)]; }

std::int32_t Extended::TruncateToInt32() const {
  if (IsZero()) {
    return 0;
  }
  const Operand operand = Unpack(Encoding());
  std::uint64_t whole = 0;
  if (operand.scale > -64) {
    if (operand.scale >= 0) {
      RaiseArithmeticError(ArithmeticErrorKind::InvalidOperation);  // at least 2^63
    }
    whole = operand.significand >> -operand.scale;
  }
  const std::uint64_t limit = std::uint64_t{1} << 31;
  if (operand.negative) {
    if (whole > limit) {
      RaiseArithmeticError(ArithmeticErrorKind::InvalidOperation);
    }
    return static_cast<std::int32_t>(0 - static_cast<std::int64_t>(whole));
  }
  if (whole >= limit) {
    RaiseArithmeticError(ArithmeticErrorKind::InvalidOperation);
  }
  return static_cast<std::int32_t>(whole);
}

Extended operator+(Extended a, Extended b) {
  if (b.IsZero()) {
    // x + 0 is x, and the sum of two zeros is negative only when both are.
    return a.IsZero() ? SignedZero(((a.signAndExponent_ & b.signAndExponent_) & Extended::kSignBit) != 0) : a;
  }
  if (a.IsZero()) {
    return b;
  }
  const Operand x = Unpack(a.Encoding());
  const Operand y = Unpack(b.Encoding());
  const bool xLarger = x.scale != y.scale ? x.scale > y.scale : x.significand >= y.significand;
  const Operand& larger = xLarger ? x : y;
  const Operand& smaller = xLarger ? y : x;
  return AddMagnitudes(larger.negative, larger, smaller, x.negative != y.negative);
}

Extended operator*(Extended a, Extended b) {
  const bool negative = ((a.signAndExponent_ ^ b.signAndExponent_) & Extended::kSignBit) != 0;
  if (a.IsZero() || b.IsZero()) {
    return SignedZero(negative);
  }
  const Operand x = Unpack(a.Encoding());
  const Operand y = Unpack(b.Encoding());
  Wide product = Wide{x.significand} * y.significand;
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
  const int shift = static_cast<int>(product >> 127) ^ 1;
  product <<= shift;
  return Round(negative, std::int64_t{x.scale} + y.scale - shift, product);
}

Extended operator/(Extended a, Extended b) {
  if (b.IsZero()) {
    RaiseArithmeticError(a.IsZero() ? ArithmeticErrorKind::InvalidOperation : ArithmeticErrorKind::DivisionByZero);
  }
  const bool negative = ((a.signAndExponent_ ^ b.signAndExponent_) & Extended::kSignBit) != 0;
  if (a.IsZero()) {
    return SignedZero(negative);
  }
  const Operand x = Unpack(a.Encoding());
  const Operand y = Unpack(b.Encoding());
  // Scale the dividend so that the quotient has exactly 64 bits.
  const int shift = x.significand >= y.significand ? 63 : 64;
  const Wide dividend = Wide{x.significand} << shift;
  const std::uint64_t quotient = static_cast<std::uint64_t>(dividend / y.significand);
  const std::uint64_t remainder = static_cast<std::uint64_t>(dividend) - quotient * y.significand;
  // The remainder tells whether the exact quotient lies below or above the
  // half-way point to the next one, which the low word carries. It is
  // never exactly there: that quotient would have 65 significant bits, and
  // times the divisor it would need more than the dividend's 64.
  std::uint64_t low = 0;
  if (remainder != 0) {
    low = (remainder > y.significand - remainder ? kLeadingBit : 0) | 1U;
  }
  const Wide wide = (Wide{quotient} << 64) | low;
  return Round(negative, std::int64_t{x.scale} - y.scale - shift - 64, wide);
}

std::partial_ordering operator<=>(Extended a, Extended b) {
  if (a == b) {
    return std::partial_ordering::equivalent;
  }
  // Unequal, so at most one is a zero, which orders like a positive value.
  const bool aNegative = a.IsNegative();
  if (aNegative != b.IsNegative()) {
    return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Canonical images order like their magnitudes, a zero's being the least.
  const unsigned aExponent = a.signAndExponent_ & Extended::kExponentMask;
  const unsigned bExponent = b.signAndExponent_ & Extended::kExponentMask;
  const bool aSmaller = aExponent != bExponent ? aExponent < bExponent : a.significand_ < b.significand_;
  return aSmaller != aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
}

}  // namespace tarnovex
