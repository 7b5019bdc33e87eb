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

// The unit of the second or third input row, in the order of the unit lists.
// Percent exists for the third row of the selling-price calculation only.
enum class TradeUnit : int {
  Francs = 0,
  Euros = 1,
  Percent = 2,
};

// The method at a method-list index; none for an index the list does not hold,
// -1 (no choice) included.
std::optional<TradeMethod> TradeMethodAt(int index);

// The unit at a unit-list index: 1 is euros, 2 percent, and any other index
// (no choice included) francs.
TradeUnit TradeUnitAt(int index);

// Runs one of the three trade calculations on the texts of the three input
// rows and returns the French result sentence in Windows-1252 bytes, or no
// result when an input is missing or zero or no method is chosen. The texts
// are read even without a method, so an unreadable amount still raises.
// Arithmetic errors propagate as ArithmeticError.
std::optional<std::string> CalculateTrade(std::optional<TradeMethod> method,
                                          std::string_view text1,
                                          std::string_view text2,
                                          std::string_view text3,
                                          TradeUnit unit2,
                                          TradeUnit unit3);

}  // namespace tarnovex
