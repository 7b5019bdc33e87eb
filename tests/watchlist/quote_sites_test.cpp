#include "watchlist/quote_sites.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <set>
#include <string>

namespace tarnovex {
namespace {

// Q and S convert between UTF-8 and QString, so expected values can be written as byte strings.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

std::string S(const QString& text) { return text.toStdString(); }

struct LowerCase {
  const char* name;
  const char* text;  // UTF-8
  const char* lowered;
};

class LowerAsciiTest : public ::testing::TestWithParam<LowerCase> {};

TEST_P(LowerAsciiTest, LowersOnlyAToZ) {
  const QString text = Q(GetParam().text);
  const QString lowered = LowerAscii(text);
  EXPECT_EQ(S(lowered), GetParam().lowered);
  // Sizes must match: lowering maps each UTF-16 unit to one unit and never expands or merges
  // characters.
  EXPECT_EQ(lowered.size(), text.size());
}

// "@AZ[`az{" places the characters just outside 'A'..'Z' and 'a'..'z' beside each bound, so an
// off-by-one in either range changes the output; accented and non-Latin capitals must stay as they
// are.
INSTANTIATE_TEST_SUITE_P(
    Texts,
    LowerAsciiTest,
    ::testing::Values(LowerCase{"Empty", "", ""},
                      LowerCase{"Capitals", "ACIER", "acier"},
                      LowerCase{"Bounds", "@AZ[`az{", "@az[`az{"},
                      LowerCase{"DigitsAndSigns", "12AB-$", "12ab-$"},
                      LowerCase{"AccentedCapitalsStay", "\xC3\x89LYS\xC3\x89\x45", "\xC3\x89lys\xC3\x89\x65"},
                      LowerCase{"NonLatinStays", "\xCE\xA9X\xE2\x82\xAC", "\xCE\xA9x\xE2\x82\xAC"}),
    [](const auto& row) { return std::string(row.param.name); });

struct EncodeCase {
  const char* name;
  const char* text;  // UTF-8
  const char* encoded;
};

class PercentEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(PercentEncodeTest, EncodesEveryByteButUnreserved) {
  // Text is encoded from its UTF-8 bytes and only A to Z, a to z, 0 to 9 and "-._~" stay. So "%41"
  // becomes "%2541": the '%' is encoded itself, never taken as an existing escape.
  EXPECT_EQ(S(PercentEncodeQueryValue(Q(GetParam().text))), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Values,
    PercentEncodeTest,
    ::testing::Values(EncodeCase{"Empty", "", ""},
                      EncodeCase{"Unreserved", "AZaz09-._~", "AZaz09-._~"},
                      EncodeCase{"Space", "air liquide", "air%20liquide"},
                      EncodeCase{"Ampersand", "moet&chandon", "moet%26chandon"},
                      EncodeCase{"QueryDelimiters", "a=b?c#d+e", "a%3Db%3Fc%23d%2Be"},
                      EncodeCase{"Slash", "a/b", "a%2Fb"},
                      EncodeCase{"Percent", "100%", "100%25"},
                      EncodeCase{"AlreadyEncodedIsEncodedAgain", "%41", "%2541"},
                      EncodeCase{"EAcuteAsUtf8", "\xC3\xA9", "%C3%A9"},
                      EncodeCase{"EuroAsUtf8", "\xE2\x82\xAC", "%E2%82%AC"},
                      EncodeCase{"ShellCharacters", "a;b$(c)'\"`|<>\\", "a%3Bb%24%28c%29%27%22%60%7C%3C%3E%5C"},
                      EncodeCase{"ControlCharacters", "\t\r\n", "%09%0D%0A"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PercentEncodeBytesTest, UsesUpperCaseHexForEveryByteValue) {
  for (int b = 0; b < 256; ++b) {
    // Bytes 128 to 255 go in as negative chars where char is signed, yet the expected text comes
    // from the unsigned b, so the encoder must still produce "%80" to "%FF".
    const std::string in(1, static_cast<char>(b));
    const std::string out = PercentEncodeBytes(in);
    const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                            b == '.' || b == '_' || b == '~';
    if (unreserved) {
      EXPECT_EQ(out, in) << "byte " << b;
    } else {
      char expected[4];
      // "%%%02X" writes '%' and two uppercase hex digits, for example "%0A" for byte 10; the
      // 4-byte buffer fits those three characters plus NUL.
      std::snprintf(expected, sizeof expected, "%%%02X", b);
      EXPECT_EQ(out, expected) << "byte " << b;
    }
  }
}

struct AddressCase {
  const char* name;
  QuoteSite site;
  int field;
  const char* text;  // UTF-8
  const char* pathAndQuery;
};

class QuoteAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(QuoteAddressTest, BuildsHttpsAddressFromTemplate) {
  const AddressCase& c = GetParam();
  const auto address = QuoteAddress(c.site, c.field, Q(c.text));
  // Every row holds a share in a field from 1 to 20, so an address must exist before it is
  // dereferenced below.
  ASSERT_TRUE(address.has_value());
  const std::string host(QuoteSiteInfoFor(c.site).host);
  EXPECT_EQ(S(*address), "https://" + host + c.pathAndQuery);

  // The address is a well-formed URL whose host is exactly the setting.
  const QUrl url(*address, QUrl::StrictMode);
  ASSERT_TRUE(url.isValid()) << S(url.errorString());
  EXPECT_EQ(S(url.scheme()), "https");
  EXPECT_EQ(S(url.host()), host);
  // Port -1 and empty user info show that no ':' or '@' from the text or template ended up in the
  // authority.
  EXPECT_EQ(url.port(), -1);
  EXPECT_TRUE(url.userInfo().isEmpty());
}

// The long templates are kept as shared heads, plus a tail for one site, so the code and name rows
// differ only in the value.
constexpr const char* kEchos =
    "/BOURSE/fr/frameRecherche.htm?mode=complexe&urlDesti=detail&RECHERCHE.1004=ACTIONS_ONLY"
    "&RECHERCHE.1=paris30&RECHERCHE.1000=";
constexpr const char* kAtBourseHead =
    "/graphiques/indexg.asp?upper=100&up1=20&up2=&up3=&up4=&lower1=260&l1p1=14&l1p2=3&l1p3=3"
    "&l1p4=&lower2=140&l2p1=14&l2p2=&l2p3=&l2p4=&lower3=150&l3p1=14&l3p2=&l3p3=&l3p4="
    "&lower4=370&l4p1=12&l4p2=26&l4p3=9&l4p4=&chaine=&lindice=&code=";
constexpr const char* kAtBourseTail = "&code2=&compression=0&timeframe=4&typecourbe=4&largeur=600&hauteur=400";

std::string Cat(const char* a, const char* b, const char* c = "") { return std::string(a) + b + c; }

// Owned strings for the rows that are built from the long templates.
const std::string kEchosCode = Cat(kEchos, "12345");
const std::string kEchosName = Cat(kEchos, "acier");
// Defined above the instantiation in the same file, these strings are built before the rows take
// c_str() pointers into them, and they live as long as the test program.
const std::string kAtBourseCode = Cat(kAtBourseHead, "12345", kAtBourseTail);
const std::string kAtBourseName = Cat(kAtBourseHead, "acier", kAtBourseTail);

// Template parts are copied as stored and only the value is lowered and encoded. One site's name
// template carries its fixed path already percent-encoded while its code template writes it raw.
// Code fields lower too ("12AB" gives "12ab"), and " 0" holds a share, its space becoming "%20".
INSTANTIATE_TEST_SUITE_P(
    Sites,
    QuoteAddressTest,
    ::testing::Values(
        AddressCase{"EchosCode", QuoteSite::LesEchos, 1, "12345", kEchosCode.c_str()},
        AddressCase{"EchosName", QuoteSite::LesEchos, 11, "ACIER", kEchosName.c_str()},
        AddressCase{
            "BoursoramaCode", QuoteSite::Boursorama, 1, "12345", "/cours33.phtml?code=12345&choix_bourse=pays%3D33"},
        AddressCase{"BoursoramaName",
                    QuoteSite::Boursorama,
                    11,
                    "ACIER",
                    "/resultat_recherche_code.phtml?code=acier&choix_bourse=pays%3D33"},
        AddressCase{"TribuneCode",
                    QuoteSite::LaTribune,
                    1,
                    "12345",
                    "/pgm/wb2000.html?mle=/docs/web/doc/tr2000/mle/4tr.mle&&G1_SICOVAM=12345"},
        AddressCase{"TribuneName",
                    QuoteSite::LaTribune,
                    11,
                    "ACIER",
                    "/pgm/wb2000.html?mle=%2Fdocs%2Fweb%2Fdoc%2Ftr2000%2Fmle%2Frecherche.mle"
                    "&G1_SICOVAM=acier"},
        AddressCase{"YahooCode", QuoteSite::Yahoo, 1, "12345", "/q?m=*&s=12345&d=v1"},
        AddressCase{"YahooName", QuoteSite::Yahoo, 11, "ACIER", "/q?m=*&s=acier&d=v1"},
        AddressCase{"WebBourseCode", QuoteSite::WebBourse, 1, "12345", "/Societe.php3?RSicovam=12345"},
        AddressCase{"WebBourseName", QuoteSite::WebBourse, 11, "ACIER", "/Societe.php3?RSicovam=acier"},
        AddressCase{"SelectBourseCode", QuoteSite::SelectBourse, 1, "12345", "/cto/c/c/?code=12345&opt=0"},
        AddressCase{"SelectBourseName", QuoteSite::SelectBourse, 11, "ACIER", "/cto/c/c/?code=acier&opt=1"},
        AddressCase{"AtBourseCode", QuoteSite::AtBourse, 1, "12345", kAtBourseCode.c_str()},
        AddressCase{"AtBourseName", QuoteSite::AtBourse, 11, "ACIER", kAtBourseName.c_str()},
        // Field 10 is the last code field and 11 the first name field; 20 the last name field.
        AddressCase{"Field10IsCode", QuoteSite::SelectBourse, 10, "12345", "/cto/c/c/?code=12345&opt=0"},
        AddressCase{"Field11IsName", QuoteSite::SelectBourse, 11, "12345", "/cto/c/c/?code=12345&opt=1"},
        AddressCase{"Field20IsName",
                    QuoteSite::Boursorama,
                    20,
                    "ACIER",
                    "/resultat_recherche_code.phtml?code=acier&choix_bourse=pays%3D33"},
        AddressCase{
            "DoubleZeroIsAShare", QuoteSite::Boursorama, 3, "00", "/cours33.phtml?code=00&choix_bourse=pays%3D33"},
        AddressCase{"CodeFieldWithLetters",
                    QuoteSite::Boursorama,
                    2,
                    "12AB",
                    "/cours33.phtml?code=12ab&choix_bourse=pays%3D33"},
        AddressCase{
            "NameWithSpaceAndAmpersand", QuoteSite::Yahoo, 15, "MOET & CHANDON", "/q?m=*&s=moet%20%26%20chandon&d=v1"},
        AddressCase{"AccentedNameAsUtf8",
                    QuoteSite::WebBourse,
                    12,
                    "\xC3\x89LECTRICIT\xC3\x89",
                    "/Societe.php3?RSicovam=%C3%89lectricit%C3%89"},
        AddressCase{"ShellCharactersStayInTheValue",
                    QuoteSite::SelectBourse,
                    13,
                    "A;$(B)'\"",
                    "/cto/c/c/?code=a%3B%24%28b%29%27%22&opt=1"},
        AddressCase{"LoneZeroWithSpaceIsAShare", QuoteSite::Yahoo, 4, " 0", "/q?m=*&s=%200&d=v1"}),
    [](const auto& row) { return std::string(row.param.name); });

struct NoAddressCase {
  const char* name;
  int field;
  const char* text;
};

class NoQuoteAddressTest : public ::testing::TestWithParam<NoAddressCase> {};

TEST_P(NoQuoteAddressTest, GivesNoAddressOnAnySite) {
  // Each row must give no address on every site in kQuoteSites, so the field and text rules cannot
  // depend on the site.
  for (QuoteSite site : kQuoteSites) {
    EXPECT_FALSE(QuoteAddress(site, GetParam().field, Q(GetParam().text)).has_value())
        << "site " << static_cast<int>(site);
  }
}

// Fields 0, 21 and -1 fall outside 1 to 20, and an empty text or "0" fails in both the code and
// name ranges.
INSTANTIATE_TEST_SUITE_P(Fields,
                         NoQuoteAddressTest,
                         ::testing::Values(NoAddressCase{"EmptyCode", 1, ""},
                                           NoAddressCase{"ZeroCode", 5, "0"},
                                           NoAddressCase{"EmptyName", 11, ""},
                                           NoAddressCase{"ZeroName", 20, "0"},
                                           NoAddressCase{"NoFieldYet", 0, "12345"},
                                           NoAddressCase{"NoteField", 21, "12345"},
                                           NoAddressCase{"NegativeNumber", -1, "12345"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Only the exact text "0" counts as zero: "00", "-0", padded zeros and even a lone space hold a
// share, so no trimming or numeric reading takes place.
TEST(HoldsShareTest, OnlyEmptyAndExactlyZeroHoldNoShare) {
  EXPECT_FALSE(HoldsShare(QString()));
  EXPECT_FALSE(HoldsShare(Q("")));
  EXPECT_FALSE(HoldsShare(Q("0")));
  EXPECT_TRUE(HoldsShare(Q("00")));
  EXPECT_TRUE(HoldsShare(Q(" 0")));
  EXPECT_TRUE(HoldsShare(Q("0 ")));
  EXPECT_TRUE(HoldsShare(Q("-0")));
  EXPECT_TRUE(HoldsShare(Q(" ")));
}

// Exactly the three sites in withNameSearch have a separate name template; every other site uses
// the same prefix and suffix for both field ranges.
TEST(QuoteSiteTableTest, NameTemplatesDifferOnlyForSitesWithANameSearch) {
  const std::set<QuoteSite> withNameSearch = {QuoteSite::Boursorama, QuoteSite::LaTribune, QuoteSite::SelectBourse};
  for (QuoteSite site : kQuoteSites) {
    const QuoteSiteInfo& info = QuoteSiteInfoFor(site);
    const bool same = info.code.prefix == info.name.prefix && info.code.suffix == info.name.suffix;
    EXPECT_EQ(same, withNameSearch.count(site) == 0) << "site " << static_cast<int>(site);
    EXPECT_FALSE(info.host.empty());
    EXPECT_EQ(info.host.find_first_of(":/?#@ \\"), std::string_view::npos) << info.host;
  }
}

TEST(QuoteSiteTableTest, CaptionsAndPagesFollowTheMenuOrder) {
  const struct {
    const char* caption;
    QuotePage page;
  } entries[] = {
      {"Voir le cours sur les Echos", QuotePage::Quote},
      {"Voir le cours sur Boursorama", QuotePage::Quote},
      {"Voir le cours sur la Tribune", QuotePage::Quote},
      {"Voir le cours sur Yahoo", QuotePage::Quote},
      {"Voir l'info-conseil sur WebBourse", QuotePage::Advice},
      {"Voir l'info-conseil sur SelectBourse", QuotePage::Advice},
      {"Voir les graphiques sur AtBourse", QuotePage::Charts},
  };
  // The i-th site is paired with the i-th entry, so kQuoteSites and entries must list the same
  // sites in the same menu order.
  for (std::size_t i = 0; i < kQuoteSites.size(); ++i) {
    EXPECT_EQ(QuoteSiteInfoFor(kQuoteSites[i]).caption, entries[i].caption) << "entry " << i;
    EXPECT_EQ(QuoteSiteInfoFor(kQuoteSites[i]).page, entries[i].page) << "entry " << i;
  }
}

}  // namespace
}  // namespace tarnovex
