/*
 * Tests RoundToAmount, which narrows an Extended to an Amount by keeping 40 significand bits and
 * rounding halves away from zero. A table of named rows covers exact values, half cases, carries,
 * the smallest and largest exponents, underflow to positive zero and overflow errors. A last test
 * checks that a default Amount is zero and that amounts compare and take absolute values by value.
 */
#include "core/amount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "core_test_support.h"

namespace tarnovex {
namespace {

// significand x 2^(scale - 63): the top bit of the significand sits at 2^scale.
Extended At(bool negative, std::uint64_t significand, int scale) {
  // FromParts takes the exponent of the significand's lowest bit, so 63 is subtracted: At(false,
  // 1ULL << 63, 0) is exactly 1.
  return Extended::FromParts(negative, significand, scale - 63);
}

// One table row; its name becomes the test's name through test::RowName.
struct RoundingRow {
  const char* name;
  Extended input;
  std::optional<Extended> expected;  // none: the overflow error
};

class RoundToAmountTest : public testing::TestWithParam<RoundingRow> {};

// Of the 64 significand bits the low 24 are dropped, bit 23 (0x800000) being the half:
// 0x8000000000800000 at scale 0 rounds up to 0x8000000001000000, which is 1 + 2^-39.
TEST_P(RoundToAmountTest, KeepsFortyBitsHalfAwayFromZero) {
  const RoundingRow& row = GetParam();
  if (!row.expected) {
    // An overflowing row has no result to compare; the call must throw the overflow kind of
    // arithmetic error.
    test::ExpectArithmeticError([&] { RoundToAmount(row.input); }, ArithmeticErrorKind::Overflow);
    return;
  }
  const Amount amount = RoundToAmount(row.input);
  EXPECT_EQ(amount.ToExtended(), *row.expected);
  // Never a negative zero: its image has the sign bit clear.
  if (amount.IsZero()) {
    EXPECT_EQ(amount.ToExtended().Encoding().signAndExponent, 0);
  }
}

// The rows bracket the range, a top bit from 2^-128 up to 2^126 with 40 ones. A carry out of 40
// ones raises the exponent, so the half below 2^127 overflows, and anything rounding below 2^-128
// becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Model,
    RoundToAmountTest,
    testing::Values(
        RoundingRow{"AlreadyAnAmount", At(false, 0xA5A5A5A5A5000000ULL, 3), At(false, 0xA5A5A5A5A5000000ULL, 3)},
        RoundingRow{"JustBelowHalfDropped", At(false, 0x80000000007FFFFFULL, 0), At(false, 1ULL << 63, 0)},
        RoundingRow{
            "ExactHalfGoesUpFromEven", At(false, 0x8000000000800000ULL, 0), At(false, 0x8000000001000000ULL, 0)},
        RoundingRow{"ExactHalfGoesUpFromOdd", At(false, 0x8000000001800000ULL, 0), At(false, 0x8000000002000000ULL, 0)},
        RoundingRow{
            "NegativeHalfGoesAwayFromZero", At(true, 0x8000000000800000ULL, 0), At(true, 0x8000000001000000ULL, 0)},
        RoundingRow{"NegativeBelowHalfTowardZero", At(true, 0x80000000007FFFFFULL, 5), At(true, 1ULL << 63, 5)},
        RoundingRow{"CarryRaisesExponent", At(false, 0xFFFFFFFFFF800000ULL, 0), At(false, 1ULL << 63, 1)},
        RoundingRow{"SmallestAmount", At(false, 1ULL << 63, -128), At(false, 1ULL << 63, -128)},
        RoundingRow{"RoundsUpToSmallestAmount", At(false, 0xFFFFFFFFFF800000ULL, -129), At(false, 1ULL << 63, -128)},
        RoundingRow{"JustTooSmallBecomesZero", At(false, 0xFFFFFFFFFF7FFFFFULL, -129), Extended()},
        RoundingRow{"NegativeTooSmallBecomesPositiveZero", At(true, 0xFFFFFFFFFF7FFFFFULL, -129), Extended()},
        RoundingRow{"DenormalBecomesZero", Extended::FromParts(true, 1, -16440), Extended()},
        RoundingRow{"NegativeZeroBecomesZero", test::ExactExtended(-0.0L), Extended()},
        RoundingRow{"LargestAmount", At(false, 0xFFFFFFFFFF000000ULL, 126), At(false, 0xFFFFFFFFFF000000ULL, 126)},
        RoundingRow{"JustBelowHalfUnderTwoToThe127",
                    At(false, 0xFFFFFFFFFF7FFFFFULL, 126),
                    At(false, 0xFFFFFFFFFF000000ULL, 126)},
        RoundingRow{
            "NegativeLargestAmount", At(true, 0xFFFFFFFFFF7FFFFFULL, 126), At(true, 0xFFFFFFFFFF000000ULL, 126)},
        RoundingRow{"HalfUnderTwoToThe127Overflows", At(false, 0xFFFFFFFFFF800000ULL, 126), std::nullopt},
        RoundingRow{"TwoToThe127Overflows", At(false, 1ULL << 63, 127), std::nullopt},
        RoundingRow{"NegativeTwoToThe127Overflows", At(true, 1ULL << 63, 127), std::nullopt},
        RoundingRow{"FarBeyondOverflows", At(false, 1ULL << 63, 5000), std::nullopt}),
    test::RowName<RoundingRow>);

TEST(AmountTest, DefaultIsZeroAndComparesByValue) {
  const Amount zero;
  // Small integers are exact, so rounding keeps 1 and -1 as they are.
  const Amount one = RoundToAmount(Extended::FromInteger(1));
  const Amount minusOne = RoundToAmount(Extended::FromInteger(-1));
  EXPECT_TRUE(zero.IsZero());
  EXPECT_FALSE(one.IsZero());
  EXPECT_LT(minusOne, zero);
  EXPECT_LT(zero, one);
  EXPECT_EQ(minusOne.Abs(), one);
  EXPECT_TRUE(minusOne.IsNegative());
}

}  // namespace
}  // namespace tarnovex
