#include "core/amount_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "core/decimal_to_extended.h"

namespace tarnovex {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits of a non-negative count of hundredths into the end of buffer;
// returns the first digit.
char* WriteDigitsBackwards(std::uint64_t value, char* end) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// Hundredths too large for 64 bits: scaled x 2^shift, written exactly. An
// amount is below 2^127, so its hundredths fit in 160 bits.
std::string LargeHundredthsDigits(std::uint64_t scaled, int shift) {
  std::array<std::uint32_t, 6> limbs{};  // least significant first
  const int limbShift = shift / 32;
  const int bitShift = shift % 32;
  const std::uint64_t low = scaled << bitShift;
  const std::uint64_t high = bitShift == 0 ? 0 : scaled >> (64 - bitShift);
  limbs[limbShift] = static_cast<std::uint32_t>(low);
  limbs[limbShift + 1] = static_cast<std::uint32_t>(low >> 32);
  limbs[limbShift + 2] = static_cast<std::uint32_t>(high);

  std::string reversed;
  std::size_t used = limbs.size();
  while (used > 0 && limbs[used - 1] == 0) {
    --used;
  }
  while (used > 0) {
    std::uint64_t remainder = 0;
    for (std::size_t i = used; i-- > 0;) {
      const std::uint64_t current = (remainder << 32) | limbs[i];
      limbs[i] = static_cast<std::uint32_t>(current / 1000000000U);
      remainder = current % 1000000000U;
    }
    while (used > 0 && limbs[used - 1] == 0) {
      --used;
    }
    for (int i = 0; i < 9; ++i) {
      reversed.push_back(static_cast<char>('0' + remainder % 10));
      remainder /= 10;
    }
  }
  while (reversed.size() > 1 && reversed.back() == '0') {
    reversed.pop_back();
  }
  return {reversed.rbegin(), reversed.rend()};
}

std::string TextFromHundredths(bool negative, std::string_view digits) {
  std::string text;
  text.reserve(digits.size() + 4);
  if (negative) {
    text.push_back('-');
  }
  if (digits.size() <= 2) {
    text.push_back('0');
  } else {
    text.append(digits.substr(0, digits.size() - 2));
  }
  const char tens = digits.size() >= 2 ? digits[digits.size() - 2] : '0';
  const char units = digits.back();
  if (units != '0') {
    text.push_back('.');
    text.push_back(tens);
    text.push_back(units);
  } else if (tens != '0') {
    text.push_back('.');
    text.push_back(tens);
  }
  return text;
}

constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;  // beyond any text's length
constexpr std::size_t kExactDigits = 19;                      // 10^19 < 2^64
constexpr std::int64_t kExactPowerOfTen = 27;                 // 5^27 < 2^64

}  // namespace

std::string FormatAmount(Amount value) {
  const ExtendedParts parts = value.ToExtended().Parts();
  if (parts.significand == 0) {
    return "0";
  }
  // An amount's significand has 40 bits; times 100 it still fits in 47, so
  // the hundredths are scaled x 2^shift exactly.
  const std::uint64_t scaled = (parts.significand >> 24) * 100;
  const int shift = parts.exponent + 24;
  if (shift > 16) {
    return TextFromHundredths(parts.negative, LargeHundredthsDigits(scaled, shift));
  }
  std::uint64_t hundredths = 0;
  if (shift >= 0) {
    hundredths = scaled << shift;
  } else if (-shift < 48) {
    // Adding half of the dropped unit rounds an exact half away from zero.
    hundredths = (scaled + (std::uint64_t{1} << (-shift - 1))) >> -shift;
  }
  char buffer[24];
  char* const end = buffer + sizeof buffer;
  const char* const first = WriteDigitsBackwards(hundredths, end);
  return TextFromHundredths(parts.negative, std::string_view(first, static_cast<std::size_t>(end - first)));
}

