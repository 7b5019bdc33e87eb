/*
 * Opens addresses outside the program. LaunchUrl first tries a named program found on PATH, then
 * falls back to the system's default handler. A failure of that handler becomes a
 * NothingOpensAddress exception with a French message naming the address. OpenQuotePage builds a
 * quote-site address and hands it to LaunchUrl with the quote browser, while the maker links go
 * straight to the default handler.
 */
#include "watchlist/launch.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <string>

#include "watchlist/link_settings.h"

namespace tarnovex {

namespace {

// Every character of the text is in Latin-1, where Windows-1252 agrees with it;
// the address is shown in its encoded, ASCII form.
std::string NothingOpensText(const QUrl& address) {
  return QString::fromUtf8(
             "Impossible d'ouvrir l'adresse %1 : aucun navigateur web ni programme "
             "d'ouverture (xdg-open) n'a été trouvé sur ce système.")
      .arg(QString::fromLatin1(address.toEncoded()))
      .toLatin1()
      .toStdString();
}

void OpenWithSystem(const QUrl& address) {
  // openUrl reports failure only by returning false, so this turns it into an exception, and
  // LaunchUrl and the maker links fail the same way.
  if (!QDesktopServices::openUrl(address)) throw NothingOpensAddress(address);
}

}  // namespace

NothingOpensAddress::NothingOpensAddress(const QUrl& address) : std::runtime_error(NothingOpensText(address)) {}

void LaunchUrl(const QString& url, const QString& program) {
  if (!program.isEmpty()) {
    const QString path = QStandardPaths::findExecutable(program);
    // A program that is found but fails to start does not report an error: it falls through to the
    // default handler.
    if (!path.isEmpty() && QProcess::startDetached(path, QStringList{url})) return;
  }
  OpenWithSystem(QUrl(url));
}

bool OpenQuotePage(QuoteSite site, int fieldNumber, const QString& fieldText) {
  const auto address = QuoteAddress(site, fieldNumber, fieldText);
  // Returning false lets the caller tell a field with no address apart from a failed launch, which
  // throws instead.
  if (!address) return false;
  LaunchUrl(*address, QString::fromLatin1(kQuoteBrowser));
  return true;
}

QString MakerWebAddress() { return QString::fromLatin1(link_settings::kMakerWeb); }

QString MakerMailAddress() { return QString::fromLatin1(link_settings::kMakerMail); }

QUrl MakerWebUrl() { return QUrl(QStringLiteral("https://") + MakerWebAddress()); }

QUrl MakerMailUrl() { return QUrl(QStringLiteral("mailto:") + MakerMailAddress()); }

void OpenMakerWeb() { OpenWithSystem(MakerWebUrl()); }

void OpenMakerMail() { OpenWithSystem(MakerMailUrl()); }

}  // namespace tarnovex
