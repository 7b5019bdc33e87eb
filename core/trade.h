#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnovex {

// The calculator's methods, as the index of the method list.
enum class TradeMethod : int {
    SharesForAmount = 0,
    SellingPriceForProfit = 1,
    GainOrLoss = 2,
};

// Unit choices of the second and third input rows, as list indexes. Any
// other index (no choice included) means francs.
inline constexpr int kUnitEuros = 1;
inline constexpr int kUnitPercent = 2;

// Runs one of the three trade calculations on the texts of the three input
// rows and returns the French result sentence in Windows-1252 bytes, or no
// result when an input is missing or zero or no method is chosen. Arithmetic
// errors propagate as ArithmeticError.
std::optional<std::string> CalculateTrade(int method, std::string_view text1, std::string_view text2,
                                          std::string_view text3, int unit2, int unit3);

}  // namespace tarnovex
