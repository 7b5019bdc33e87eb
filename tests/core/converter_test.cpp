/*
 * Tests ConvertEntry, which takes the text typed in the entry and a direction flag, and returns
 * the converted figure as text or raises an arithmetic error. Going by the tables, an empty entry
 * gives empty text, and an entry with no usable operator is read as one amount. Otherwise the
 * entry splits at its first +, -, * or / that is neither its first nor its last character. Each
 * side is read as its longest valid prefix, and the result is converted and shown to hundredths.
 */
#include "core/converter.h"

#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace tarnovex {
namespace {

// Names for the eurosToFrancs flag, so each row reads as a direction: false converts francs to
// euros and true converts euros to francs.
constexpr bool kToEuros = false;
constexpr bool kToFrancs = true;

struct EntryRow {
  const char* name;
  std::string entry;
  bool eurosToFrancs;
  const char* shown;
};

class ConvertEntryTest : public testing::TestWithParam<EntryRow> {};

TEST_P(ConvertEntryTest, ShowsTheConvertedFigure) {
  EXPECT_EQ(ConvertEntry(GetParam().entry, GetParam().eurosToFrancs), GetParam().shown);
}

// A sign at the start belongs to the number. An operator at the start or the end is not split on,
// so "*5" reads as no number, and "5-" and "12.5+" read as the number before the operator.
INSTANTIATE_TEST_SUITE_P(PlainAmounts,
                         ConvertEntryTest,
                         testing::Values(EntryRow{"Empty", "", kToEuros, ""},
                                         EntryRow{"EmptyToFrancs", "", kToFrancs, ""},
                                         EntryRow{"HundredFrancs", "100", kToEuros, "15.24"},
                                         EntryRow{"HundredEuros", "100", kToFrancs, "655.96"},
                                         EntryRow{"MillionFrancs", "1000000", kToEuros, "152449.02"},
                                         EntryRow{"MillionEurosHasNoDecimals", "1000000", kToFrancs, "6559570"},
                                         EntryRow{"LeadingMinusIsASign", "-5", kToEuros, "-0.76"},
                                         EntryRow{"LeadingPlusIsASign", "+5", kToEuros, "0.76"},
                                         EntryRow{"TinyNegativeShowsMinusZero", "-0.001", kToEuros, "-0"},
                                         EntryRow{"LoneMinus", "-", kToEuros, "0"},
                                         EntryRow{"TwoMinuses", "--", kToEuros, "0"},
                                         EntryRow{"LeadingOperatorIsNoOperator", "*5", kToEuros, "0"},
                                         EntryRow{"TrailingMinusIsNoOperator", "5-", kToEuros, "0.76"},
                                         EntryRow{"TrailingStarIsNoOperator", "3*", kToEuros, "0.46"},
                                         EntryRow{"TypingAfterTheNumber", "12.5+", kToEuros, "1.91"}),
                         test::RowName<EntryRow>);

// Division counts any divisor below one as one, so 10/0, 10/0.5 and 10/-2 all give 10. A quotient
// is rounded to hundredths before converting: 1/3 becomes 0.33 and shows as 2.16 francs, where the
// unrounded third would show 2.19. In 2*3*4 only the first * splits, and the right side reads as
// 3. -0.001+0 shows "0", unlike the bare -0.001, which shows "-0".
INSTANTIATE_TEST_SUITE_P(
    Expressions,
    ConvertEntryTest,
    testing::Values(EntryRow{"Sum", "10+5", kToEuros, "2.29"},
                    EntryRow{"TypicalSum", "1234.56+78.9", kToEuros, "200.24"},
                    EntryRow{"TypicalSumToFrancs", "1234.56+78.9", kToFrancs, "8615.73"},
                    EntryRow{"MinusNegative", "5--3", kToEuros, "1.22"},
                    EntryRow{"NegativeMinus", "-5-3", kToEuros, "-1.22"},
                    EntryRow{"Product", "2*3", kToFrancs, "39.36"},
                    EntryRow{"OnlyFirstOperatorSplits", "2*3*4", kToEuros, "0.91"},
                    EntryRow{"DivideByZeroCountsAsOne", "10/0", kToEuros, "1.52"},
                    EntryRow{"DivideByHalfCountsAsOne", "10/0.5", kToEuros, "1.52"},
                    EntryRow{"DivideByNegativeCountsAsOne", "10/-2", kToEuros, "1.52"},
                    EntryRow{"DivideByFour", "10/4", kToEuros, "0.38"},
                    EntryRow{"QuotientRoundedBeforeConverting", "2/3", kToFrancs, "4.39"},
                    EntryRow{"ThirdRoundedBeforeConverting", "1/3", kToFrancs, "2.16"},
                    EntryRow{"ResultShownAsMinusZeroReadsZero", "-0.001+0", kToEuros, "0"},
                    EntryRow{"MalformedOperandsReadTheirPrefix", "1.2.3+1", kToEuros, "0.34"},
                    EntryRow{"OperatorFarIntoALongText", "5" + std::string(300, ' ') + "+3", kToEuros, "1.22"},
                    EntryRow{"MegabyteRightOperand", "1234.56+78.9" + std::string(1 << 20, '0'), kToEuros, "200.24"},
                    EntryRow{"MegabyteWithoutOperator", std::string(1 << 20, '0') + "100", kToFrancs, "655.96"}),
    test::RowName<EntryRow>);

struct EntryErrorRow {
  const char* name;
  std::string entry;
  bool eurosToFrancs;
};

class ConvertEntryErrorTest : public testing::TestWithParam<EntryErrorRow> {};

TEST_P(ConvertEntryErrorTest, RaisesOverflow) {
  test::ExpectArithmeticError([&] { ConvertEntry(GetParam().entry, GetParam().eurosToFrancs); },
                              ArithmeticErrorKind::Overflow);
}

// Overflow can come from reading an operand (forty digits, or the 39-digit right side of the sum),
// from the operation itself, or from converting an amount that is in range.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange,
    ConvertEntryErrorTest,
    testing::Values(EntryErrorRow{"FortyDigits", "1" + std::string(39, '0'), kToEuros},
                    EntryErrorRow{"ProductTooLarge", "1e38*10", kToEuros},
                    EntryErrorRow{"SumTooLarge", std::string(38, '9') + "+" + std::string(38, '9') + "0", kToEuros},
                    EntryErrorRow{"ConversionTooLarge", "1e38", kToFrancs},
                    EntryErrorRow{"DividendTooLarge", "1e39/1e10", kToEuros}),
    test::RowName<EntryErrorRow>);

}  // namespace
}  // namespace tarnovex
