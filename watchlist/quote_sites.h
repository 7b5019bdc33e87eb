// The seven quote sites of the watchlist's right-click menu and the addresses
// built for a watchlist field.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnovex {

// In the order of the menu's entries.
enum class QuoteSite {
  LesEchos,
  Boursorama,
  LaTribune,
  Yahoo,
  WebBourse,
  SelectBourse,
  AtBourse,
};

inline constexpr std::array<QuoteSite, 7> kQuoteSites = {
    QuoteSite::LesEchos,
    QuoteSite::Boursorama,
    QuoteSite::LaTribune,
    QuoteSite::Yahoo,
    QuoteSite::WebBourse,
    QuoteSite::SelectBourse,
    QuoteSite::AtBourse,
};

// Path-and-query text on either side of the field's value.
struct AddressTemplate {
  std::string_view prefix;
  std::string_view suffix;
};

// What a site's page shows; the menu sets each kind apart with a separator line.
enum class QuotePage {
  Quote,
  Advice,
  Charts,
};

struct QuoteSiteInfo {
  std::string_view caption;  // the menu entry's text
  QuotePage page;
  std::string_view host;  // a build setting
  AddressTemplate code;   // for code fields, numbers 1 to 10
  AddressTemplate name;   // for name fields, numbers 11 to 20
};

const QuoteSiteInfo& QuoteSiteInfoFor(QuoteSite site);

// Only the letters A to Z change; accented capitals and every other
// character stay, so the length is kept.
QString LowerAscii(QStringView text);

// Query-value encoding: the unreserved bytes A-Z a-z 0-9 - . _ ~ stay, every
// other byte becomes "%" and two upper-case hexadecimal digits.
std::string PercentEncodeBytes(std::string_view bytes);
// The same over the text's UTF-8 bytes, so "é" becomes "%C3%A9".
QString PercentEncodeQueryValue(const QString& text);

// A field with no text, or exactly "0", holds no share: no menu of sites
// opens over it and no address is built from it.
bool HoldsShare(const QString& fieldText);

// The watchlist fields that carry the menu of sites: 1 to 10 hold codes,
// 11 to 20 names.
bool IsCodeField(int fieldNumber);
bool IsQuoteField(int fieldNumber);

// "https://" + host + prefix + encoded lower-cased text + suffix, with the
// code template for fields up to 10 and the name template from 11. No address
// for a field outside 1 to 20 or one that holds no share.
std::optional<QString> QuoteAddress(QuoteSite site, int fieldNumber, const QString& fieldText);

}  // namespace tarnovex
