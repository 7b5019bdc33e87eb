/*
 * Converts a converter entry to text. An operator found after the first and before the last
 * character splits the entry into two parsed amounts, which are combined in extended precision;
 * the formatted result then replaces the entry before the euro conversion and final formatting.
 */
#include "core/converter.h"

#include "core/amount.h"
#include "core/amount_text.h"

namespace tarnovex {

std::string ConvertEntry(std::string_view entry, bool eurosToFrancs) {
  if (entry.empty()) {
    return {};
  }
  // Owns the formatted result so that toConvert, a view into it, stays valid until the conversion.
  std::string expressionResult;
  std::string_view toConvert = entry;
  // The first and the last character are never the operator: a leading
  // sign belongs to the first number, a trailing one to the last.
  const std::size_t op =
      entry.size() > 2 ? entry.substr(0, entry.size() - 1).find_first_of("*+-/", 1) : std::string_view::npos;
  if (op != std::string_view::npos) {
    const std::string_view left = entry.substr(0, op);
    const std::string_view right = entry.substr(op + 1);
    Amount result;
    if (entry[op] == '/') {
      // A divisor below 1, zero or negative included, becomes 1: "10/0.5" divides by 1 and gives
      // 10.
      const Amount divisor = MaxAmount(RoundToAmount(Extended::FromInteger(1)), ParseAmount(right));
      const Amount dividend = ParseAmount(left);
      result = RoundToAmount(dividend.ToExtended() / divisor.ToExtended());
    } else {
      const Extended a = ParseAmount(left).ToExtended();
      const Extended b = ParseAmount(right).ToExtended();
      switch (entry[op]) {
        case '*':
          result = RoundToAmount(a * b);
          break;
        case '+':
          result = RoundToAmount(a + b);
          break;
        default:
          result = RoundToAmount(a - b);
          break;
      }
    }
    expressionResult = FormatAmount(result);
    toConvert = expressionResult;
  }
  return FormatAmount(
      ConvertAmount(toConvert, {}, eurosToFrancs ? ConversionKind::EurosToFrancs : ConversionKind::FrancsToEuros));
}

}  // namespace tarnovex
