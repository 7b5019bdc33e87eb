#pragma once

// The 80-bit extended type of every calculation. Its arithmetic lives behind
// this header, in extended.cpp, so that it can change without touching the
// calculations.

#include <compare>
#include <cstdint>

#include "core/arithmetic_error.h"

namespace tarnovex {

// value = significand x 2^exponent; zero has a zero significand.
struct ExtendedParts {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

// The 80-bit memory image: sign and 15-bit biased exponent, then the 64-bit
// significand with its explicit leading bit.
struct ExtendedEncoding {
  std::uint16_t signAndExponent = 0;
  std::uint64_t significand = 0;
};

[[noreturn]] void RaiseArithmeticError(ArithmeticErrorKind kind);

// An extended value that is always finite: every operation that would give
// an infinity or a NaN raises the matching ArithmeticError instead. Underflow
// and inexact results pass silently.
//
// The arithmetic is done on integers, so that every processor gives the bits
// of the x87 unit set to 64-bit precision and round to nearest, ties to even:
// each operation rounds its exact result once, results below the normal range
// become denormals rounded at their own last bit, and signed zeros follow the
// same rules. Only canonical images are ever held: zero, denormals with a
// zero biased exponent and a clear leading bit, and normals with the leading
// bit set.
class Extended {
 public:
  constexpr Extended() = default;

  // The value of a canonical finite image; any other image (an infinity, a
  // NaN, an unnormal, a pseudo-denormal) is refused, so a constant built
  // from a wrong image does not compile.
  static constexpr Extended FromEncoding(std::uint16_t signAndExponent, std::uint64_t significand) {
    const unsigned biased = signAndExponent & kExponentMask;
    const bool leadingBit = (significand >> 63) != 0;
    if (biased == kExponentMask || leadingBit != (biased != 0)) {
      RaiseArithmeticError(ArithmeticErrorKind::InvalidOperation);
    }
    Extended value;
    value.signAndExponent_ = signAndExponent;
    value.significand_ = significand;
    return value;
  }

  static Extended FromInteger(std::int64_t value);

  // Exact as long as the value lies inside the extended range; below it the
  // value is rounded to a denormal or zero, above it is the overflow error.
  static Extended FromParts(bool negative, std::uint64_t significand, int exponent);

  // 10^k for 0 <= k <= 27, all exact: 5^27 < 2^64.
  static Extended PowerOfTen(int k);

  constexpr ExtendedEncoding Encoding() const { return ExtendedEncoding{signAndExponent_, significand_}; }

  ExtendedParts Parts() const {
    ExtendedParts parts;
    parts.negative = (signAndExponent_ & kSignBit) != 0;
    parts.significand = significand_;
    const int biased = signAndExponent_ & kExponentMask;
    // A zero biased exponent marks a denormal, scaled like the smallest normal.
    parts.exponent = (biased == 0 ? 1 : biased) - kExponentBias - 63;
    return parts;
  }

  bool IsZero() const { return significand_ == 0; }
  bool IsNegative() const { return (signAndExponent_ & kSignBit) != 0 && significand_ != 0; }
  Extended Abs() const { return WithSign(signAndExponent_ & kExponentMask); }
  Extended operator-() const { return WithSign(signAndExponent_ ^ kSignBit); }

  // Truncates toward zero; a result outside the signed 32-bit range is an
  // invalid operation, as the x87 integer store reports it.
  std::int32_t TruncateToInt32() const;

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b) { return a + -b; }
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);

  // Both zeros are equal; there is no NaN, so every pair is ordered.
  friend bool operator==(Extended a, Extended b) {
    return a.significand_ == b.significand_ && (a.significand_ == 0 || a.signAndExponent_ == b.signAndExponent_);
  }
  friend std::partial_ordering operator<=>(Extended a, Extended b);

 private:
  static constexpr unsigned kSignBit = 0x8000;
  static constexpr unsigned kExponentMask = 0x7FFF;
  static constexpr int kExponentBias = 16383;

  Extended WithSign(unsigned signAndExponent) const {
    Extended value = *this;
    value.signAndExponent_ = static_cast<std::uint16_t>(signAndExponent);
    return value;
  }

  std::uint16_t signAndExponent_ = 0;
  std::uint64_t significand_ = 0;
};

// The conversion factors, each the extended value nearest to the decimal named.
inline constexpr Extended kFrancsToEurosFactor = Extended::FromEncoding(0x3FFC, 0x9C1B985D5E39ED17);  // 1/6.55957
inline constexpr Extended kEurosToFrancsFactor = Extended::FromEncoding(0x4001, 0xD1E7FF583A53B8E5);  // 6.55957
inline constexpr Extended kPercentFactor = Extended::FromEncoding(0x3FF8, 0xA3D70A3D70A3D70A);        // 0.01

}  // namespace tarnovex
