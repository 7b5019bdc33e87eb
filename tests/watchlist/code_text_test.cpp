/*
 * Checks the conversions between a stored 32-bit code and its text with table-driven GoogleTest
 * suites. TextToCode must read the number a text begins with: leading spaces are passed over, a
 * '$' marks hexadecimal, a sign must sit right before the digits, and values beyond the int32
 * range saturate rather than wrap. CodeToText must write plain decimal that TextToCode reads back
 * unchanged and that IsCodeFieldText accepts. IsCodeFieldText itself admits only an optional
 * leading minus followed by decimal digits, including the empty and lone-minus texts.
 */
#include "watchlist/code_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace tarnovex {
namespace {

// kMax and kMin are the saturation targets: any decimal or hexadecimal value past either bound
// must come back as the bound itself, never wrapped to the other sign.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The name becomes the test's suffix through the lambda closing the instantiation, so it must be
// unique and made only of letters, digits and underscores.
struct TextCase {
  const char* name;
  // text is a std::string, not const char*, so a row can carry generated long inputs and an
  // embedded NUL. The NUL row splits its literal as "12\0" "3" so the escape is not read as \03,
  // and passes length 4 so the NUL is kept.
  std::string text;
  std::int32_t code;
};

class TextToCodeTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextToCodeTest, ReadsTheNumberTheTextBeginsWith) {
  // The text is streamed in brackets so that leading or trailing spaces stay visible in a failure
  // message.
  EXPECT_EQ(TextToCode(GetParam().text), GetParam().code) << "text [" << GetParam().text << "]";
}

// Worked values: "$1F" is 1*16+15 = 31, and "$1G" stops at G, leaving 1. A minus survives only
// when the digits run to the end of the text: "-5" gives -5, but "-5x" and "-5 " give 5.
// "$80000000" is 2147483648, one past kMax, so it gives kMax instead of a negative number.
INSTANTIATE_TEST_SUITE_P(
    CodeTexts,
    TextToCodeTest,
    ::testing::Values(TextCase{"Empty", "", 0},
                      TextCase{"SpacesOnly", "   ", 0},
                      TextCase{"Plain", "12345", 12345},
                      TextCase{"LeadingZeros", "007", 7},
                      TextCase{"LeadingSpace", " 42", 42},
                      TextCase{"TrailingSpaceStopsReading", "42 ", 42},
                      TextCase{"InnerSpaceStopsReading", "4 2", 4},
                      TextCase{"HexUpper", "$1F", 31},
                      TextCase{"HexLower", "$1f", 31},
                      TextCase{"HexAfterSpaces", "  $ff", 255},
                      TextCase{"HexStopsAtNonHex", "$1G", 1},
                      TextCase{"DollarAlone", "$", 0},
                      TextCase{"DollarMinus", "$-5", 0},
                      TextCase{"LettersAfterDigits", "12AB", 12},
                      TextCase{"LettersFirst", "AB12", 0},
                      TextCase{"HexLettersWithoutDollar", "1F", 1},
                      TextCase{"Negative", "-5", -5},
                      TextCase{"NegativeZero", "-0", 0},
                      TextCase{"NegativeStoppedLosesSign", "-5x", 5},
                      TextCase{"NegativeThenSpaceLosesSign", "-5 ", 5},
                      TextCase{"MinusAlone", "-", 0},
                      TextCase{"MinusThenLetters", "-x", 0},
                      TextCase{"PlusPassedOver", "+5", 5},
                      TextCase{"PlusStopped", "+5x", 5},
                      TextCase{"SignThenSpace", "- 5", 0},
                      TextCase{"SignBlocksHex", "-$5", 0},
                      TextCase{"PlusBlocksHex", "+$5", 0},
                      TextCase{"SpaceThenNegative", "  -12", -12},
                      TextCase{"DoubleSign", "--5", 0},
                      TextCase{"LargestCode", "2147483647", kMax},
                      TextCase{"SmallestCode", "-2147483648", kMin},
                      TextCase{"JustAboveLargestSaturates", "2147483648", kMax},
                      TextCase{"JustBelowSmallestSaturates", "-2147483649", kMin},
                      TextCase{"LongDigitsSaturate", std::string(400, '9'), kMax},
                      TextCase{"LongNegativeSaturates", "-" + std::string(400, '9'), kMin},
                      TextCase{"LongStoppedNegativeSaturatesPositive", "-" + std::string(40, '9') + "x", kMax},
                      TextCase{"LongZerosThenDigits", std::string(300, '0') + "17", 17},
                      TextCase{"HexLargestCode", "$7FFFFFFF", kMax},
                      TextCase{"HexAboveLargestSaturates", "$80000000", kMax},
                      TextCase{"LongHexSaturates", "$" + std::string(100, 'F'), kMax},
                      TextCase{"NonAsciiStopsReading", "12\xE9", 12},
                      TextCase{"NulStopsReading",
                               std::string("12\0"
                                           "3",
                                           4),
                               12}),
    [](const auto& row) { return std::string(row.param.name); });

