/*
 * Tests the text side of amounts with parameterised tables: FormatAmount writes an amount as
 * decimal text, ParseAmount reads text into the nearest amount or raises overflow, the two run one
 * after the other, ConvertAmount applies a conversion kind to parsed text, and MinAmount and
 * MaxAmount pick between two amounts. Each row carries its own name, which test::RowName makes the
 * test's name. Expected amounts are long double literals that ExactAmount turns into amounts; it
 * fails the test when a literal is not exactly one. Hexadecimal literals appear where the decimal
 * is not exact, with the decimal beside them. Going by the tables, adjacent amounts near 1 are
 * 2^-39 apart, the smallest positive amount is 2^-128, and the largest is just below 2^127.
 */
#include "core/amount_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace tarnovex {
namespace {

using test::ExactAmount;

// One formatting case: value must be exactly an amount, and text is the exact string FormatAmount
// must return for it.
struct FormatRow {
  const char* name;
  long double value;  // exactly an amount
  const char* text;
};

class FormatAmountTest : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatAmountTest, WritesTwoDecimalsWithoutTrailingZeros) {
  EXPECT_EQ(FormatAmount(ExactAmount(GetParam().value)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values,
    FormatAmountTest,
    testing::Values(FormatRow{"Zero", 0.0L, "0"},
                    FormatRow{"OneDecimal", 12.5L, "12.5"},
                    FormatRow{"TrailingZeroDropped", 0x1.899999999ap3L /* 12.3 */, "12.3"},
                    FormatRow{"IntegerZerosKept", 100.0L, "100"},
                    FormatRow{"Million", 1000000.0L, "1000000"},
                    FormatRow{"RoundsToHundredths", 0x1.34a449ba5ep10L /* 1234.567 */, "1234.57"},
                    FormatRow{"ExactHalfAwayFromZero", 0.125L, "0.13"},
                    FormatRow{"NegativeExactHalfAwayFromZero", -0.125L, "-0.13"},
                    FormatRow{"ExactHalfAboveTen", 10.125L, "10.13"},
                    FormatRow{"ExactHalfOddHundredth", 0.375L, "0.38"},
                    FormatRow{"JustAboveHalfHundredth", 0x1.eb851eb852p-7L /* 0.015 */, "0.02"},
                    FormatRow{"JustBelowHalfHundredth", 0x1.147ae147aep-3L /* 0.135 */, "0.13"},
                    FormatRow{"JustBelowHalfAboveOne", 0x1.5666666666p1L /* 2.675 */, "2.67"},
                    FormatRow{"JustBelowOneShowsLowerHundredth", 0x1.fd70a3d70ap-1L /* 0.995 */, "0.99"},
                    FormatRow{"NegativeShowsMinusZero", -0x1.0624dd2f1ap-8L /* -0.004 */, "-0"},
                    FormatRow{"SmallBelowHalfHundredth", 0x1p-8L, "0"},
                    FormatRow{"SmallAboveHalfHundredth", 0x1p-7L, "0.01"},
                    FormatRow{"SmallestAmount", 0x1p-128L, "0"},
                    FormatRow{"NegativeSmallestAmount", -0x1p-128L, "-0"},
                    FormatRow{"TenToTheSixteen", 1e16L, "10000000000000000"},
                    FormatRow{"LargestBelowTwoToThe56", 0x1.fffffffffep55L, "72057594037862400"},
                    FormatRow{"TwoToThe56", 0x1p56L, "72057594037927936"},
                    FormatRow{"NearestToTenToTheTwenty", 0x1.5af1d78b58p66L, "99999999999948619776"},
                    FormatRow{"TwoToThe100", 0x1p100L, "1267650600228229401496703205376"},
                    FormatRow{"LargestAmount", 0x1.fffffffffep126L, "170141183460314489226776631181521715200"},
                    FormatRow{
                        "NegativeLargestAmount", -0x1.fffffffffep126L, "-170141183460314489226776631181521715200"}),
    test::RowName<FormatRow>);

// One reading case: text is the input, and value is the exact amount ParseAmount must return for
// it.
struct ParseRow {
  const char* name;
  std::string text;
  long double value;  // exactly an amount
};

// 1 + 2^-40 - 2^-64, exactly: halfway between two extended values, just under
// the halfway point between the amounts 1 and 1 + 2^-39.
const std::string kTieBelowAmountHalf = "1.0000000000009094946475628196136398173621273599565029144287109375";

class ParseAmountTest : public testing::TestWithParam<ParseRow> {};

TEST_P(ParseAmountTest, ReadsTheNearestAmount) {
  const Amount amount = ParseAmount(GetParam().text);
  EXPECT_EQ(amount, ExactAmount(GetParam().value));
  // A zero result must be positive zero, because a negative zero would set the sign bit in
  // signAndExponent. This catches "-0", "-0.000e5" and negatives below the smallest amount, which
  // must all come back unsigned.
  if (amount.IsZero()) {
    EXPECT_EQ(amount.ToExtended().Encoding().signAndExponent, 0) << "negative zero";
  }
}

// Well-formed text has leading spaces, an optional sign, digits with at most one point, and an
// optional e or E exponent with its own sign. Empty text and a lone point read as zero. 2.94e-39
// gives the nearest amount just above 2^-128. 2.9e-39 reads as zero, even though it is above half
// of 2^-128. The last row is the highest listed text that still reads as the largest amount;
// ...522560 in the overflow table does not.
INSTANTIATE_TEST_SUITE_P(
    WellFormed,
    ParseAmountTest,
    testing::Values(
        ParseRow{"Empty", "", 0.0L},
        ParseRow{"LonePoint", ".", 0.0L},
        ParseRow{"TrailingPoint", "5.", 5.0L},
        ParseRow{"LeadingPoint", ".5", 0.5L},
        ParseRow{"LeadingZeros", "0012", 12.0L},
        ParseRow{"Exponent", "1e3", 1000.0L},
        ParseRow{"UpperCaseNegativeExponent", "25E-1", 2.5L},
        ParseRow{"PositiveExponentSign", "1.5e+2", 150.0L},
        ParseRow{"Negative", "-3", -3.0L},
        ParseRow{"PlusSign", "+5", 5.0L},
        ParseRow{"LeadingSpaces", "   7", 7.0L},
        ParseRow{"MinusZero", "-0", 0.0L},
        ParseRow{"MinusZeroWithDecimals", "-0.000e5", 0.0L},
        ParseRow{"NearestAbove", "0.015", 0x1.eb851eb852p-7L},
        ParseRow{"NearestBelow", "0.135", 0x1.147ae147aep-3L},
        ParseRow{"NearestBelowAboveOne", "2.675", 0x1.5666666666p1L},
        ParseRow{"QuotientOperand", "0.57", 0x1.23d70a3d7p-1L},
        ParseRow{"QuotientDivisor", "0.19", 0x1.851eb851ecp-3L},
        ParseRow{"NegativeNearest", "-0.004", -0x1.0624dd2f1ap-8L},
        ParseRow{"NineteenDigits", "1234567890123456789", 0x1.12210f47dep60L},
        ParseRow{"ThirtyDigits", "123456789012345678901234567890", 0x1.8ee90ff6c4p96L},
        ParseRow{"ThirtyDecimals", "0.000000000000000000000000000001", 0x1.4484bfeebcp-100L},
        ParseRow{"ManyPiDigits", "3.14159265358979323846264338327950288", 0x1.921fb54442p1L},
        ParseRow{"SmallestAmountRange", "2.94e-39", 0x1.001c30ddcp-128L},
        ParseRow{"BelowSmallestIsZero", "2.9e-39", 0.0L},
        ParseRow{"NegativeBelowSmallestIsZero", "-2.9e-39", 0.0L},
        ParseRow{"LargestAmount", "170141183460314489226776631181521715200", 0x1.fffffffffep126L},
        ParseRow{"LargestBelowDoubleRoundingOverflow", "170141183460391860474620281430275522559", 0x1.fffffffffep126L}),
    test::RowName<ParseRow>);

// Malformed text reads as its longest valid prefix and raises nothing. An exponent mark with no
// digits is dropped, so "1e" gives 1. A second point or a second exponent ends the number. A sign
// followed by a space or by another sign leaves no number, so the result is zero.
INSTANTIATE_TEST_SUITE_P(MalformedReadsLongestPrefix,
                         ParseAmountTest,
                         testing::Values(ParseRow{"Comma", "12,5", 12.0L},
                                         ParseRow{"SecondPoint", "1.2.3", 0x1.3333333334p0L /* 1.2 */},
                                         ParseRow{"TrailingOperator", "12.5+", 12.5L},
                                         ParseRow{"SignKeptBeforeLetter", "-3x", -3.0L},
                                         ParseRow{"BareExponentMark", "1e", 1.0L},
                                         ParseRow{"ExponentSignWithoutDigits", "1e+", 1.0L},
                                         ParseRow{"TrailingSpace", "12 ", 12.0L},
                                         ParseRow{"SecondExponent", "1e2e3", 100.0L},
                                         ParseRow{"ExponentThenLetter", "2.5E-1x", 0.25L},
                                         ParseRow{"SpaceAfterSign", "- 5", 0.0L},
                                         ParseRow{"Letters", "abc", 0.0L},
                                         ParseRow{"DoubleSign", "--5", 0.0L}),
                         test::RowName<ParseRow>);

// Extreme inputs. Zero stays zero under any exponent, and huge negative exponents give zero.
// Thousands of digits, or a megabyte of leading zeros, still read exactly. The three tie rows show
// that reading rounds twice: first to extended with ties to even, then to an amount with ties away
// from zero. kTieBelowAmountHalf first becomes the halfway point 1 + 2^-40, and then becomes 1 +
// 2^-39. Lowering its last digit keeps it at 1, and a 1 placed after 300 zeros still tips it up.
INSTANTIATE_TEST_SUITE_P(
    AbsurdTexts,
    ParseAmountTest,
    testing::Values(
        ParseRow{"ZeroWithHugeExponent", "0e999999", 0.0L},
        ParseRow{"ZeroWithEndlessExponent", "0.000e99999999999999999999999999999", 0.0L},
        ParseRow{"HugeNegativeExponent", "1e-999999", 0.0L},
        ParseRow{"EndlessNegativeExponent", "7e-99999999999999999999999999999", 0.0L},
        ParseRow{"FiveThousandZerosThenOne", "0." + std::string(5000, '0') + "1e5001", 1.0L},
        ParseRow{"OneThenFiveThousandZeros", "1" + std::string(5000, '0') + "e-5000", 1.0L},
        ParseRow{"FiveThousandDecimalNines", "0." + std::string(5000, '9'), 1.0L},
        ParseRow{"ExtendedTieGoesToEvenThenAwayFromZero", kTieBelowAmountHalf, 0x1.0000000002p0L},
        ParseRow{"JustBelowExtendedTieStaysDown",
                 kTieBelowAmountHalf.substr(0, kTieBelowAmountHalf.size() - 1) + "4" + std::string(300, '9'),
                 1.0L},
        ParseRow{"FarTailAboveExtendedTieGoesUp", kTieBelowAmountHalf + std::string(300, '0') + "1", 0x1.0000000002p0L},
        ParseRow{"MegabyteOfLeadingZeros", std::string(1 << 20, '0') + "42", 42.0L}),
    test::RowName<ParseRow>);

// One text that must not read as an amount.
struct OverflowRow {
  const char* name;
  std::string text;
};

class ParseAmountOverflowTest : public testing::TestWithParam<OverflowRow> {};

// ExpectArithmeticError fails unless the call throws an ArithmeticError whose kind is Overflow and
// whose message matches that kind.
TEST_P(ParseAmountOverflowTest, RaisesOverflow) {
  test::ExpectArithmeticError([&] { ParseAmount(GetParam().text); }, ArithmeticErrorKind::Overflow);
}

// Any value that rounds above the largest amount overflows. That covers 2^127 itself and the
// halfway point just below it, which rounds away from zero to 2^127. It also covers a text that
// only reaches that halfway point after the first rounding to extended, and a small mantissa that
// its exponent lifts to 1e40.
INSTANTIATE_TEST_SUITE_P(TooLarge,
                         ParseAmountOverflowTest,
                         testing::Values(OverflowRow{"FortyDigits", "1000000000000000000000000000000000000000"},
                                         OverflowRow{"TwoTimesTenToThe38", "2e38"},
                                         OverflowRow{"NegativeTwoTimesTenToThe38", "-2e38"},
                                         OverflowRow{"TwoToThe127", "170141183460469231731687303715884105728"},
                                         OverflowRow{"HalfUnderTwoToThe127", "170141183460391860479231967448702910464"},
                                         OverflowRow{"RoundsToThatHalfInExtended",
                                                     "170141183460391860474620281430275522560"},
                                         OverflowRow{"HugeExponent", "1e999999"},
                                         OverflowRow{"EndlessExponent", "1e99999999999999999999999999999"},
                                         OverflowRow{"FiveThousandDigits", std::string(5000, '9')},
                                         OverflowRow{"SmallMantissaLargeExponent", "0.00000000000000000001e60"}),
                         test::RowName<OverflowRow>);

// One round trip: text is read, and shown is what FormatAmount must then write for it.
struct RoundTripRow {
  const char* name;
  const char* text;
  const char* shown;
};

class ParseThenFormatTest : public testing::TestWithParam<RoundTripRow> {};

// Formatting rounds the stored amount, not the typed decimal. 1.005 is stored just below 1.005, so
// it shows as 1 rather than 1.01.
TEST_P(ParseThenFormatTest, ShowsTheStoredAmount) {
  EXPECT_EQ(FormatAmount(ParseAmount(GetParam().text)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts,
                         ParseThenFormatTest,
                         testing::Values(RoundTripRow{"StoredAboveHalf", "0.015", "0.02"},
                                         RoundTripRow{"StoredBelowHalf", "0.135", "0.13"},
                                         RoundTripRow{"StoredBelowHalfAboveOne", "2.675", "2.67"},
                                         RoundTripRow{"StoredBelowOnePointZeroZeroFive", "1.005", "1"},
                                         RoundTripRow{"NegativeStoredBelowHalf", "-1.005", "-1"},
                                         RoundTripRow{"SmallNegativeKeepsSign", "-1e-3", "-0"},
                                         RoundTripRow{"Grows", "123.456", "123.46"},
                                         RoundTripRow{"TwoDecimalsSurvive", "655.96", "655.96"},
                                         RoundTripRow{"LargeInteger", "99999999999", "99999999999"}),
                         test::RowName<RoundTripRow>);

// second is a percentage used by ConversionKind::Percentage and ignored by the rate kinds. value
// is the exact expected amount and shown is its formatted text.
struct ConvertRow {
  const char* name;
  const char* text;
  const char* second;
  ConversionKind kind;
  long double value;  // exactly an amount
  const char* shown;
};

class ConvertAmountTest : public testing::TestWithParam<ConvertRow> {};

// Checks both the stored amount and its text, so a result that formats correctly but differs in
// its low bits still fails.
TEST_P(ConvertAmountTest, MultipliesByTheFactorAndRoundsOnce) {
  const ConvertRow& row = GetParam();
  const Amount converted = ConvertAmount(row.text, row.second, row.kind);
  EXPECT_EQ(converted, ExactAmount(row.value));
  EXPECT_EQ(FormatAmount(converted), row.shown);
}

// Empty text converts to zero. In the last row, 150 percent of 1e38 gives the amount nearest
// 1.5e38 and does not overflow. So the product 1.5e40, which is beyond the largest amount, is
// never rounded to an amount on the way.
INSTANTIATE_TEST_SUITE_P(
    Kinds,
    ConvertAmountTest,
    testing::Values(
        ConvertRow{"FrancsToEuros", "100", "", ConversionKind::FrancsToEuros, 0x1.e7d63c23c6p3L, "15.24"},
        ConvertRow{"NegativeFrancsToEuros", "-100", "", ConversionKind::FrancsToEuros, -0x1.e7d63c23c6p3L, "-15.24"},
        ConvertRow{
            "MillionFrancsToEuros", "1000000", "", ConversionKind::FrancsToEuros, 0x1.29c08234d6p17L, "152449.02"},
        ConvertRow{"EurosToFrancs", "100", "", ConversionKind::EurosToFrancs, 0x1.47fa7ef9dcp9L, "655.96"},
        ConvertRow{"MillionEurosToFrancsIsExact", "1000000", "", ConversionKind::EurosToFrancs, 6559570.0L, "6559570"},
        ConvertRow{"SecondIgnoredForRates", "0.1", "12345", ConversionKind::EurosToFrancs, 0x1.4fd9988d2ap-1L, "0.66"},
        ConvertRow{"EmptyText", "", "", ConversionKind::FrancsToEuros, 0.0L, "0"},
        ConvertRow{"PercentageIsExact", "1000", "10", ConversionKind::Percentage, 100.0L, "100"},
        ConvertRow{"PercentageOfFraction", "200", "12.5", ConversionKind::Percentage, 25.0L, "25"},
        ConvertRow{"PercentageRoundedOnceAtTheEnd",
                   "1e38",
                   "150",
                   ConversionKind::Percentage,
                   0x1.c363cbf22p126L,
                   "150000000000065099167547576112967057408"}),
    test::RowName<ConvertRow>);

// Here the result leaves the range, not the input. 1e38 is a valid amount, but converted to
// francs, or taken at 300 percent, it passes the largest amount of about 1.7e38.
TEST(ConvertAmountTest, OverflowWhenTheResultLeavesTheRange) {
  test::ExpectArithmeticError([] { ConvertAmount("1e38", "", ConversionKind::EurosToFrancs); },
                              ArithmeticErrorKind::Overflow);
  test::ExpectArithmeticError([] { ConvertAmount("1e38", "300", ConversionKind::Percentage); },
                              ArithmeticErrorKind::Overflow);
}

// One pair: a and b are the inputs, and smaller and larger are what MinAmount and MaxAmount must
// return for them.
struct MinMaxRow {
  const char* name;
  long double a;
  long double b;
  long double smaller;
  long double larger;
};

class MinMaxAmountTest : public testing::TestWithParam<MinMaxRow> {};

// Each pair is tried in both orders, so the result must not depend on argument order.
TEST_P(MinMaxAmountTest, PicksOneOfTheArguments) {
  const MinMaxRow& row = GetParam();
  const Amount a = ExactAmount(row.a);
  const Amount b = ExactAmount(row.b);
  EXPECT_EQ(MinAmount(a, b), ExactAmount(row.smaller));
  EXPECT_EQ(MaxAmount(a, b), ExactAmount(row.larger));
  EXPECT_EQ(MinAmount(b, a), ExactAmount(row.smaller));
  EXPECT_EQ(MaxAmount(b, a), ExactAmount(row.larger));
}

// ZeroAndTiny checks that the smallest positive amount still counts as above zero.
INSTANTIATE_TEST_SUITE_P(Pairs,
                         MinMaxAmountTest,
                         testing::Values(MinMaxRow{"OneAndHalf", 1.0L, 0.5L, 0.5L, 1.0L},
                                         MinMaxRow{"MixedSigns", -2.0L, 3.0L, -2.0L, 3.0L},
                                         MinMaxRow{"Equal", 4.0L, 4.0L, 4.0L, 4.0L},
                                         MinMaxRow{"BothNegative", -0.5L, -0.25L, -0.5L, -0.25L},
                                         MinMaxRow{"ZeroAndTiny", 0.0L, 0x1p-128L, 0.0L, 0x1p-128L}),
                         test::RowName<MinMaxRow>);

}  // namespace
}  // namespace tarnovex
