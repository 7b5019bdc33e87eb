// Opening addresses in the user's browser and mail program.
#pragma once

#include <QString>
#include <QUrl>

#include <stdexcept>

#include "watchlist/quote_sites.h"

namespace tarnovex {

// The browser the quote-site links name.
inline constexpr char kQuoteBrowser[] = "iexplore.exe";

// No program could open an address: the user has no browser or mail program
// that the system knows of. what() is the error box's French text, in
// Windows-1252, and names the address.
class NothingOpensAddress : public std::runtime_error {
 public:
  explicit NothingOpensAddress(const QUrl& address);
};

// Starts `program`, found on PATH, with `url` as its one argument, as a
// process of its own: no command interpreter sees the address. With no
// program named, none of that name found, or one that cannot start, the
// system's default handler opens the address instead. Nothing waits for the
// browser. Throws NothingOpensAddress when the default handler cannot start
// either (no xdg-open and no browser).
void LaunchUrl(const QString& url, const QString& program);

// Opens the site's page for a watchlist field in the quote browser. Returns
// false, and opens nothing, when the field yields no address; throws as
// LaunchUrl does.
bool OpenQuotePage(QuoteSite site, int fieldNumber, const QString& fieldText);

// The maker's addresses as the about panel shows them, and as they open.
QString MakerWebAddress();  // host and path, no scheme
QString MakerMailAddress();
QUrl MakerWebUrl();   // "https://" and the web address
QUrl MakerMailUrl();  // "mailto:" and the mail address

// The about panel's links: the default browser and the default mail program.
// Both throw NothingOpensAddress when the system cannot open the address.
void OpenMakerWeb();
void OpenMakerMail();

}  // namespace tarnovex
