/*
 * Holds the fixed table of quote sites and builds a site's address for a watchlist field.
 * QuoteAddress checks the field number and text, then picks the site's code or name template. It
 * lower-cases the text's ASCII letters, percent-encodes its UTF-8 bytes, and wraps the result in
 * https, host, prefix and suffix. A compile-time check rejects any host in the table that is not a
 * bare host name.
 */
#include "watchlist/quote_sites.h"

#include <QByteArray>

#include "watchlist/link_settings.h"

namespace tarnovex {

namespace {

namespace ls = link_settings;

// Shared pieces of the longer templates, used by both the code form and the name form of the sites
// whose two forms agree.
constexpr std::string_view kBoursoramaSuffix = "&choix_bourse=pays%3D33";
constexpr std::string_view kLesEchosPrefix =
    "/BOURSE/fr/frameRecherche.htm?mode=complexe&urlDesti=detail&RECHERCHE.1004=ACTIONS_ONLY"
    "&RECHERCHE.1=paris30&RECHERCHE.1000=";
constexpr std::string_view kAtBoursePrefix =
    "/graphiques/indexg.asp?upper=100&up1=20&up2=&up3=&up4=&lower1=260&l1p1=14&l1p2=3&l1p3=3"
    "&l1p4=&lower2=140&l2p1=14&l2p2=&l2p3=&l2p4=&lower3=150&l3p1=14&l3p2=&l3p3=&l3p4="
    "&lower4=370&l4p1=12&l4p2=26&l4p3=9&l4p4=&chaine=&lindice=&code=";
constexpr std::string_view kAtBourseSuffix = "&code2=&compression=0&timeframe=4&typecourbe=4&largeur=600&hauteur=400";

// The table is indexed by the enum's value, so its rows must keep the enum's order. An extra row
// fails to compile, and a missing row leaves an empty host that the static_assert below rejects.
constexpr std::array<QuoteSiteInfo, kQuoteSites.size()> kSiteTable = {{
    {"Voir le cours sur les Echos", QuotePage::Quote, ls::kHostLesEchos, {kLesEchosPrefix, ""}, {kLesEchosPrefix, ""}},
    {"Voir le cours sur Boursorama",
     QuotePage::Quote,
     ls::kHostBoursorama,
     {"/cours33.phtml?code=", kBoursoramaSuffix},
     {"/resultat_recherche_code.phtml?code=", kBoursoramaSuffix}},
    {"Voir le cours sur la Tribune",
     QuotePage::Quote,
     ls::kHostLaTribune,
     {"/pgm/wb2000.html?mle=/docs/web/doc/tr2000/mle/4tr.mle&&G1_SICOVAM=", ""},
     {"/pgm/wb2000.html?mle=%2Fdocs%2Fweb%2Fdoc%2Ftr2000%2Fmle%2Frecherche.mle&G1_SICOVAM=", ""}},
    {"Voir le cours sur Yahoo", QuotePage::Quote, ls::kHostYahoo, {"/q?m=*&s=", "&d=v1"}, {"/q?m=*&s=", "&d=v1"}},
    {"Voir l'info-conseil sur WebBourse",
     QuotePage::Advice,
     ls::kHostWebBourse,
     {"/Societe.php3?RSicovam=", ""},
     {"/Societe.php3?RSicovam=", ""}},
    {"Voir l'info-conseil sur SelectBourse",
     QuotePage::Advice,
     ls::kHostSelectBourse,
     {"/cto/c/c/?code=", "&opt=0"},
     {"/cto/c/c/?code=", "&opt=1"}},
    {"Voir les graphiques sur AtBourse",
     QuotePage::Charts,
     ls::kHostAtBourse,
     {kAtBoursePrefix, kAtBourseSuffix},
     {kAtBoursePrefix, kAtBourseSuffix}},
}};

constexpr bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The build checks the hosts already; this keeps a hand-edited generated
// header from putting a path, port or scheme into an address.
constexpr bool IsBareHost(std::string_view host) {
  // Only a leading or trailing dot is refused; inner dots and hyphens pass, and no label length is
  // checked.
  if (host.empty() || host.front() == '.' || host.back() == '.') return false;
  for (char c : host) {
    if (!IsHostChar(c)) return false;
  }
  return true;
}

constexpr bool AllHostsBare() {
  for (const auto& info : kSiteTable) {
    if (!IsBareHost(info.host)) return false;
  }
  return true;
}
static_assert(AllHostsBare(), "every quote-site host must be a bare host name");

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Reads each byte as one Latin-1 character; every view passed here, whether the table's strings or
// the output of PercentEncodeBytes, is ASCII.
QString FromView(std::string_view ascii) {
  return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
}

}  // namespace

const QuoteSiteInfo& QuoteSiteInfoFor(QuoteSite site) { return kSiteTable.at(static_cast<std::size_t>(site)); }

QString LowerAscii(QStringView text) {
  QString lowered = text.toString();
  for (QChar& c : lowered) {
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  }
  return lowered;
}

std::string PercentEncodeBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // Three output characters per input byte is the most any byte can take, so the string never
  // reallocates.
  encoded.reserve(bytes.size() * 3);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      encoded += ch;
    } else {
      encoded += '%';
      // High nibble first: a space, 0x20, becomes "%20".
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0x0F];
    }
  }
  return encoded;
}

QString PercentEncodeQueryValue(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return FromView(PercentEncodeBytes(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

// Only the exact texts "" and "0" hold no share; "00" or " 0" still counts as a share.
bool HoldsShare(const QString& fieldText) { return !fieldText.isEmpty() && fieldText != u"0"; }

bool IsCodeField(int fieldNumber) { return fieldNumber >= 1 && fieldNumber <= 10; }

bool IsQuoteField(int fieldNumber) { return fieldNumber >= 1 && fieldNumber <= 20; }

std::optional<QString> QuoteAddress(QuoteSite site, int fieldNumber, const QString& fieldText) {
  // Both checks run before the table lookup. For example, field 12 holding "Ab C" takes the name
  // template and gives the prefix, then "ab%20c", then the suffix.
  if (!IsQuoteField(fieldNumber) || !HoldsShare(fieldText)) return std::nullopt;
  const QuoteSiteInfo& info = QuoteSiteInfoFor(site);
  const AddressTemplate& form = IsCodeField(fieldNumber) ? info.code : info.name;
  return QStringLiteral("https://") + FromView(info.host) + FromView(form.prefix) +
         PercentEncodeQueryValue(LowerAscii(fieldText)) + FromView(form.suffix);
}

}  // namespace tarnovex
