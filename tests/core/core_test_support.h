#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include "core/amount.h"
#include "core/amount_text.h"
#include "core/arithmetic_error.h"

namespace tarnovex {

inline void PrintTo(const Extended& value, std::ostream* out) {
  const ExtendedEncoding encoding = value.Encoding();
  char text[40];
  std::snprintf(text,
                sizeof text,
                "%04X:%016llX",
                encoding.signAndExponent,
                static_cast<unsigned long long>(encoding.significand));
  *out << text;
}

inline void PrintTo(const Amount& value, std::ostream* out) {
  *out << FormatAmount(value) << " (";
  PrintTo(value.ToExtended(), out);
  *out << ")";
}

namespace test {

// Test values are written as long double literals, which only carry them
// unchanged where long double has at least the extended significand (x87,
// and the 113-bit format of arm64 and most other 64-bit targets).
static_assert(std::numeric_limits<long double>::digits >= 64, "long double literals must hold 64 bits");

// The extended value of a literal with at most 64 significant bits, inside
// the extended range (hexadecimal where the decimal is not exact); any other
// literal fails the test.
inline Extended ExactExtended(long double value) {
  if (value == 0.0L) {
    return std::signbit(value) ? -Extended() : Extended();
  }
  int exponent = 0;
  const long double scaled = std::ldexp(std::frexp(std::fabs(value), &exponent), 64);
  if (std::trunc(scaled) != scaled) {
    ADD_FAILURE() << "the literal " << static_cast<double>(value) << " has more than 64 significant bits";
  }
  const Extended exact = Extended::FromParts(std::signbit(value), static_cast<std::uint64_t>(scaled), exponent - 64);
  const ExtendedParts parts = exact.Parts();
  if (std::ldexp(static_cast<long double>(parts.significand), parts.exponent) != std::fabs(value)) {
    ADD_FAILURE() << "the literal " << static_cast<double>(value) << " is outside the extended range";
  }
  return exact;
}

// An amount written as an exact literal (hexadecimal where the decimal is not
// exact); a literal that is not exactly an amount fails the test.
inline Amount ExactAmount(long double value) {
  const Extended exact = ExactExtended(value);
  const Amount amount = RoundToAmount(exact);
  EXPECT_EQ(amount.ToExtended(), exact) << "the literal is not an amount";
  return amount;
}

inline const char* MessageOf(ArithmeticErrorKind kind) {
  switch (kind) {
    case ArithmeticErrorKind::Overflow:
      return "Floating point overflow";
    case ArithmeticErrorKind::InvalidOperation:
      return "Invalid floating point operation";
    case ArithmeticErrorKind::DivisionByZero:
      return "Floating point division by zero";
  }
  return "";
}

// Runs action and checks that it raises exactly this arithmetic error.
template <typename Action>
void ExpectArithmeticError(Action&& action, ArithmeticErrorKind kind) {
  try {
    action();
    ADD_FAILURE() << "no error raised, expected \"" << MessageOf(kind) << "\"";
  } catch (const ArithmeticError& error) {
    EXPECT_EQ(error.kind(), kind);
    EXPECT_STREQ(error.what(), MessageOf(kind));
  }
}

template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

}  // namespace test
}  // namespace tarnovex
