#include "watchlist/launch.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "watchlist/link_settings.h"

namespace tarnovex {

void LaunchUrl(const QString& url, const QString& program) {
  if (!program.isEmpty()) {
    const QString path = QStandardPaths::findExecutable(program);
    if (!path.isEmpty() && QProcess::startDetached(path, QStringList{url})) return;
  }
  QDesktopServices::openUrl(QUrl(url));
}

bool OpenQuotePage(QuoteSite site, int fieldNumber, const QString& fieldText) {
  const auto address = QuoteAddress(site, fieldNumber, fieldText);
  if (!address) return false;
  LaunchUrl(*address, QString::fromLatin1(kQuoteBrowser));
  return true;
}

QString MakerWebAddress() { return QString::fromLatin1(link_settings::kMakerWeb); }

QString MakerMailAddress() { return QString::fromLatin1(link_settings::kMakerMail); }

QUrl MakerWebUrl() { return QUrl(QStringLiteral("https://") + MakerWebAddress()); }

QUrl MakerMailUrl() { return QUrl(QStringLiteral("mailto:") + MakerMailAddress()); }

void OpenMakerWeb() { QDesktopServices::openUrl(MakerWebUrl()); }

void OpenMakerMail() { QDesktopServices::openUrl(MakerMailUrl()); }

}  // namespace tarnovex