Amount ParseAmount(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t intBegin = i;
  while (i < n && IsDigit(text[i])) {
    ++i;
  }
  const std::size_t intCount = i - intBegin;
  std::size_t fracBegin = i;
  std::size_t fracCount = 0;
  if (i < n && text[i] == '.') {
    fracBegin = ++i;
    while (i < n && IsDigit(text[i])) {
      ++i;
    }
    fracCount = i - fracBegin;
  }
  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) {
      exponentNegative = text[j] == '-';
      ++j;
    }
    // Without a digit the exponent is incomplete and not part of the number.
    while (j < n && IsDigit(text[j])) {
      if (exponent < kExponentCap) {
        exponent = exponent * 10 + (text[j] - '0');
      }
      ++j;
    }
    if (exponentNegative) {
      exponent = -exponent;
    }
  }

  // The digits before and after the mark form one integer D; the value is
  // D x 10^(exponent - fracCount).
  const std::size_t total = intCount + fracCount;
  auto digitAt = [&](std::size_t k) { return k < intCount ? text[intBegin + k] : text[fracBegin + (k - intCount)]; };
  std::size_t first = 0;
  while (first < total && digitAt(first) == '0') {
    ++first;
  }
  if (first == total) {
    return Amount();
  }
  const std::size_t significant = total - first;

  // Up to 19 digits D is exact in extended, and so is 10^k up to 10^27: one
  // multiplication or division rounds the exact value once.
  if (significant <= kExactDigits) {
    const std::int64_t power = exponent - static_cast<std::int64_t>(fracCount);
    if (power >= -kExactPowerOfTen && power <= kExactPowerOfTen) {
      std::uint64_t whole = 0;
      for (std::size_t k = first; k < total; ++k) {
        whole = whole * 10 + static_cast<std::uint64_t>(digitAt(k) - '0');
      }
      const Extended digits = Extended::FromParts(negative, whole, 0);
      const int exactPower = static_cast<int>(power < 0 ? -power : power);
      return RoundToAmount(power >= 0 ? digits * Extended::PowerOfTen(exactPower)
                                      : digits / Extended::PowerOfTen(exactPower));
    }
  }

  // Otherwise keep the leading digits and whether any dropped one is not
  // zero; each dropped digit raises the power of ten by one.
  const std::size_t kept = std::min(significant, kDecimalDigitsKept);
  const std::int64_t power =
      exponent - static_cast<std::int64_t>(fracCount) + static_cast<std::int64_t>(significant - kept);
  const std::int64_t keptCount = static_cast<std::int64_t>(kept);
  // The value lies in [10^(kept-1+power), 10^(kept+power)).
  if (keptCount - 1 + power >= 39) {  // 10^39 > 2^127
    RaiseArithmeticError(ArithmeticErrorKind::Overflow);
  }
  if (keptCount + power <= -39) {  // 10^-39 < 2^-128
    return Amount();
  }
  char buffer[kDecimalDigitsKept];
  for (std::size_t k = 0; k < kept; ++k) {
    buffer[k] = digitAt(first + k);
  }
  bool moreDigits = false;
  for (std::size_t k = first + kept; k < total && !moreDigits; ++k) {
    moreDigits = digitAt(k) != '0';
  }
  return RoundToAmount(
      RoundDecimalToExtended(negative, std::string_view(buffer, kept), moreDigits, static_cast<int>(power)));
}

Amount MinAmount(Amount a, Amount b) { return b < a ? b : a; }

Amount MaxAmount(Amount a, Amount b) { return b > a ? b : a; }

Amount ConvertAmount(std::string_view text, std::string_view second, ConversionKind kind) {
  switch (kind) {
    case ConversionKind::FrancsToEuros:
      return RoundToAmount(ParseAmount(text).ToExtended() * kFrancsToEurosFactor);
    case ConversionKind::EurosToFrancs:
      return RoundToAmount(ParseAmount(text).ToExtended() * kEurosToFrancsFactor);
    case ConversionKind::Percentage:
      return RoundToAmount(ParseAmount(text).ToExtended() * ParseAmount(second).ToExtended() * kPercentFactor);
  }
  throw std::invalid_argument("unknown conversion kind");
}

}  // namespace tarnovex
