#include "core/trade.h"

#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace tarnovex {
namespace {

constexpr int kFrancs = 0;
constexpr int kEuros = 1;
constexpr int kPercent = 2;
constexpr int kNoChoice = -1;

struct TradeRow {
    const char* name;
    int method;
    const char* text1;
    const char* text2;
    const char* text3;
    int unit2;
    int unit3;
    std::string sentence;  // Windows-1252 bytes: \x80 is the euro sign, \xE0 a grave
};

class CalculateTradeTest : public testing::TestWithParam<TradeRow> {};

TEST_P(CalculateTradeTest, GivesTheSentenceByteForByte)
{
    const TradeRow& row = GetParam();
    const std::optional<std::string> sentence =
        CalculateTrade(row.method, row.text1, row.text2, row.text3, row.unit2, row.unit3);
    ASSERT_TRUE(sentence.has_value());
    EXPECT_EQ(*sentence, row.sentence);
}

INSTANTIATE_TEST_SUITE_P(
    SharesForAmount, CalculateTradeTest,
    testing::Values(
        TradeRow{"ThousandAtThirtyThree", 0, "", "1000", "33", kFrancs, kFrancs,
                 " Vous pouvez acheter 30 actions  avec 150.92 \x80 ( 990 F ) \r Reste 1.52 \x80 ( 10 F )"},
        TradeRow{"TwoSharesNoRest", 0, "", "20", "10", kFrancs, kFrancs,
                 " Vous pouvez acheter 2 actions  avec 3.05 \x80 ( 20 F ) \r Reste 0 \x80 ( 0 F )"},
        TradeRow{"OneShareIsSingular", 0, "", "15", "10", kFrancs, kFrancs,
                 " Vous pouvez acheter 1 action  avec 1.52 \x80 ( 10 F ) \r Reste 0.76 \x80 ( 5 F )"},
        TradeRow{"NoShareIsSingular", 0, "", "5", "10", kFrancs, kFrancs,
                 " Vous pouvez acheter 0 action  avec 0 \x80 ( 0 F ) \r Reste 0.76 \x80 ( 5 F )"},
        TradeRow{"RowOneTextIgnored", 0, "abc", "15", "10", kNoChoice, kPercent,
                 " Vous pouvez acheter 1 action  avec 1.52 \x80 ( 10 F ) \r Reste 0.76 \x80 ( 5 F )"},
        TradeRow{"StoredQuotientFallsBelowThree", 0, "", "0.57", "0.19", kFrancs, kFrancs,
                 " Vous pouvez acheter 2 actions  avec 0.06 \x80 ( 0.38 F ) \r Reste 0.03 \x80 ( 0.19 F )"},
        TradeRow{"EurosConvertedBeforeDivision", 0, "", "21", "3", kEuros, kEuros,
                 " Vous pouvez acheter 6 actions  avec 18 \x80 ( 118.07 F ) \r Reste 3 \x80 ( 19.68 F )"},
        // The euro rest is the franc rest converted, as the cost's euro figure is; taken
        // from the converted amount and price it would drift as the count grows.
        TradeRow{"EuroRestIsTheFrancRestConverted", 0, "", "152.45", "5.03", kEuros, kEuros,
                 " Vous pouvez acheter 30 actions  avec 150.9 \x80 ( 989.84 F ) \r Reste 1.55 \x80 ( 10.17 F )"},
        TradeRow{"EuroRestOfThousandsOfShares", 0, "", "123456.78", "33.33", kEuros, kEuros,
                 " Vous pouvez acheter 3704 actions  avec 123454.32 \x80 ( 809807.25 F ) \r Reste 2.46 \x80 ( 16.14 F )"},
        TradeRow{"EuroRestOfThreeEuros", 0, "", "1000.50", "33.25", kEuros, kEuros,
                 " Vous pouvez acheter 30 actions  avec 997.5 \x80 ( 6543.17 F ) \r Reste 3 \x80 ( 19.68 F )"},
        TradeRow{"EuroRestAgreesWithFrancsForAMillionShares", 0, "", "9994062", "1.20", kFrancs, kEuros,
                 " Vous pouvez acheter 1269654 actions  avec 1523584.8 \x80 ( 9994061.15 F ) \r Reste 0.13 \x80 ( 0.85 F )"},
        TradeRow{"NegativeAmountKeepsSigns", 0, "", "-100", "30", kFrancs, kFrancs,
                 " Vous pouvez acheter -3 action  avec -13.72 \x80 ( -90 F ) \r Reste -1.52 \x80 ( -10 F )"}),
    test::RowName<TradeRow>);

INSTANTIATE_TEST_SUITE_P(
    SellingPriceForProfit, CalculateTradeTest,
    testing::Values(TradeRow{"ProfitInFrancs", 1, "100", "10", "50", kFrancs, kFrancs,
                             " Vous devez vendre \xE0 1.6 \x80 ( 10.5 F )"},
                    TradeRow{"ProfitInPercent", 1, "100", "10", "10", kFrancs, kPercent,
                             " Vous devez vendre \xE0 1.68 \x80 ( 11 F )"},
                    TradeRow{"PriceRoundedToAmount", 1, "3", "10", "1", kFrancs, kFrancs,
                             " Vous devez vendre \xE0 1.57 \x80 ( 10.33 F )"},
                    TradeRow{"PricesInEuros", 1, "10", "20", "15", kEuros, kEuros,
                             " Vous devez vendre \xE0 21.5 \x80 ( 141.03 F )"}),
    test::RowName<TradeRow>);

INSTANTIATE_TEST_SUITE_P(
    GainOrLoss, CalculateTradeTest,
    testing::Values(TradeRow{"Gain", 2, "100", "10", "12", kFrancs, kFrancs,
                             " Vous avez une plus value de 30.49 \x80 ( 200 F ) soit 20 %"},
                    TradeRow{"Loss", 2, "100", "12", "10", kFrancs, kFrancs,
                             " Vous avez une moins value de 30.49 \x80 ( 200 F ) soit -16.67 %"},
                    TradeRow{"NothingIsAGain", 2, "100", "10", "10", kFrancs, kFrancs,
                             " Vous avez une plus value de 0 \x80 ( 0 F ) soit 0 %"},
                    TradeRow{"LossInEuros", 2, "50", "100", "90", kEuros, kEuros,
                             " Vous avez une moins value de 500 \x80 ( 3279.79 F ) soit -10 %"},
                    TradeRow{"NegativeQuantitySwapsTotals", 2, "-100", "10", "12", kFrancs, kFrancs,
                             " Vous avez une moins value de 30.49 \x80 ( 200 F ) soit -16.67 %"},
                    TradeRow{"NegativeQuantityFallingPrice", 2, "-100", "12", "10", kFrancs, kFrancs,
                             " Vous avez une plus value de 30.49 \x80 ( 200 F ) soit 20 %"}),
    test::RowName<TradeRow>);

struct NoResultRow {
    const char* name;
    int method;
    const char* text1;
    const char* text2;
    const char* text3;
    int unit3;
};

class CalculateTradeNoResultTest : public testing::TestWithParam<NoResultRow> {};

TEST_P(CalculateTradeNoResultTest, GivesNoResult)
{
    const NoResultRow& row = GetParam();
    EXPECT_EQ(CalculateTrade(row.method, row.text1, row.text2, row.text3, kFrancs, row.unit3), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    MissingOrZero, CalculateTradeNoResultTest,
    testing::Values(NoResultRow{"SellingPriceWithoutQuantity", 1, "", "10", "5", kFrancs},
                    NoResultRow{"GainWithoutQuantity", 2, "", "10", "12", kFrancs},
                    NoResultRow{"SharesWithoutAmount", 0, "", "", "10", kFrancs},
                    NoResultRow{"SharesWithoutPrice", 0, "", "100", "", kFrancs},
                    NoResultRow{"SellingPriceWithoutProfit", 1, "100", "10", "", kFrancs},
                    NoResultRow{"GainWithoutSellingPrice", 2, "100", "", "12", kFrancs},
                    NoResultRow{"SharesForZeroAmount", 0, "", "0", "10", kFrancs},
                    NoResultRow{"SharesAtLonePointPrice", 0, "", "100", ".", kFrancs},
                    NoResultRow{"SellingPriceForZeroQuantity", 1, "0.00", "10", "5", kFrancs},
                    NoResultRow{"SellingPriceForZeroBuyingPrice", 1, "100", "0", "5", kFrancs},
                    NoResultRow{"ZeroPercentTestedBeforeProfit", 1, "100", "10", "0", kPercent},
                    NoResultRow{"GainForUnreadableQuantity", 2, "abc", "10", "12", kFrancs},
                    NoResultRow{"GainForZeroSellingPrice", 2, "100", "10", "0", kFrancs},
                    NoResultRow{"NoMethodChosen", kNoChoice, "100", "10", "12", kFrancs},
                    NoResultRow{"UnknownMethod", 3, "100", "10", "12", kFrancs}),
    test::RowName<NoResultRow>);

struct TradeErrorRow {
    const char* name;
    int method;
    const char* text1;
    const char* text2;
    const char* text3;
    int unit2;
    ArithmeticErrorKind kind;
};

class CalculateTradeErrorTest : public testing::TestWithParam<TradeErrorRow> {};

TEST_P(CalculateTradeErrorTest, RaisesTheArithmeticError)
{
    const TradeErrorRow& row = GetParam();
    test::ExpectArithmeticError([&] { CalculateTrade(row.method, row.text1, row.text2, row.text3, row.unit2, 0); },
                                row.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CalculateTradeErrorTest,
    testing::Values(
        TradeErrorRow{"CountBeyondThirtyTwoBits", 0, "", "3000000000", "1", kFrancs,
                      ArithmeticErrorKind::InvalidOperation},
        TradeErrorRow{"CountOfTwoToThe31", 0, "", "2147483648", "1", kFrancs, ArithmeticErrorKind::InvalidOperation},
        TradeErrorRow{"NegativeCountBeyondThirtyTwoBits", 0, "", "-2147483649", "1", kFrancs,
                      ArithmeticErrorKind::InvalidOperation},
        TradeErrorRow{"QuotientOverflows", 0, "", "1e38", "0.001", kFrancs, ArithmeticErrorKind::Overflow},
        TradeErrorRow{"EuroAmountOverflows", 0, "", "1e38", "1", kEuros, ArithmeticErrorKind::Overflow},
        TradeErrorRow{"RowOneReadEvenWhenUnused", 0, "1000000000000000000000000000000000000000", "10", "1",
                      kFrancs, ArithmeticErrorKind::Overflow},
        TradeErrorRow{"SellingPriceOverflows", 1, "1e-30", "1", "1e10", kFrancs, ArithmeticErrorKind::Overflow},
        TradeErrorRow{"GainOverflows", 2, "1e20", "1e20", "-1e20", kFrancs, ArithmeticErrorKind::Overflow},
        TradeErrorRow{"BothTotalsVanish", 2, "1e-30", "1e-20", "1e-20", kFrancs,
                      ArithmeticErrorKind::InvalidOperation},
        TradeErrorRow{"BuyingTotalVanishes", 2, "1e-30", "1e-20", "1e-5", kFrancs,
                      ArithmeticErrorKind::DivisionByZero}),
    test::RowName<TradeErrorRow>);

TEST(CalculateTradeTest, LargestCountStillFits)
{
    const std::optional<std::string> sentence = CalculateTrade(0, "", "2147483647.9", "1", kFrancs, kFrancs);
    ASSERT_TRUE(sentence.has_value());
    EXPECT_EQ(sentence->rfind(" Vous pouvez acheter 2147483647 actions  avec ", 0), 0U) << *sentence;
    EXPECT_NE(sentence->find("\r Reste "), std::string::npos) << *sentence;
}

}  // namespace
}  // namespace tarnovex
