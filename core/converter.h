#pragma once

#include <string>
#include <string_view>

namespace tarnovex {

// The converter strip's rule: the entry, a plain amount or two amounts joined
// by one of "*", "+", "-", "/", converted from francs to euros, or from euros
// to francs when eurosToFrancs is set. An empty entry gives an empty text. An
// expression's result is rounded to two decimals before it is converted, and
// a divisor below 1 counts as 1. Overflow raises ArithmeticError.
std::string ConvertEntry(std::string_view entry, bool eurosToFrancs);

}  // namespace tarnovex
