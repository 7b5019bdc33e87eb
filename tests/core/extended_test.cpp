#include "core/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core_test_support.h"

namespace tarnovex {
namespace {

struct EncodingRow {
    const char* name;
    Extended value;
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

class ExtendedEncodingTest : public testing::TestWithParam<EncodingRow> {};

TEST_P(ExtendedEncodingTest, MatchesTheEightyBitImage)
{
    const EncodingRow& row = GetParam();
    const ExtendedEncoding encoding = row.value.Encoding();
    EXPECT_EQ(encoding.signAndExponent, row.signAndExponent);
    EXPECT_EQ(encoding.significand, row.significand);
}

INSTANTIATE_TEST_SUITE_P(
    RateConstants, ExtendedEncodingTest,
    testing::Values(EncodingRow{"FrancsToEuros", kFrancsToEurosFactor, 0x3FFC, 0x9C1B985D5E39ED17ULL},
                    EncodingRow{"EurosToFrancs", kEurosToFrancsFactor, 0x4001, 0xD1E7FF583A53B8E5ULL},
                    EncodingRow{"Percent", kPercentFactor, 0x3FF8, 0xA3D70A3D70A3D70AULL},
                    EncodingRow{"One", Extended::FromInteger(1), 0x3FFF, 0x8000000000000000ULL},
                    EncodingRow{"MinusTwo", Extended::FromInteger(-2), 0xC000, 0x8000000000000000ULL}),
    test::RowName<EncodingRow>);

struct ErrorRow {
    const char* name;
    std::function<Extended()> operation;
    ArithmeticErrorKind kind;
};

class ExtendedErrorTest : public testing::TestWithParam<ErrorRow> {};

TEST_P(ExtendedErrorTest, RaisesTheArithmeticError)
{
    test::ExpectArithmeticError(GetParam().operation, GetParam().kind);
}

const Extended kHuge = Extended::FromParts(false, 1, 16000);

INSTANTIATE_TEST_SUITE_P(
    CheckedOperations, ExtendedErrorTest,
    testing::Values(
        ErrorRow{"DivideByZero", [] { return Extended::FromInteger(7) / Extended(); },
                 ArithmeticErrorKind::DivisionByZero},
        ErrorRow{"DivideNegativeByZero", [] { return Extended::FromInteger(-7) / Extended(); },
                 ArithmeticErrorKind::DivisionByZero},
        ErrorRow{"ZeroByZero", [] { return Extended() / Extended(); }, ArithmeticErrorKind::InvalidOperation},
        ErrorRow{"MultiplyOverflow", [] { return kHuge * kHuge; }, ArithmeticErrorKind::Overflow},
        ErrorRow{"NegativeMultiplyOverflow", [] { return -kHuge * kHuge; }, ArithmeticErrorKind::Overflow},
        ErrorRow{"DivideOverflow", [] { return kHuge / Extended::FromParts(false, 1, -16000); },
                 ArithmeticErrorKind::Overflow},
        ErrorRow{"TruncateTwoToThe31",
                 [] { return Extended::FromInteger(Extended::FromParts(false, 1, 31).TruncateToInt32()); },
                 ArithmeticErrorKind::InvalidOperation},
        ErrorRow{"TruncateBelowMinusTwoToThe31",
                 [] { return Extended::FromInteger(Extended::FromInteger(-2147483649LL).TruncateToInt32()); },
                 ArithmeticErrorKind::InvalidOperation}),
    test::RowName<ErrorRow>);

TEST(ExtendedTest, TinyResultsPassSilently)
{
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

TEST_P(TruncateToInt32Test, TruncatesTowardZero)
{
    EXPECT_EQ(GetParam().value.TruncateToInt32(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    InRange, TruncateToInt32Test,
    testing::Values(TruncateRow{"JustBelowThree", Extended(2.9999999L), 2},
                    TruncateRow{"NegativeFraction", Extended(-0.9L), 0},
                    TruncateRow{"NegativeTowardZero", Extended(-7.5L), -7},
                    TruncateRow{"LargestFraction", Extended(2147483647.75L), 2147483647},
                    TruncateRow{"SmallestWithFraction", Extended(-2147483648.5L), -2147483647 - 1}),
    test::RowName<TruncateRow>);

TEST(ExtendedTest, PowersOfTenAreExact)
{
    Extended expected = Extended::FromInteger(1);
    for (int k = 0; k <= 27; ++k) {
        EXPECT_EQ(Extended::PowerOfTen(k), expected) << "10^" << k;
        expected = expected * Extended::FromInteger(10);
    }
}

TEST(ExtendedTest, PartsDescribeTheValue)
{
    const ExtendedParts parts = Extended(-0x1.8p-3L).Parts();
    EXPECT_TRUE(parts.negative);
    EXPECT_EQ(parts.significand, 0xC000000000000000ULL);
    EXPECT_EQ(parts.exponent, -3 - 63);
    EXPECT_EQ(Extended::FromParts(parts.negative, parts.significand, parts.exponent), Extended(-0x1.8p-3L));
}

}  // namespace
}  // namespace tarnovex
