/*
 * Tests RoundDecimalToExtended, which turns a sign, a string of decimal digits, a flag for nonzero
 * digits dropped after them, and a power of ten into the nearest extended value. The digits are
 * read as an integer times 10 to that power, so "1" with power -1 is 0.1. In these rows ties go to
 * the even significand. The dropped-digits flag only lifts the value just past the written digits,
 * so it changes the result only on an exact tie, and then away from zero.
 */
#include "core/decimal_to_extended.h"

#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace tarnovex {
namespace {

// expected goes through ExactExtended, which fails any literal needing more than 64 significant
// bits.
struct DecimalRow {
  const char* name;
  bool negative;
  std::string digits;
  bool moreDigits;
  int power;
  long double expected;  // exactly an extended value
};

class RoundDecimalToExtendedTest : public testing::TestWithParam<DecimalRow> {};

TEST_P(RoundDecimalToExtendedTest, GivesTheNearestExtendedValue) {
  const DecimalRow& row = GetParam();
  EXPECT_EQ(RoundDecimalToExtended(row.negative, row.digits, row.moreDigits, row.power),
            test::ExactExtended(row.expected));
}

// 1 + 2^-64 and 1 + 3 x 2^-64: exactly halfway between two extended values.
const std::string kTieAboveOne = "10000000000000000000542101086242752217003726400434970855712890625";
const std::string kTieAboveOneOdd = "10000000000000000001626303258728256651011179201304912567138671875";

// kTieAboveOne lies halfway between 1 and 1 + 2^-63, and rounds to the even value 1.
// kTieAboveOneOdd lies between 1 + 2^-63 and 1 + 2^-62, and rounds up to the even upper value.
// Rounding up from an all-ones significand carries into the next power of two, as 2^127 - 1 and
// the run of nines that reaches 2 show.
INSTANTIATE_TEST_SUITE_P(
    Values,
    RoundDecimalToExtendedTest,
    testing::Values(
        DecimalRow{"OneTenth", false, "1", false, -1, 0xc.ccccccccccccccdp-7L /* 0.1 */},
        DecimalRow{"NegativeOneTenth", true, "1", false, -1, -0xc.ccccccccccccccdp-7L},
        DecimalRow{
            "ManyDigitsOfPi", false, "314159265358979323846264338327950288", false, -35, 0xc.90fdaa22168c235p-2L},
        DecimalRow{"TenToTheThirtyEight", false, "1", false, 38, 0x9.6769950b50d88f4p+123L},
        DecimalRow{"LargeWithDigits", false, "170141183460469231731687303715884105727", false, 0, 0x1p127L},
        DecimalRow{"NearTheBottom", false, "2938735877055718769921841343055614194547", false, -78, 0x1p-128L},
        DecimalRow{"TenToTheMinusForty", false, "1", false, -40, 0x8.b61313bbabce2c6p-136L},
        DecimalRow{"TieGoesToEvenBelow", false, kTieAboveOne, false, -64, 1.0L},
        DecimalRow{"DroppedDigitsBreakTheTieUpward", false, kTieAboveOne, true, -64, 0x1.0000000000000002p0L},
        DecimalRow{"NegativeDroppedDigitsBreakTheTieAway", true, kTieAboveOne, true, -64, -0x1.0000000000000002p0L},
        DecimalRow{"TieGoesToEvenAbove", false, kTieAboveOneOdd, false, -64, 0x1.0000000000000004p0L},
        DecimalRow{"DroppedDigitsBelowHalfStayDown", false, "1", true, 0, 1.0L},
        DecimalRow{"CarryIntoNextPowerOfTwo", false, "19999999999999999999999999999", false, -28, 2.0L}),
    test::RowName<DecimalRow>);

}  // namespace
}  // namespace tarnovex
