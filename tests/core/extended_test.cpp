/*
 * Checks the software Extended type against fixed 80-bit images and expected outcomes.
 * Parameterized suites cover the encodings of the rate factors, single round-to-nearest-even
 * rounding in sums, products, quotients and denormals, and the factors being the values nearest
 * their exact ratio and decimal. Other suites check which operations raise which
 * ArithmeticErrorKind and truncation toward zero into int32. Plain tests cover signed zeros,
 * silent underflow, exact powers of ten and the round trip through Parts. On x86 the factors and
 * powers of ten are also compared with the bits of the same literals as x87 long double.
 */
#include "core/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "core/decimal_to_extended.h"
#include "core_test_support.h"

namespace tarnovex {
namespace {

// The value next to its expected sign-and-exponent half and its significand; name labels the row
// through test::RowName.
struct EncodingRow {
  const char* name;
  Extended value;
  std::uint16_t signAndExponent;
  std::uint64_t significand;
};

class ExtendedEncodingTest : public testing::TestWithParam<EncodingRow> {};

// One is biased 0x3FFF with only the leading bit; -2 adds the sign bit and one to the exponent,
// giving 0xC000.
TEST_P(ExtendedEncodingTest, MatchesTheEightyBitImage) {
  const EncodingRow& row = GetParam();
  const ExtendedEncoding encoding = row.value.Encoding();
  EXPECT_EQ(encoding.signAndExponent, row.signAndExponent);
  EXPECT_EQ(encoding.significand, row.significand);
}

INSTANTIATE_TEST_SUITE_P(
    RateConstants,
    ExtendedEncodingTest,
    testing::Values(EncodingRow{"FrancsToEuros", kFrancsToEurosFactor, 0x3FFC, 0x9C1B985D5E39ED17ULL},
                    EncodingRow{"EurosToFrancs", kEurosToFrancsFactor, 0x4001, 0xD1E7FF583A53B8E5ULL},
                    EncodingRow{"Percent", kPercentFactor, 0x3FF8, 0xA3D70A3D70A3D70AULL},
                    EncodingRow{"One", Extended::FromInteger(1), 0x3FFF, 0x8000000000000000ULL},
                    EncodingRow{"MinusTwo", Extended::FromInteger(-2), 0xC000, 0x8000000000000000ULL}),
    test::RowName<EncodingRow>);

// significand x 2^exponent, exactly.
Extended Exact(std::uint64_t significand, int exponent) { return Extended::FromParts(false, significand, exponent); }

// Biased 0 has the scale of biased 1, so the smallest denormal is 2^-16445 and the largest is just
// under the smallest normal 2^-16382. kLargest is the all-ones significand at the largest finite
// exponent.
const Extended kOne = Extended::FromInteger(1);
const Extended kSmallestDenormal = Extended::FromEncoding(0x0000, 1);
const Extended kLargestDenormal = Extended::FromEncoding(0x0000, 0x7FFFFFFFFFFFFFFFULL);
const Extended kSmallestNormal = Extended::FromEncoding(0x0001, 0x8000000000000000ULL);
const Extended kLargest = Extended::FromEncoding(0x7FFE, 0xFFFFFFFFFFFFFFFFULL);

// The operation is kept as a function so that it runs inside its own test case.
struct RoundingRow {
  const char* name;
  std::function<Extended()> operation;
  std::uint16_t signAndExponent;
  std::uint64_t significand;
};

class ExtendedRoundingTest : public testing::TestWithParam<RoundingRow> {};

// 1 + 2^-64 is exactly half a unit above 1 and stays on the even 1. On an odd last bit the same
// tie goes up. A last bit below the half breaks the tie upward, and 1/3 rounds its repeating
// ...AAA up to ...AAB.
TEST_P(ExtendedRoundingTest, RoundsOnceToNearestEven) {
  const ExtendedEncoding encoding = GetParam().operation().Encoding();
  EXPECT_EQ(encoding.signAndExponent, GetParam().signAndExponent);
  EXPECT_EQ(encoding.significand, GetParam().significand);
}

// One unit in the last place of 1 is 2^-63; below 1 it is 2^-64.
INSTANTIATE_TEST_SUITE_P(
    Operations,
    ExtendedRoundingTest,
    testing::Values(
        RoundingRow{"TieAboveOneGoesDownToEven", [] { return kOne + Exact(1, -64); }, 0x3FFF, 0x8000000000000000ULL},
        RoundingRow{"TieAboveOddGoesUpToEven",
                    [] { return Exact(0x8000000000000001ULL, -63) + Exact(1, -64); },
                    0x3FFF,
                    0x8000000000000002ULL},
        RoundingRow{"BitsShiftedOutBreakTheTie",
                    [] { return kOne + Exact(0x8000000000000001ULL, -127); },
                    0x3FFF,
                    0x8000000000000001ULL},
        RoundingRow{"TieBelowOneGoesUpToOne", [] { return kOne - Exact(1, -65); }, 0x3FFF, 0x8000000000000000ULL},
        RoundingRow{"JustBelowTheTieBelowOne",
                    [] { return kOne - Exact(0x8000000000000001ULL, -128); },
                    0x3FFE,
                    0xFFFFFFFFFFFFFFFFULL},
        RoundingRow{
            "FarSmallerOperandLeavesOne", [] { return kOne - kSmallestDenormal; }, 0x3FFF, 0x8000000000000000ULL},
        RoundingRow{"OneThird", [] { return kOne / Extended::FromInteger(3); }, 0x3FFD, 0xAAAAAAAAAAAAAAABULL},
        RoundingRow{"TwoThirds",
                    [] { return Extended::FromInteger(-2) / Extended::FromInteger(3); },
                    0xBFFE,
                    0xAAAAAAAAAAAAAAABULL},
        RoundingRow{"ProductTieGoesDownToEven",
                    [] { return Exact(0x8000000080000000ULL, -63) * Exact(0x8000000080000000ULL, -63); },
                    0x3FFF,
                    0x8000000100000000ULL},
        RoundingRow{"ProductTieGoesUpToEven",
                    [] { return Exact(0x8000000180000000ULL, -63) * Exact(0x8000000080000000ULL, -63); },
                    0x3FFF,
                    0x8000000200000002ULL},
        RoundingRow{"LargestDenormalPlusSmallestIsNormal",
                    [] { return kLargestDenormal + kSmallestDenormal; },
                    0x0001,
                    0x8000000000000000ULL},
        RoundingRow{"SmallestNormalMinusSmallestDenormal",
                    [] { return kSmallestNormal - kSmallestDenormal; },
                    0x0000,
                    0x7FFFFFFFFFFFFFFFULL},
        RoundingRow{"DenormalTieGoesToEven", [] { return Extended::FromParts(false, 3, -16446); }, 0x0000, 2},
        RoundingRow{"HalfTheSmallestDenormalIsZero", [] { return kSmallestDenormal * Exact(1, -1); }, 0x0000, 0},
        RoundingRow{
            "NegativeUnderflowKeepsItsSign", [] { return -kSmallestDenormal / Extended::FromInteger(3); }, 0x8000, 0},
        RoundingRow{"DenormalQuotientRoundsUp",
                    [] { return kSmallestNormal / Extended::FromInteger(3); },
                    0x0000,
                    0x2AAAAAAAAAAAAAABULL},
        RoundingRow{"QuarterUnitBelowOverflowStays",
                    [] { return kLargest + Exact(1, 16383 - 65); },
                    0x7FFE,
                    0xFFFFFFFFFFFFFFFFULL}),
    test::RowName<RoundingRow>);

struct ConstantRow {
  const char* name;
  Extended constant;
  std::int64_t numerator;
  std::int64_t denominator;
  // "655957" with power -5 is 6.55957.
  const char* digits;  // the decimal the factor stands for, times 10^power
  int power;
};

class ExtendedConstantTest : public testing::TestWithParam<ConstantRow> {};

// The factors are written as images; they must still be the values nearest
// to the exact ratio and to the decimal they stand for.
TEST_P(ExtendedConstantTest, IsTheNearestValue) {
  const ConstantRow& row = GetParam();
  EXPECT_EQ(row.constant, Extended::FromInteger(row.numerator) / Extended::FromInteger(row.denominator));
  EXPECT_EQ(row.constant, RoundDecimalToExtended(false, row.digits, false, row.power));
}

INSTANTIATE_TEST_SUITE_P(
    Factors,
    ExtendedConstantTest,
    testing::Values(
        ConstantRow{
            "FrancsToEuros", kFrancsToEurosFactor, 100000, 655957, "152449017237410379033991557373425392213", -39},
        ConstantRow{"EurosToFrancs", kEurosToFrancsFactor, 655957, 100000, "655957", -5},
        ConstantRow{"Percent", kPercentFactor, 1, 100, "1", -2}),
    test::RowName<ConstantRow>);

#if defined(__x86_64__) || defined(__i386__)
// Where the x87 unit exists, the factors and the powers of ten have the bits
// the compiler gives the same literals in its extended long double.
ExtendedEncoding HardwareImage(long double value) {
  // Reads the x87 memory layout back: eight significand bytes, then exponent and sign little
  // endian in bytes 8 and 9.
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  ExtendedEncoding encoding;
  std::memcpy(&encoding.significand, bytes, 8);
  encoding.signAndExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  return encoding;
}

// Compares the two halves separately, with the constant's name on each failure.
void ExpectHardwareImage(Extended value, long double literal, const char* name) {
  const ExtendedEncoding expected = HardwareImage(literal);
  EXPECT_EQ(value.Encoding().signAndExponent, expected.signAndExponent) << name;
  EXPECT_EQ(value.Encoding().significand, expected.significand) << name;
}

// Relies on the compiler rounding each long double literal to its nearest 64-bit-significand
// value, as the software constants must be.
TEST(ExtendedTest, ConstantsHaveTheHardwareBits) {
  ExpectHardwareImage(kFrancsToEurosFactor, 0.152449017237410379033991557373425392213L, "francs to euros");
  ExpectHardwareImage(kEurosToFrancsFactor, 6.55957L, "euros to francs");
  ExpectHardwareImage(kPercentFactor, 0.01L, "percent");
  const long double powers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  // powers[k] is 10^k, from 10^0 to 10^27.
  for (int k = 0; k <= 27; ++k) {
    ExpectHardwareImage(Extended::PowerOfTen(k), powers[k], "a power of ten");
  }
}
#endif

TEST(ExtendedTest, SignedZeros) {
  const Extended zero;
  const Extended negativeZero = -zero;
  // Negation flips only the sign bit; zero stays zero.
  EXPECT_EQ(negativeZero.Encoding().signAndExponent, 0x8000);
  EXPECT_EQ(negativeZero, zero);
  EXPECT_FALSE(negativeZero < zero || zero < negativeZero);
  // A negative zero is not negative for IsNegative, though its sign bit is set.
  EXPECT_FALSE(negativeZero.IsNegative());
  EXPECT_TRUE(negativeZero.IsZero());
  EXPECT_EQ(negativeZero.Abs().Encoding().signAndExponent, 0);
  // Round to nearest: an exact cancellation is a positive zero, the sum of
  // two negative zeros a negative one, and a product takes both signs.
  const Extended three = Extended::FromInteger(3);
  EXPECT_EQ((three - three).Encoding().signAndExponent, 0);
  EXPECT_EQ((-three + three).Encoding().signAndExponent, 0);
  EXPECT_EQ((negativeZero + negativeZero).Encoding().signAndExponent, 0x8000);
  EXPECT_EQ((negativeZero - zero).Encoding().signAndExponent, 0x8000);
  EXPECT_EQ((zero + negativeZero).Encoding().signAndExponent, 0);
  EXPECT_EQ((-three * zero).Encoding().signAndExponent, 0x8000);
  EXPECT_EQ((zero / -three).Encoding().signAndExponent, 0x8000);
  // A zero significand keeps the requested sign, whatever the exponent.
  EXPECT_EQ(Extended::FromParts(true, 0, 5).Encoding().signAndExponent, 0x8000);
}

struct ErrorRow {
  const char* name;
  std::function<Extended()> operation;
  ArithmeticErrorKind kind;
};

class ExtendedErrorTest : public testing::TestWithParam<ErrorRow> {};

// The operation and the expected kind go to the shared helper. kLargest has a unit of 2^16320, so
// adding 2^16319 is a tie that rounds the odd all-ones significand up to 2^16384 and overflows.
// The quarter unit in the rounding suite stays put. A non-zero exponent with the leading bit
// clear, or exponent 0x7FFF, is rejected as an invalid image.
TEST_P(ExtendedErrorTest, RaisesTheArithmeticError) {
  test::ExpectArithmeticError(GetParam().operation, GetParam().kind);
}

// 2^16000: its square, 2^32000, is far beyond the largest value of about 2^16384.
const Extended kHuge = Extended::FromParts(false, 1, 16000);

INSTANTIATE_TEST_SUITE_P(
    CheckedOperations,
    ExtendedErrorTest,
    testing::Values(
        ErrorRow{
            "DivideByZero", [] { return Extended::FromInteger(7) / Extended(); }, ArithmeticErrorKind::DivisionByZero},
        ErrorRow{"DivideNegativeByZero",
                 [] { return Extended::FromInteger(-7) / Extended(); },
                 ArithmeticErrorKind::DivisionByZero},
        ErrorRow{"ZeroByZero", [] { return Extended() / Extended(); }, ArithmeticErrorKind::InvalidOperation},
        ErrorRow{"MultiplyOverflow", [] { return kHuge * kHuge; }, ArithmeticErrorKind::Overflow},
        ErrorRow{"NegativeMultiplyOverflow", [] { return -kHuge * kHuge; }, ArithmeticErrorKind::Overflow},
        ErrorRow{"DivideOverflow",
                 [] { return kHuge / Extended::FromParts(false, 1, -16000); },
                 ArithmeticErrorKind::Overflow},
        ErrorRow{"HalfUnitAboveTheLargestOverflows",
                 [] { return kLargest + Exact(1, 16383 - 64); },
                 ArithmeticErrorKind::Overflow},
        ErrorRow{
            "PartsBeyondTheRange", [] { return Extended::FromParts(false, 1, 16384); }, ArithmeticErrorKind::Overflow},
        ErrorRow{"NonCanonicalImage",
                 [] { return Extended::FromEncoding(0x3FFF, 1); },
                 ArithmeticErrorKind::InvalidOperation},
        ErrorRow{"InfinityImage",
                 [] { return Extended::FromEncoding(0x7FFF, 0x8000000000000000ULL); },
                 ArithmeticErrorKind::InvalidOperation},
        ErrorRow{"TruncateTwoToThe31",
                 [] { return Extended::FromInteger(Extended::FromParts(false, 1, 31).TruncateToInt32()); },
                 ArithmeticErrorKind::InvalidOperation},
        ErrorRow{"TruncateBelowMinusTwoToThe31",
                 [] { return Extended::FromInteger(Extended::FromInteger(-2147483649LL).TruncateToInt32()); },
                 ArithmeticErrorKind::InvalidOperation}),
    test::RowName<ErrorRow>);

// 2^-32000 is far below the smallest denormal, yet the product and the quotient give zero instead
// of an error, unlike overflow.
TEST(ExtendedTest, TinyResultsPassSilently) {
  const Extended tiny = Extended::FromParts(false, 1, -16000);
  EXPECT_TRUE((tiny * tiny).IsZero());
  EXPECT_TRUE((tiny / kHuge).IsZero());
}

struct TruncateRow {
  const char* name;
  Extended value;
  std::int32_t expected;
};

class TruncateToInt32Test : public testing::TestWithParam<TruncateRow> {};

// 3 - 2^-62 gives 2 and -7.5 gives -7. -2147483648.5 truncates toward zero onto -2^31, which is
// still in range.
TEST_P(TruncateToInt32Test, TruncatesTowardZero) { EXPECT_EQ(GetParam().value.TruncateToInt32(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    InRange,
    TruncateToInt32Test,
    testing::Values(TruncateRow{"JustBelowThree", test::ExactExtended(0xb.fffffffffffffffp-2L /* 3 - 2^-62 */), 2},
                    TruncateRow{"NegativeFraction", test::ExactExtended(-0.875L), 0},
                    TruncateRow{"NegativeTowardZero", test::ExactExtended(-7.5L), -7},
                    TruncateRow{"LargestFraction", test::ExactExtended(2147483647.75L), 2147483647},
                    TruncateRow{"SmallestWithFraction", test::ExactExtended(-2147483648.5L), -2147483647 - 1}),
    test::RowName<TruncateRow>);

// 10^k is 5^k x 2^k, and 5^27 is below 2^63. So every product up to 10^27 fits the significand and
// no step rounds.
TEST(ExtendedTest, PowersOfTenAreExact) {
  Extended expected = Extended::FromInteger(1);
  for (int k = 0; k <= 27; ++k) {
    EXPECT_EQ(Extended::PowerOfTen(k), expected) << "10^" << k;
    expected = expected * Extended::FromInteger(10);
  }
}

TEST(ExtendedTest, PartsDescribeTheValue) {
  // -0x1.8p-3 is -0.1875. The significand 0xC000000000000000 is 1.5 x 2^63, so the exponent is -3
  // - 63 to scale it back.
  const ExtendedParts parts = test::ExactExtended(-0x1.8p-3L).Parts();
  EXPECT_TRUE(parts.negative);
  EXPECT_EQ(parts.significand, 0xC000000000000000ULL);
  EXPECT_EQ(parts.exponent, -3 - 63);
  EXPECT_EQ(Extended::FromParts(parts.negative, parts.significand, parts.exponent), test::ExactExtended(-0x1.8p-3L));
}

}  // namespace
}  // namespace tarnovex
