#include "core/decimal_to_extended.h"

#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace tarnovex {
namespace {

struct DecimalRow {
    const char* name;
    bool negative;
    std::string digits;
    bool moreDigits;
    int power;
    long double expected;  // the compiler rounds every literal to the nearest extended value
};

class RoundDecimalToExtendedTest : public testing::TestWithParam<DecimalRow> {};

TEST_P(RoundDecimalToExtendedTest, GivesTheNearestExtendedValue)
{
    const DecimalRow& row = GetParam();
    EXPECT_EQ(RoundDecimalToExtended(row.negative, row.digits, row.moreDigits, row.power), Extended(row.expected));
}

// 1 + 2^-64 and 1 + 3 x 2^-64: exactly halfway between two extended values.
const std::string kTieAboveOne = "10000000000000000000542101086242752217003726400434970855712890625";
const std::string kTieAboveOneOdd = "10000000000000000001626303258728256651011179201304912567138671875";

INSTANTIATE_TEST_SUITE_P(
    Values, RoundDecimalToExtendedTest,
    testing::Values(
        DecimalRow{"OneTenth", false, "1", false, -1, 0.1L},
        DecimalRow{"NegativeOneTenth", true, "1", false, -1, -0.1L},
        DecimalRow{"ManyDigitsOfPi", false, "314159265358979323846264338327950288", false, -35,
                   3.14159265358979323846264338327950288L},
        DecimalRow{"TenToTheThirtyEight", false, "1", false, 38, 1e38L},
        DecimalRow{"LargeWithDigits", false, "170141183460469231731687303715884105727", false, 0,
                   170141183460469231731687303715884105727.0L},
        DecimalRow{"NearTheBottom", false, "2938735877055718769921841343055614194547", false, -78,
                   2.938735877055718769921841343055614194547e-39L},
        DecimalRow{"TenToTheMinusForty", false, "1", false, -40, 1e-40L},
        DecimalRow{"TieGoesToEvenBelow", false, kTieAboveOne, false, -64, 1.0L},
        DecimalRow{"DroppedDigitsBreakTheTieUpward", false, kTieAboveOne, true, -64, 0x1.0000000000000002p0L},
        DecimalRow{"NegativeDroppedDigitsBreakTheTieAway", true, kTieAboveOne, true, -64, -0x1.0000000000000002p0L},
        DecimalRow{"TieGoesToEvenAbove", false, kTieAboveOneOdd, false, -64, 0x1.0000000000000004p0L},
        DecimalRow{"DroppedDigitsBelowHalfStayDown", false, "1", true, 0, 1.0L},
        DecimalRow{"CarryIntoNextPowerOfTwo", false, "19999999999999999999999999999", false, -28, 2.0L}),
    test::RowName<DecimalRow>);

}  // namespace
}  // namespace tarnovex
