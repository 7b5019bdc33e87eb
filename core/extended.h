#pragma once

// Every use of the 80-bit extended type lives in this header, so that the
// arithmetic can be swapped without touching the calculations.

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/arithmetic_error.h"

namespace tarnovex {

// The last digit of every figure depends on 64-bit-significand arithmetic;
// refuse to build where long double is anything else.
static_assert(std::numeric_limits<long double>::radix == 2, "long double must be binary");
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format with a 64-bit significand");
static_assert(std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381,
              "long double must have the 15-bit exponent of the x87 extended format");
static_assert(sizeof(long double) >= 10 && std::endian::native == std::endian::little,
              "the extended encoding is read as little-endian bytes");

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
class Extended {
public:
    constexpr Extended() = default;
    constexpr explicit Extended(long double value) : value_(value) {}

    static Extended FromInteger(std::int64_t value) { return Extended(static_cast<long double>(value)); }

    // Exact as long as the value lies inside the extended range.
    static Extended FromParts(bool negative, std::uint64_t significand, int exponent)
    {
        const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
        return Checked(negative ? -magnitude : magnitude);
    }

    // 10^k for 0 <= k <= 27, all exact: 5^27 < 2^64.
    static Extended PowerOfTen(int k);

    ExtendedEncoding Encoding() const
    {
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &value_, sizeof bytes);
        ExtendedEncoding encoding;
        std::memcpy(&encoding.significand, bytes, 8);
        encoding.signAndExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
        return encoding;
    }

    ExtendedParts Parts() const
    {
        const ExtendedEncoding encoding = Encoding();
        ExtendedParts parts;
        parts.negative = (encoding.signAndExponent & 0x8000U) != 0;
        parts.significand = encoding.significand;
        const int biased = encoding.signAndExponent & 0x7FFF;
        // A zero biased exponent marks a denormal, scaled like the smallest normal.
        parts.exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
        return parts;
    }

    bool IsZero() const { return value_ == 0.0L; }
    bool IsNegative() const { return value_ < 0.0L; }
    Extended Abs() const { return Extended(std::fabs(value_)); }
    Extended operator-() const { return Extended(-value_); }

    // Truncates toward zero; a result outside the signed 32-bit range is an
    // invalid operation, as the x87 integer store reports it.
    std::int32_t TruncateToInt32() const
    {
        const long double whole = std::trunc(value_);
        if (!(whole >= -2147483648.0L && whole < 2147483648.0L)) {
            RaiseArithmeticError(ArithmeticErrorKind::InvalidOperation);
        }
        return static_cast<std::int32_t>(whole);
    }

    friend Extended operator+(Extended a, Extended b) { return Checked(a.value_ + b.value_); }
    friend Extended operator-(Extended a, Extended b) { return Checked(a.value_ - b.value_); }
    friend Extended operator*(Extended a, Extended b) { return Checked(a.value_ * b.value_); }
    friend Extended operator/(Extended a, Extended b)
    {
        if (b.value_ == 0.0L) {
            RaiseArithmeticError(a.value_ == 0.0L ? ArithmeticErrorKind::InvalidOperation
                                                  : ArithmeticErrorKind::DivisionByZero);
        }
        return Checked(a.value_ / b.value_);
    }

    friend bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }
    friend std::partial_ordering operator<=>(Extended a, Extended b) { return a.value_ <=> b.value_; }

private:
    static Extended Checked(long double value)
    {
        if (!std::isfinite(value)) [[unlikely]] {
            RaiseArithmeticError(std::isnan(value) ? ArithmeticErrorKind::InvalidOperation
                                                   : ArithmeticErrorKind::Overflow);
        }
        return Extended(value);
    }

    long double value_ = 0.0L;
};

inline Extended Extended::PowerOfTen(int k)
{
    // Each literal is rounded to the nearest extended value by the compiler.
    static constexpr long double kPowers[] = {
        1e0L,
        1e1L,
        1e2L,
        1e3L,
        1e4L,
        1e5L,
        1e6L,
        1e7L,
        1e8L,
        1e9L,
        1e10L,
        1e11L,
        1e12L,
        1e13L,
        1e14L,
        1e15L,
        1e16L,
        1e17L,
        1e18L,
        1e19L,
        1e20L,
        1e21L,
        1e22L,
        1e23L,
        1e24L,
        1e25L,
        1e26L,
        1e27L
    };
    return Extended(kPowers[k]);
}

// The conversion factors, each the extended value nearest to the decimal named.
inline constexpr Extended kFrancsToEurosFactor{0.152449017237410379033991557373425392213L};  // 1/6.55957
inline constexpr Extended kEurosToFrancsFactor{6.55957L};
inline constexpr Extended kPercentFactor{0.01L};

}  // namespace tarnovex
