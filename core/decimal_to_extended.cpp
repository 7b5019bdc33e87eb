/*
 * Rounds digits x 10^power to the nearest extended value using exact integers. Numerator and
 * denominator are WideUnsigned values of 64 limbs of 32 bits, least significant first, trimmed of
 * zero top limbs; one is shifted so the quotient has 64 bits, long division yields them, and the
 * remainder decides rounding.
 */
#include "core/decimal_to_extended.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace tarnovex {

namespace {

// A fixed-width unsigned integer, wide enough for 220 digits times 10^39, or
// for 10^259 shifted by the 64 quotient bits.
class WideUnsigned {
 public:
  static constexpr std::size_t kLimbs = 64;  // 2048 bits

  // Multiplies by factor and adds addend in one pass; a final carry opens one new limb, so the
  // value must stay below 2^2048.
  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; i < used_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) {
      limbs_[used_++] = static_cast<std::uint32_t>(carry);
    }
  }

  // Steps by 10^9, the largest power of ten under 2^32, then by 10 for the rest: power 20 takes
  // two 10^9 steps and two steps of 10.
  void MultiplyByPowerOfTen(int power) {
    for (; power >= 9; power -= 9) {
      MultiplyAdd(1000000000U, 0);
    }
    for (; power > 0; --power) {
      MultiplyAdd(10U, 0);
    }
  }

  void ShiftLeft(int bits) {
    const std::size_t limbShift = static_cast<std::size_t>(bits) / 32;
    const int bitShift = bits % 32;
    std::array<std::uint32_t, kLimbs> shifted{};
    for (std::size_t i = 0; i < used_ && i + limbShift < kLimbs; ++i) {
      const std::uint64_t moved = std::uint64_t{limbs_[i]} << bitShift;
      shifted[i + limbShift] |= static_cast<std::uint32_t>(moved);
      if (i + limbShift + 1 < kLimbs) {
        shifted[i + limbShift + 1] |= static_cast<std::uint32_t>(moved >> 32);
      }
    }
    limbs_ = shifted;
    used_ = std::min(kLimbs, used_ + limbShift + 1);
    Trim();
  }

  void ShiftRightOne() {
    for (std::size_t i = 0; i < used_; ++i) {
      limbs_[i] = (limbs_[i] >> 1) | (i + 1 < used_ ? limbs_[i + 1] << 31 : 0U);
    }
    Trim();
  }

  // Requires this >= other: the loop covers only this value's limbs and drops the last borrow.
  void Subtract(const WideUnsigned& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < used_; ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - (i < other.used_ ? other.limbs_[i] : 0U) - borrow;
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
  }

  int BitLength() const {
    if (used_ == 0) {
      return 0;
    }
    const std::uint32_t top = limbs_[used_ - 1];
    return static_cast<int>(32 * (used_ - 1)) + 32 - std::countl_zero(top);
  }

  bool IsZero() const { return used_ == 0; }

  friend int Compare(const WideUnsigned& a, const WideUnsigned& b) {
    if (a.used_ != b.used_) {
      return a.used_ < b.used_ ? -1 : 1;
    }
    for (std::size_t i = a.used_; i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) {
        return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
      }
    }
    return 0;
  }

 private:
  void Trim() {
    while (used_ > 0 && limbs_[used_ - 1] == 0) {
      --used_;
    }
  }

  std::array<std::uint32_t, kLimbs> limbs_{};
  std::size_t used_ = 0;
};

}  // namespace

Extended RoundDecimalToExtended(bool negative, std::string_view digits, bool moreDigits, int power) {
  // value = numerator / denominator, both whole numbers.
  WideUnsigned numerator;
  for (const char digit : digits) {
    numerator.MultiplyAdd(10U, static_cast<std::uint32_t>(digit - '0'));
  }
  WideUnsigned denominator;
  denominator.MultiplyAdd(1U, 1U);
  if (power >= 0) {
    numerator.MultiplyByPowerOfTen(power);
  } else {
    denominator.MultiplyByPowerOfTen(-power);
  }

  // Scale by 2^scale so that the quotient has exactly 64 bits.
  int scale = 64 - (numerator.BitLength() - denominator.BitLength());
  if (scale > 0) {
    numerator.ShiftLeft(scale);
  } else if (scale < 0) {
    denominator.ShiftLeft(-scale);
  }
  WideUnsigned top = denominator;
  top.ShiftLeft(64);
  if (Compare(numerator, top) >= 0) {
    denominator.ShiftLeft(1);
    --scale;
  }

  // Long division, one quotient bit at a time.
  WideUnsigned divisor = denominator;
  divisor.ShiftLeft(63);
  std::uint64_t quotient = 0;
  for (int bit = 63; bit >= 0; --bit) {
    if (Compare(numerator, divisor) >= 0) {
      numerator.Subtract(divisor);
      quotient |= std::uint64_t{1} << bit;
    }
    divisor.ShiftRightOne();
  }

  // Round to nearest, ties to even; dropped digits make a tie lean up.
  numerator.ShiftLeft(1);
  const int half = Compare(numerator, denominator);
  const bool roundUp = half > 0 || (half == 0 && (moreDigits || (quotient & 1U) != 0));
  int exponent = -scale;
  if (roundUp) {
    ++quotient;
    // An all-ones quotient wraps to zero; the value is then 2^64 x 2^exponent, written as 2^63
    // with the exponent raised by one.
    if (quotient == 0) {
      quotient = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return Extended::FromParts(negative, quotient, exponent);
}

}  // namespace tarnovex