// text is the exact output expected for code, and each row is checked by all three tests below.
struct CodeCase {
  const char* name;
  std::int32_t code;
  const char* text;
};

class CodeToTextTest : public ::testing::TestWithParam<CodeCase> {};

// Output is decimal only, with no group separators and no plus sign, as the "NoGrouping" and
// positive rows require.
TEST_P(CodeToTextTest, WritesPlainDecimalDigits) { EXPECT_EQ(CodeToText(GetParam().code), GetParam().text); }

TEST_P(CodeToTextTest, TextReadsBackToTheSameCode) {
  // Round trip: for the kMin row, reading "-2147483648" must land exactly on kMin, whose magnitude
  // has no positive int32 counterpart.
  EXPECT_EQ(TextToCode(CodeToText(GetParam().code)), GetParam().code);
}

// A stored code is shown in its field: the field must be able to hold its text.
TEST_P(CodeToTextTest, TextIsOneACodeFieldHolds) { EXPECT_TRUE(IsCodeFieldText(CodeToText(GetParam().code))); }

INSTANTIATE_TEST_SUITE_P(Codes,
                         CodeToTextTest,
                         ::testing::Values(CodeCase{"Zero", 0, "0"},
                                           CodeCase{"Seven", 7, "7"},
                                           CodeCase{"Typical", 12345, "12345"},
                                           CodeCase{"NoGrouping", 1000000, "1000000"},
                                           CodeCase{"Negative", -5, "-5"},
                                           CodeCase{"Largest", kMax, "2147483647"},
                                           CodeCase{"Smallest", kMin, "-2147483648"}),
                         [](const auto& row) { return std::string(row.param.name); });

// held says whether IsCodeFieldText should accept text.
struct FieldTextCase {
  const char* name;
  std::string text;
  bool held;
};

class CodeFieldTextTest : public ::testing::TestWithParam<FieldTextCase> {};

TEST_P(CodeFieldTextTest, HoldsOnlyWhatTheFileKeeps) {
  // Rejected rows include a space, '+', '$', letters, a misplaced or repeated minus, a decimal
  // point, a byte above 127 and NUL. Empty and "-" are accepted, so a field can be cleared or a
  // negative number started.
  EXPECT_EQ(IsCodeFieldText(GetParam().text), GetParam().held) << "text [" << GetParam().text << "]";
}

INSTANTIATE_TEST_SUITE_P(FieldTexts,
                         CodeFieldTextTest,
                         ::testing::Values(FieldTextCase{"Empty", "", true},
                                           FieldTextCase{"Digits", "0123456789", true},
                                           FieldTextCase{"Negative", "-5", true},
                                           FieldTextCase{"MinusBeingTyped", "-", true},
                                           FieldTextCase{"Letters", "12AB", false},
                                           FieldTextCase{"Hexadecimal", "$1F", false},
                                           FieldTextCase{"LeadingSpace", " 42", false},
                                           FieldTextCase{"Plus", "+5", false},
                                           FieldTextCase{"MinusAfterDigits", "5-", false},
                                           FieldTextCase{"InnerMinus", "1-2", false},
                                           FieldTextCase{"TwoMinuses", "--5", false},
                                           FieldTextCase{"DecimalPoint", "1.5", false},
                                           FieldTextCase{"HighByte", "1\xB2", false},
                                           FieldTextCase{"Nul", std::string("1\0", 2), false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tarnovex
