/*
 * Checks CalculateTrade against exact sentences for its three methods, and checks the index
 * helpers TradeMethodAt and TradeUnitAt. Each row gives a method, three field texts and the units
 * of rows two and three. One suite compares the returned sentence byte for byte, one expects no
 * sentence, and one expects a given ArithmeticErrorKind through test::ExpectArithmeticError. For
 * buying shares, row two is the amount and row three the price. For a selling price the rows are
 * quantity, buying price and wanted profit; for a gain they are quantity, buying price and selling
 * price. Every sentence shows euros first and francs in brackets, and its figures agree with
 * 6.55957 francs to the euro.
 */
#include "core/trade.h"

#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace tarnovex {
namespace {

constexpr TradeUnit kFrancs = TradeUnit::Francs;
constexpr TradeUnit kEuros = TradeUnit::Euros;
constexpr TradeUnit kPercent = TradeUnit::Percent;
// std::optional lets a row also hold kNoMethod, the empty value CalculateTrade takes when no
// method is chosen.
constexpr std::optional<TradeMethod> kShares = TradeMethod::SharesForAmount;
constexpr std::optional<TradeMethod> kSellingPrice = TradeMethod::SellingPriceForProfit;
constexpr std::optional<TradeMethod> kGain = TradeMethod::GainOrLoss;
constexpr std::optional<TradeMethod> kNoMethod = std::nullopt;

// One case: name becomes the test name through test::RowName, text1 to text3 are the three fields
// as typed, and unit2 and unit3 are the units chosen for rows two and three.
struct TradeRow {
  const char* name;
  std::optional<TradeMethod> method;
  const char* text1;
  const char* text2;
  const char* text3;
  TradeUnit unit2;
  TradeUnit unit3;
  std::string sentence;  // Windows-1252 bytes: \x80 is the euro sign, \xE0 a grave
};

class CalculateTradeTest : public testing::TestWithParam<TradeRow> {};

// ASSERT_TRUE ends the case on an empty result, so *sentence is never read from nullopt.
TEST_P(CalculateTradeTest, GivesTheSentenceByteForByte) {
  const TradeRow& row = GetParam();
  const std::optional<std::string> sentence =
      CalculateTrade(row.method, row.text1, row.text2, row.text3, row.unit2, row.unit3);
  ASSERT_TRUE(sentence.has_value());
  EXPECT_EQ(*sentence, row.sentence);
}

// The count is amount over price truncated toward zero, the cost is count times price, and the
// rest is amount minus cost: 1000 F at 33 F gives 30 shares, 990 F spent and 10 F left. Truncation
// shows where 0.57 over 0.19 is stored just under 3 and buys 2, and where -100 over 30 gives -3.
// "actions" is plural only above one, so 1, 0 and -3 take "action", and trailing zeros drop, as in
// 0 € and 150.9 €. Row one's text and unit play no part, and a percent price acts as francs.
INSTANTIATE_TEST_SUITE_P(
    SharesForAmount,
    CalculateTradeTest,
    testing::Values(
        TradeRow{"ThousandAtThirtyThree",
                 kShares,
                 "",
                 "1000",
                 "33",
                 kFrancs,
                 kFrancs,
                 " Vous pouvez acheter 30 actions  avec 150.92 \x80 ( 990 F ) \r Reste 1.52 \x80 ( 10 F )"},
        TradeRow{"TwoSharesNoRest",
                 kShares,
                 "",
                 "20",
                 "10",
                 kFrancs,
                 kFrancs,
                 " Vous pouvez acheter 2 actions  avec 3.05 \x80 ( 20 F ) \r Reste 0 \x80 ( 0 F )"},
        TradeRow{"OneShareIsSingular",
                 kShares,
                 "",
                 "15",
                 "10",
                 kFrancs,
                 kFrancs,
                 " Vous pouvez acheter 1 action  avec 1.52 \x80 ( 10 F ) \r Reste 0.76 \x80 ( 5 F )"},
        TradeRow{"NoShareIsSingular",
                 kShares,
                 "",
                 "5",
                 "10",
                 kFrancs,
                 kFrancs,
                 " Vous pouvez acheter 0 action  avec 0 \x80 ( 0 F ) \r Reste 0.76 \x80 ( 5 F )"},
        TradeRow{"RowOneTextIgnored",
                 kShares,
                 "abc",
                 "15",
                 "10",
                 TradeUnitAt(-1),
                 kPercent,
                 " Vous pouvez acheter 1 action  avec 1.52 \x80 ( 10 F ) \r Reste 0.76 \x80 ( 5 F )"},
        TradeRow{"StoredQuotientFallsBelowThree",
                 kShares,
                 "",
                 "0.57",
                 "0.19",
                 kFrancs,
                 kFrancs,
                 " Vous pouvez acheter 2 actions  avec 0.06 \x80 ( 0.38 F ) \r Reste 0.03 \x80 ( 0.19 F )"},
        TradeRow{"EurosConvertedBeforeDivision",
                 kShares,
                 "",
                 "21",
                 "3",
                 kEuros,
                 kEuros,
                 " Vous pouvez acheter 6 actions  avec 18 \x80 ( 118.07 F ) \r Reste 3 \x80 ( 19.68 F )"},
        // The euro rest is the franc rest converted, as the cost's euro figure is; taken
        // from the converted amount and price it would drift as the count grows.
        TradeRow{"EuroRestIsTheFrancRestConverted",
                 kShares,
                 "",
                 "152.45",
                 "5.03",
                 kEuros,
                 kEuros,
                 " Vous pouvez acheter 30 actions  avec 150.9 \x80 ( 989.84 F ) \r Reste 1.55 \x80 ( 10.17 F )"},
        TradeRow{
            "EuroRestOfThousandsOfShares",
            kShares,
            "",
            "123456.78",
            "33.33",
            kEuros,
            kEuros,
            " Vous pouvez acheter 3704 actions  avec 123454.32 \x80 ( 809807.25 F ) \r Reste 2.46 \x80 ( 16.14 F )"},
        TradeRow{"EuroRestOfThreeEuros",
                 kShares,
                 "",
                 "1000.50",
                 "33.25",
                 kEuros,
                 kEuros,
                 " Vous pouvez acheter 30 actions  avec 997.5 \x80 ( 6543.17 F ) \r Reste 3 \x80 ( 19.68 F )"},
        TradeRow{
            "EuroRestAgreesWithFrancsForAMillionShares",
            kShares,
            "",
            "9994062",
            "1.20",
            kFrancs,
            kEuros,
            " Vous pouvez acheter 1269654 actions  avec 1523584.8 \x80 ( 9994061.15 F ) \r Reste 0.13 \x80 ( 0.85 F )"},
        TradeRow{"NegativeAmountKeepsSigns",
                 kShares,
                 "",
                 "-100",
                 "30",
                 kFrancs,
                 kFrancs,
                 " Vous pouvez acheter -3 action  avec -13.72 \x80 ( -90 F ) \r Reste -1.52 \x80 ( -10 F )"}),
    test::RowName<TradeRow>);

// The price is the buying price plus the profit per share, and a percent profit is taken from the
// buying price. For example, 100 shares at 10 F with 50 F profit sell at 10 + 50 / 100 = 10.5 F,
// and 10 % of 10 F gives 11 F. A profit of 1 F over 3 shares gives 10.333 F, shown as 10.33 F, and
// prices in euros give a price in euros: 20 € plus 15 / 10 makes 21.5 €.
INSTANTIATE_TEST_SUITE_P(SellingPriceForProfit,
                         CalculateTradeTest,
                         testing::Values(TradeRow{"ProfitInFrancs",
                                                  kSellingPrice,
                                                  "100",
                                                  "10",
                                                  "50",
                                                  kFrancs,
                                                  kFrancs,
                                                  " Vous devez vendre \xE0 1.6 \x80 ( 10.5 F )"},
                                         TradeRow{"ProfitInPercent",
                                                  kSellingPrice,
                                                  "100",
                                                  "10",
                                                  "10",
                                                  kFrancs,
                                                  kPercent,
                                                  " Vous devez vendre \xE0 1.68 \x80 ( 11 F )"},
                                         TradeRow{"PriceRoundedToAmount",
                                                  kSellingPrice,
                                                  "3",
                                                  "10",
                                                  "1",
                                                  kFrancs,
                                                  kFrancs,
                                                  " Vous devez vendre \xE0 1.57 \x80 ( 10.33 F )"},
                                         TradeRow{"PricesInEuros",
                                                  kSellingPrice,
                                                  "10",
                                                  "20",
                                                  "15",
                                                  kEuros,
                                                  kEuros,
                                                  " Vous devez vendre \xE0 21.5 \x80 ( 141.03 F )"}),
                         test::RowName<TradeRow>);

// The gain is quantity times the price change, shown without its sign: it is named "plus value" at
// or above zero and "moins value" below, with the signed percentage after it. For example, 100
// shares going from 10 F to 12 F gain 200 F, or 30.49 €, which is 20 % of the 1000 F bought, while
// 12 F to 10 F loses the same 200 F at -16.67 %, that is 200 over 1200. With -100 shares the
// outcome flips and the percentage is taken over the selling total's size: 10 F to 12 F is a loss
// of -16.67 %, and 12 F to 10 F is a gain of 20 %.
INSTANTIATE_TEST_SUITE_P(GainOrLoss,
                         CalculateTradeTest,
                         testing::Values(TradeRow{"Gain",
                                                  kGain,
                                                  "100",
                                                  "10",
                                                  "12",
                                                  kFrancs,
                                                  kFrancs,
                                                  " Vous avez une plus value de 30.49 \x80 ( 200 F ) soit 20 %"},
                                         TradeRow{"Loss",
                                                  kGain,
                                                  "100",
                                                  "12",
                                                  "10",
                                                  kFrancs,
                                                  kFrancs,
                                                  " Vous avez une moins value de 30.49 \x80 ( 200 F ) soit -16.67 %"},
                                         TradeRow{"NothingIsAGain",
                                                  kGain,
                                                  "100",
                                                  "10",
                                                  "10",
                                                  kFrancs,
                                                  kFrancs,
                                                  " Vous avez une plus value de 0 \x80 ( 0 F ) soit 0 %"},
                                         TradeRow{"LossInEuros",
                                                  kGain,
                                                  "50",
                                                  "100",
                                                  "90",
                                                  kEuros,
                                                  kEuros,
                                                  " Vous avez une moins value de 500 \x80 ( 3279.79 F ) soit -10 %"},
                                         TradeRow{"NegativeQuantitySwapsTotals",
                                                  kGain,
                                                  "-100",
                                                  "10",
                                                  "12",
                                                  kFrancs,
                                                  kFrancs,
                                                  " Vous avez une moins value de 30.49 \x80 ( 200 F ) soit -16.67 %"},
                                         TradeRow{"NegativeQuantityFallingPrice",
                                                  kGain,
                                                  "-100",
                                                  "12",
                                                  "10",
                                                  kFrancs,
                                                  kFrancs,
                                                  " Vous avez une plus value de 30.49 \x80 ( 200 F ) soit 20 %"}),
                         test::RowName<TradeRow>);

// A case that must give std::nullopt; GivesNoResult always passes francs as the amount's unit, so
// only the third row's unit is set here.
struct NoResultRow {
  const char* name;
  std::optional<TradeMethod> method;
  const char* text1;
  const char* text2;
  const char* text3;
  TradeUnit unit3;
};

class CalculateTradeNoResultTest : public testing::TestWithParam<NoResultRow> {};

TEST_P(CalculateTradeNoResultTest, GivesNoResult) {
  const NoResultRow& row = GetParam();
  EXPECT_EQ(CalculateTrade(row.method, row.text1, row.text2, row.text3, kFrancs, row.unit3), std::nullopt);
}

// Each row blanks, zeroes or spoils one field a method needs: empty text, 0, 0.00, a lone "." and
// "abc" all give no sentence rather than an error. A zero selling price and a zero percent profit
// count as missing too, as do no method and index 3, which TradeMethodAt maps to no method.
INSTANTIATE_TEST_SUITE_P(
    MissingOrZero,
    CalculateTradeNoResultTest,
    testing::Values(NoResultRow{"SellingPriceWithoutQuantity", kSellingPrice, "", "10", "5", kFrancs},
                    NoResultRow{"GainWithoutQuantity", kGain, "", "10", "12", kFrancs},
                    NoResultRow{"SharesWithoutAmount", kShares, "", "", "10", kFrancs},
                    NoResultRow{"SharesWithoutPrice", kShares, "", "100", "", kFrancs},
                    NoResultRow{"SellingPriceWithoutProfit", kSellingPrice, "100", "10", "", kFrancs},
                    NoResultRow{"GainWithoutSellingPrice", kGain, "100", "", "12", kFrancs},
                    NoResultRow{"SharesForZeroAmount", kShares, "", "0", "10", kFrancs},
                    NoResultRow{"SharesAtLonePointPrice", kShares, "", "100", ".", kFrancs},
                    NoResultRow{"SellingPriceForZeroQuantity", kSellingPrice, "0.00", "10", "5", kFrancs},
                    NoResultRow{"SellingPriceForZeroBuyingPrice", kSellingPrice, "100", "0", "5", kFrancs},
                    NoResultRow{"ZeroPercentTestedBeforeProfit", kSellingPrice, "100", "10", "0", kPercent},
                    NoResultRow{"GainForUnreadableQuantity", kGain, "abc", "10", "12", kFrancs},
                    NoResultRow{"GainForZeroSellingPrice", kGain, "100", "10", "0", kFrancs},
                    NoResultRow{"NoMethodChosen", kNoMethod, "100", "10", "12", kFrancs},
                    NoResultRow{"UnknownMethod", TradeMethodAt(3), "100", "10", "12", kFrancs}),
    test::RowName<NoResultRow>);

// A case whose inputs must raise the given ArithmeticErrorKind; the price's unit is always francs
// here, and only the amount's unit varies.
struct TradeErrorRow {
  const char* name;
  std::optional<TradeMethod> method;
  const char* text1;
  const char* text2;
  const char* text3;
  TradeUnit unit2;
  ArithmeticErrorKind kind;
};

class CalculateTradeErrorTest : public testing::TestWithParam<TradeErrorRow> {};

// Runs the call inside test::ExpectArithmeticError with the kind the row names; any returned
// sentence is discarded.
TEST_P(CalculateTradeErrorTest, RaisesTheArithmeticError) {
  const TradeErrorRow& row = GetParam();
  test::ExpectArithmeticError([&] { CalculateTrade(row.method, row.text1, row.text2, row.text3, row.unit2, kFrancs); },
                              row.kind);
}

// The share count must fit in 32 signed bits: 3000000000, 2147483648 and -2147483649 raise
// InvalidOperation, while 2147483647.9 still fits. Overflow comes from 1e38 over 0.001, from 1e38
// € converted to francs, and from a forty-digit row one even though buying shares ignores it; with
// no method the rows are still read. When both gain totals, such as 1e-30 times 1e-20, shrink to
// zero the result is InvalidOperation, and when only the buying total does, DivisionByZero.
INSTANTIATE_TEST_SUITE_P(
    Errors,
    CalculateTradeErrorTest,
    testing::Values(
        TradeErrorRow{
            "CountBeyondThirtyTwoBits", kShares, "", "3000000000", "1", kFrancs, ArithmeticErrorKind::InvalidOperation},
        TradeErrorRow{
            "CountOfTwoToThe31", kShares, "", "2147483648", "1", kFrancs, ArithmeticErrorKind::InvalidOperation},
        TradeErrorRow{"NegativeCountBeyondThirtyTwoBits",
                      kShares,
                      "",
                      "-2147483649",
                      "1",
                      kFrancs,
                      ArithmeticErrorKind::InvalidOperation},
        TradeErrorRow{"QuotientOverflows", kShares, "", "1e38", "0.001", kFrancs, ArithmeticErrorKind::Overflow},
        TradeErrorRow{"EuroAmountOverflows", kShares, "", "1e38", "1", kEuros, ArithmeticErrorKind::Overflow},
        TradeErrorRow{"RowOneReadEvenWhenUnused",
                      kShares,
                      "1000000000000000000000000000000000000000",
                      "10",
                      "1",
                      kFrancs,
                      ArithmeticErrorKind::Overflow},
        TradeErrorRow{
            "SellingPriceOverflows", kSellingPrice, "1e-30", "1", "1e10", kFrancs, ArithmeticErrorKind::Overflow},
        TradeErrorRow{"GainOverflows", kGain, "1e20", "1e20", "-1e20", kFrancs, ArithmeticErrorKind::Overflow},
        TradeErrorRow{
            "BothTotalsVanish", kGain, "1e-30", "1e-20", "1e-20", kFrancs, ArithmeticErrorKind::InvalidOperation},
        TradeErrorRow{"NoMethodStillReadsTheRows", kNoMethod, "", "1e38", "1", kEuros, ArithmeticErrorKind::Overflow},
        TradeErrorRow{
            "BuyingTotalVanishes", kGain, "1e-30", "1e-20", "1e-5", kFrancs, ArithmeticErrorKind::DivisionByZero}),
    test::RowName<TradeErrorRow>);

// One list position, with the method and the unit it must map to.
struct IndexRow {
  const char* name;
  int index;
  std::optional<TradeMethod> method;
  TradeUnit unit;
};

class ListIndexTest : public testing::TestWithParam<IndexRow> {};

// The lists report -1 without a choice, and a loaded unit may lie beyond its list.
TEST_P(ListIndexTest, GivesTheMethodAndTheUnit) {
  const IndexRow& row = GetParam();
  EXPECT_EQ(TradeMethodAt(row.index), row.method);
  EXPECT_EQ(TradeUnitAt(row.index), row.unit);
}

// Indexes 0 to 2 map in list order; -1, 3 and 255 give no method and francs, so francs is the unit
// for any index these rows put outside the list.
INSTANTIATE_TEST_SUITE_P(Indexes,
                         ListIndexTest,
                         testing::Values(IndexRow{"NoChoice", -1, kNoMethod, kFrancs},
                                         IndexRow{"First", 0, kShares, kFrancs},
                                         IndexRow{"Second", 1, kSellingPrice, kEuros},
                                         IndexRow{"Third", 2, kGain, kPercent},
                                         IndexRow{"BeyondTheLists", 3, kNoMethod, kFrancs},
                                         IndexRow{"StoredNoChoice", 255, kNoMethod, kFrancs}),
                         test::RowName<IndexRow>);

// 2147483647.9 over 1 truncates to the largest 32-bit count, just below the 2147483648 row that
// fails; only the sentence's start and the rest's marker are checked, not the money figures.
TEST(CalculateTradeTest, LargestCountStillFits) {
  const std::optional<std::string> sentence = CalculateTrade(kShares, "", "2147483647.9", "1", kFrancs, kFrancs);
  ASSERT_TRUE(sentence.has_value());
  // rfind from position 0 can match only at the start, so this checks that the sentence begins
  // with the text.
  EXPECT_EQ(sentence->rfind(" Vous pouvez acheter 2147483647 actions  avec ", 0), 0U) << *sentence;
  EXPECT_NE(sentence->find("\r Reste "), std::string::npos) << *sentence;
}

}  // namespace
}  // namespace tarnovex
