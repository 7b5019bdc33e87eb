/*
 * Turns the three input rows of the trade calculator into one French result sentence.
 * CalculateTrade checks the row texts and reads rows 2 and 3, converting a euro row to francs. It
 * then hands the values to one of three sentence builders, chosen by the method. Each builder
 * works in Extended, rounds each figure with RoundToAmount, and prints every franc figure after
 * the euro figure that EurosOf derives from it.
 */
#include "core/trade.h"

#include "core/amount.h"
#include "core/amount_text.h"

namespace tarnovex {

namespace {

// "€" is byte 128 and "à" byte 224 in Windows-1252.
constexpr std::string_view kEuroPieces = " \x80 ( ";

// Only a euro row is converted. Franc and percent rows are parsed as written, so amounts reach the
// builders in francs.
Amount ReadRow(std::string_view text, TradeUnit unit) {
  return unit == TradeUnit::Euros ? ConvertAmount(text, {}, ConversionKind::EurosToFrancs) : ParseAmount(text);
}

// The euro figure of a franc amount, converted from its two-decimal text.
Amount EurosOf(Amount francs) { return ConvertAmount(FormatAmount(francs), {}, ConversionKind::FrancsToEuros); }

std::string SharesForAmount(Amount available, Amount price) {
  // With 1000 available at a price of 300, the quotient 3.333… rounds to 3.33.
  const Amount quotient = RoundToAmount(available.ToExtended() / price.ToExtended());
  // Cutting the rounded quotient to a whole count keeps fractional shares out: 3.33 gives 3
  // shares, costing 900, with 100 left.
  const std::int32_t count = quotient.ToExtended().TruncateToInt32();
  const Extended shares = Extended::FromInteger(count);
  const Amount cost = RoundToAmount(shares * price.ToExtended());
  const Amount restFrancs = RoundToAmount(available.ToExtended() - shares * price.ToExtended());
  // From the franc rest, as the cost's euro figure comes from the franc cost: the
  // converted amount less the count times the converted price drifts from the
  // true rest as the count grows.
  const Amount restEuros = EurosOf(restFrancs);

  std::string sentence = " Vous pouvez acheter ";
  sentence += FormatAmount(RoundToAmount(shares));
  sentence += " action";
  // Only a count above one takes the plural, so 0 and 1 stay singular.
  sentence += count > 1 ? "s " : " ";
  sentence += " avec ";
  sentence += FormatAmount(EurosOf(cost));
  sentence += kEuroPieces;
  sentence += FormatAmount(cost);
  sentence += " F ) ";
  // The bare CR puts the rest on a second line of the sentence.
  sentence += '\r';
  sentence += " Reste ";
  sentence += FormatAmount(restEuros);
  sentence += kEuroPieces;
  sentence += FormatAmount(restFrancs);
  sentence += " F )";
  return sentence;
}

std::string SellingPriceForProfit(Amount quantity, Amount buyingPrice, Amount profit) {
  // The profit is spread over the quantity. Buying 10 at 50 for a profit of 200 gives 50 + 200 /
  // 10 = 70.
  const Amount price = RoundToAmount(buyingPrice.ToExtended() + profit.ToExtended() / quantity.ToExtended());
  std::string sentence = " Vous devez vendre \xE0 ";
  sentence += FormatAmount(EurosOf(price));
  sentence += kEuroPieces;
  sentence += FormatAmount(price);
  sentence += " F )";
  return sentence;
}

std::string GainOrLoss(Amount quantity, Amount buyingPrice, Amount sellingPrice) {
  const Extended q = quantity.ToExtended();
  // Positive when the buying total exceeds the selling total. Buying 10 at 50 and selling at 40
  // gives 500 - 400 = 100.
  const Amount loss = RoundToAmount(q * buyingPrice.ToExtended() - q * sellingPrice.ToExtended());
  const Amount bought = RoundToAmount(q * buyingPrice.ToExtended());
  const Amount sold = RoundToAmount(q * sellingPrice.ToExtended());
  // With a negative quantity the totals change sides; choosing by the
  // prices keeps the percentage relative to the buying side's magnitude.
  Amount base;
  Amount other;
  if (buyingPrice > sellingPrice) {
    base = MaxAmount(bought, sold);
    other = MinAmount(bought, sold);
  } else {
    other = MaxAmount(bought, sold);
    base = MinAmount(bought, sold);
  }
  const Extended hundred = Extended::FromInteger(100);
  // For the loss above, base is 500 and other is 400, so 400 / 500 * 100 - 100 = -20. Bought at 40
  // and sold at 50, the result is 500 / 400 * 100 - 100 = 25.
  const Amount percent = RoundToAmount(other.ToExtended() / base.ToExtended() * hundred - hundred);

  std::string sentence = " Vous avez une ";
  // A positive loss reads as a moins-value. Zero or negative reads as a plus-value, and both
  // figures are then printed without their sign.
  sentence += loss > Amount() ? "moins" : "plus";
  sentence += " value de ";
  sentence += FormatAmount(EurosOf(loss.Abs()));
  sentence += kEuroPieces;
  sentence += FormatAmount(loss.Abs());
  sentence += " F ) soit ";
  sentence += FormatAmount(percent);
  sentence += " %";
  return sentence;
}

}  // namespace

std::optional<TradeMethod> TradeMethodAt(int index) {
  switch (index) {
    case static_cast<int>(TradeMethod::SharesForAmount):
    case static_cast<int>(TradeMethod::SellingPriceForProfit):
    case static_cast<int>(TradeMethod::GainOrLoss):
      return static_cast<TradeMethod>(index);
    default:
      return std::nullopt;
  }
}

// Any index outside the list, such as the 255 that LowEightBits makes of -1, falls back to francs
// instead of failing.
TradeUnit TradeUnitAt(int index) {
  switch (index) {
    case static_cast<int>(TradeUnit::Euros):
    case static_cast<int>(TradeUnit::Percent):
      return static_cast<TradeUnit>(index);
    default:
      return TradeUnit::Francs;
  }
}

std::optional<std::string> CalculateTrade(std::optional<TradeMethod> method,
                                          std::string_view text1,
                                          std::string_view text2,
                                          std::string_view text3,
                                          TradeUnit unit2,
                                          TradeUnit unit3) {
  // Row 1 is the quantity of the two calculations after the first.
  if (text1.empty() && method && method != TradeMethod::SharesForAmount) {
    return std::nullopt;
  }
  const Amount v1 = ParseAmount(text1);
  if (text2.empty() || text3.empty()) {
    return std::nullopt;
  }
  const Amount v2 = ReadRow(text2, unit2);
  const Amount v3 = ReadRow(text3, unit3);
  // This test comes after all three reads, so an unreadable amount still raises when no method is
  // chosen. Moving it earlier would silence those errors.
  if (!method) {
    return std::nullopt;
  }

  switch (*method) {
    case TradeMethod::SharesForAmount:
      // Row 1 plays no part here: row 2 is the sum available and row 3 the share price, which must
      // not be zero for the division.
      if (v2.IsZero() || v3.IsZero()) {
        return std::nullopt;
      }
      return SharesForAmount(v2, v3);
    case TradeMethod::SellingPriceForProfit: {
      if (v1.IsZero() || v2.IsZero() || v3.IsZero()) {
        return std::nullopt;
      }
      Amount profit = v3;
      // Row 3 was parsed unconverted, so its raw text goes to the percentage conversion. The base
      // is the purchase total, quantity times buying price.
      if (unit3 == TradeUnit::Percent) {
        const Amount purchase = RoundToAmount(v1.ToExtended() * v2.ToExtended());
        profit = ConvertAmount(FormatAmount(purchase), text3, ConversionKind::Percentage);
      }
      return SellingPriceForProfit(v1, v2, profit);
    }
    case TradeMethod::GainOrLoss:
      if (v1.IsZero() || v2.IsZero() || v3.IsZero()) {
        return std::nullopt;
      }
      return GainOrLoss(v1, v2, v3);
  }
  // Reached only for a method value other than the three named ones.
  return std::nullopt;
}

}  // namespace tarnovex
