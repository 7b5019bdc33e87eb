/*
 * Checks how addresses are opened: LaunchUrl with a named browser, OpenQuotePage, the maker's web
 * and mail links, and the NothingOpensAddress error raised when nothing can open an address, run
 * as a Qt Test. Each test gets a fresh temporary folder from init and may write a shell script
 * into its bin subfolder that records its arguments, then points PATH at that folder. cleanup
 * restores the PATH saved in init and deletes the folder. A browser run is proven by the script's
 * record file and a handoff to the system's URL handlers by catcher_.urls, so most tests assert
 * which of the two happened and that the other did not.
 */
#include "watchlist/launch.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include "tests/support/url_catcher.h"
#include "watchlist/quote_sites.h"

namespace tarnovex {

// Copies the site's host from a string view using its explicit size, since the view's data need
// not end in NUL.
QByteArray Host(QuoteSite site) {
  const auto host = QuoteSiteInfoFor(site).host;
  return QByteArray(host.data(), static_cast<qsizetype>(host.size()));
}

class LaunchTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void namedBrowserGetsTheAddressAsItsOneArgument_data();
  void namedBrowserGetsTheAddressAsItsOneArgument();
  void defaultHandlerOpensWhenNoBrowserStarts_data();
  void defaultHandlerOpensWhenNoBrowserStarts();
  void quotePageOpensOnlyForAFieldHoldingAShare_data();
  void quotePageOpensOnlyForAFieldHoldingAShare();
  void makerLinksOpenWithTheDefaultHandlers();
  void addressNothingOpensIsReported_data();
  void addressNothingOpensIsReported();

 private:
  QString InstallFakeBrowser(bool executable);
  // Replaces PATH wholesale; savedPath_ taken in init is the only copy of the original, which
  // cleanup puts back.
  void UsePath(const QString& path) { qputenv("PATH", QFile::encodeName(path)); }
  // Any browser of the machine's comes after the fake one.
  void UseFakeBrowserFirst() {
    // Joining with ':' assumes a POSIX PATH, matching the /bin/sh script the fake browser is
    // written in.
    UsePath(dir_->filePath(QStringLiteral("bin")) + QLatin1Char(':') + QString::fromLocal8Bit(savedPath_));
  }

  // Held by unique_ptr so each init builds a new folder and cleanup's reset removes it with its
  // contents before the next test.
  std::unique_ptr<QTemporaryDir> dir_;
  QByteArray savedPath_;
  // Any address that reaches the system's handlers lands here, never in a real browser.
  tsupport::UrlCatcher catcher_;
};

void LaunchTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("bin")));
  // Saved here, before any test rewrites PATH, so cleanup always restores the real value.
  savedPath_ = qgetenv("PATH");
  // Emptied per test so a URL caught in one test cannot satisfy the next test's count.
  catcher_.urls.clear();
}

void LaunchTest::cleanup() {
  qputenv("PATH", savedPath_);
  dir_.reset();
}

// A stand-in browser that records its arguments, NUL-separated so that any
// character survives, and publishes the record in one rename.
QString LaunchTest::InstallFakeBrowser(bool executable) {
  // The script lives under bin, so it is only found when PATH includes that subfolder; the record
  // sits outside bin.
  const QString browser = dir_->filePath(QStringLiteral("bin/iexplore.exe"));
  const QString record = dir_->filePath(QStringLiteral("args"));
  QFile script(browser);
  if (!script.open(QIODevice::WriteOnly)) return {};
  // A run with one argument leaves exactly one NUL in the record, which is what the tests count. A
  // run that never happens leaves neither args nor args.part.
  script.write("#!/bin/sh\nout='" + QFile::encodeName(record) +
               "'\n: > \"$out.part\"\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
               "/bin/mv \"$out.part\" \"$out\"\n");
  script.close();
  // Without ExeOwner the file is still found on PATH but cannot be started, which is the "browser
  // not executable" row's case.
  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
  if (executable) permissions |= QFile::ExeOwner;
  script.setPermissions(permissions);
  // Returns the record's path, or an empty string when the script could not be written, which
  // every caller checks with QVERIFY.
  return record;
}

void LaunchTest::namedBrowserGetsTheAddressAsItsOneArgument_data() {
  QTest::addColumn<QString>("url");
  // @DIR@ becomes the test's folder: a shell that ran any of these would leave
  // a file named "pwned" there.
  QTest::newRow("quote address") << *QuoteAddress(QuoteSite::Boursorama, 1, QStringLiteral("12345"));
  QTest::newRow("quote address from hostile name")
      << *QuoteAddress(QuoteSite::Yahoo, 12, QStringLiteral("A;touch @DIR@/pwned $(id) 'x\" &"));
  QTest::newRow("raw semicolon") << QStringLiteral("https://h.example/?q=a;touch @DIR@/pwned");
  QTest::newRow("raw command substitution") << QStringLiteral("$(touch @DIR@/pwned)");
  QTest::newRow("raw backquotes") << QStringLiteral("`touch @DIR@/pwned`");
  QTest::newRow("raw quotes and spaces") << QStringLiteral("a 'b c' \"d e\" & touch @DIR@/pwned &");
  QTest::newRow("raw pipe and redirect") << QStringLiteral("x | touch @DIR@/pwned > @DIR@/pwned");
  QTest::newRow("raw leading dash") << QStringLiteral("--new-window https://h.example/");
  QTest::newRow("raw non-ASCII") << QString::fromUtf8("https://h.example/?q=\xC3\xA9\xE2\x82\xAC");
}

void LaunchTest::namedBrowserGetsTheAddressAsItsOneArgument() {
  QFETCH(QString, url);
  // @DIR@ is replaced at run time because the folder's path only exists after init.
  url.replace(QStringLiteral("@DIR@"), dir_->path());
  const QString record = InstallFakeBrowser(true);
  QVERIFY(!record.isEmpty());
  UseFakeBrowserFirst();

  LaunchUrl(url, QString::fromLatin1(kQuoteBrowser));

  // Polled for up to 10000 ms, since the record appears only once the started script has run; the
  // script's rename means it is complete when it exists.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
  QFile file(record);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray arguments = file.readAll();
  // One NUL means exactly one argument; chopped(1) drops that terminator before the comparison
  // with the address.
  QCOMPARE(arguments.count('\0'), 1);
  QCOMPARE(QString::fromUtf8(arguments.chopped(1)), url);
  // No "pwned" file and no caught URL show that nothing ran the address as shell text and no
  // fallback fired alongside the browser.
  QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("pwned"))));
  QVERIFY(catcher_.urls.isEmpty());
}

void LaunchTest::defaultHandlerOpensWhenNoBrowserStarts_data() {
  QTest::addColumn<QString>("program");
  QTest::addColumn<bool>("fakeOnPath");
  QTest::addColumn<bool>("fakeExecutable");
  QTest::addColumn<QString>("url");
  // These texts hold a share, so QuoteAddress is expected to return a value that can be
  // dereferenced.
  const QString boursorama = *QuoteAddress(QuoteSite::Boursorama, 11, QStringLiteral("AIR LIQUIDE"));
  const QString tribune = *QuoteAddress(QuoteSite::LaTribune, 11, QString::fromUtf8("SOCI\xC3\x89T\xC3\x89"));
  const QString yahoo = *QuoteAddress(QuoteSite::Yahoo, 1, QStringLiteral("12345"));
  // Rows: PATH without the bin subfolder; bin on PATH but the script not executable; and a
  // runnable script with an empty program name, which must not start it.
  QTest::newRow("no browser on path") << QString::fromLatin1(kQuoteBrowser) << false << false << boursorama;
  QTest::newRow("browser not executable") << QString::fromLatin1(kQuoteBrowser) << true << false << tribune;
  QTest::newRow("no program named") << QString() << true << true << yahoo;
}

void LaunchTest::defaultHandlerOpensWhenNoBrowserStarts() {
  QFETCH(QString, program);
  QFETCH(bool, fakeOnPath);
  QFETCH(bool, fakeExecutable);
  QFETCH(QString, url);
  const QString record = InstallFakeBrowser(fakeExecutable);
  QVERIFY(!record.isEmpty());
  // Only the test's own folder is searched, so a browser of the machine's never counts.
  UsePath(fakeOnPath ? dir_->filePath(QStringLiteral("bin")) : dir_->path());

  LaunchUrl(url, program);

  QCOMPARE(catcher_.urls.size(), 1);
  // Compared fully encoded because QuoteAddress already percent-encodes its value, so the caught
  // URL should match it character for character.
  QCOMPARE(catcher_.urls.front().toString(QUrl::FullyEncoded), url);
  // The 200 ms wait gives a wrongly started script time to leave its record or part file before
  // the checks that neither exists.
  QTest::qWait(200);
  QVERIFY(!QFile::exists(record));
  QVERIFY(!QFile::exists(record + QStringLiteral(".part")));
}

void LaunchTest::quotePageOpensOnlyForAFieldHoldingAShare_data() {
  QTest::addColumn<int>("site");
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("pathAndQuery");  // empty: nothing opens
  // Fields 1 to 10 use the code template and 11 to 20 the name template, which lowers "ACIER" to
  // "acier". "00" still holds a share, while "0", an empty name and field 0 open nothing.
  QTest::newRow("code to Boursorama") << int(QuoteSite::Boursorama) << 1 << QStringLiteral("12345")
                                      << QStringLiteral("/cours33.phtml?code=12345&choix_bourse=pays%3D33");
  QTest::newRow("name to SelectBourse") << int(QuoteSite::SelectBourse) << 11 << QStringLiteral("ACIER")
                                        << QStringLiteral("/cto/c/c/?code=acier&opt=1");
  QTest::newRow("double zero") << int(QuoteSite::WebBourse) << 10 << QStringLiteral("00")
                               << QStringLiteral("/Societe.php3?RSicovam=00");
  QTest::newRow("lone zero") << int(QuoteSite::Yahoo) << 2 << QStringLiteral("0") << QString();
  QTest::newRow("empty name") << int(QuoteSite::Yahoo) << 12 << QString() << QString();
  QTest::newRow("no field pressed yet") << int(QuoteSite::Yahoo) << 0 << QStringLiteral("12345") << QString();
}

void LaunchTest::quotePageOpensOnlyForAFieldHoldingAShare() {
  QFETCH(int, site);
  QFETCH(int, field);
  QFETCH(QString, text);
  QFETCH(QString, pathAndQuery);
  const QString record = InstallFakeBrowser(true);
  QVERIFY(!record.isEmpty());
  // Only bin is on PATH here, so the fake is the one browser OpenQuotePage can reach.
  UsePath(dir_->filePath(QStringLiteral("bin")));

  const bool opened = OpenQuotePage(static_cast<QuoteSite>(site), field, text);

  // The return value must report whether a page was opened.
  QCOMPARE(opened, !pathAndQuery.isEmpty());
  if (pathAndQuery.isEmpty()) {
    QTest::qWait(300);
    QVERIFY(!QFile::exists(record));
    QVERIFY(!QFile::exists(record + QStringLiteral(".part")));
  } else {
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString host = QString::fromLatin1(QuoteSiteInfoFor(static_cast<QuoteSite>(site)).host);
    // The whole record must be the https address followed by a single NUL terminator.
    QCOMPARE(file.readAll(), (QStringLiteral("https://") + host + pathAndQuery).toUtf8() + '\0');
  }
  QVERIFY(catcher_.urls.isEmpty());
}

void LaunchTest::makerLinksOpenWithTheDefaultHandlers() {
  // Both links go to the system handlers, so the catcher holds them in call order.
  OpenMakerWeb();
  OpenMakerMail();
  QCOMPARE(catcher_.urls.size(), 2);
  QCOMPARE(catcher_.urls[0].toString(QUrl::FullyEncoded), QStringLiteral("https://") + MakerWebAddress());
  // MakerWebAddress carries no scheme; its text before the first '/' must be exactly what QUrl
  // parses as the host.
  QCOMPARE(catcher_.urls[0].host(), MakerWebAddress().section(QLatin1Char('/'), 0, 0));
  QVERIFY(!MakerWebAddress().contains(QStringLiteral("://")));
  QCOMPARE(catcher_.urls[1].scheme(), QStringLiteral("mailto"));
  QCOMPARE(catcher_.urls[1].path(), MakerMailAddress());
  // The mailto URL's text is just "mailto:" plus the address, so the address needs no encoding.
  QCOMPARE(MakerMailUrl().toString(), QStringLiteral("mailto:") + MakerMailAddress());
  QVERIFY(MakerMailAddress().contains(QLatin1Char('@')));
}

// With no browser on PATH and no handler, the offscreen platform opens nothing,
// as a desktop without xdg-open and browser does: the user must be told.
void LaunchTest::addressNothingOpensIsReported_data() {
  QTest::addColumn<int>("link");  // 0 a quote page, 1 the maker's web page, 2 its mail
  QTest::addColumn<QByteArray>("address");
  // The quote page address is spelled out from the host bytes, while the maker rows reuse the
  // encoded form of their URLs.
  QTest::newRow("quote page") << 0
                              << ("https://" + Host(QuoteSite::Boursorama) +
                                  "/cours33.phtml?code=12345&choix_bourse=pays%3D33");
  QTest::newRow("maker's web page") << 1 << MakerWebUrl().toEncoded();
  QTest::newRow("maker's mail") << 2 << MakerMailUrl().toEncoded();
}

void LaunchTest::addressNothingOpensIsReported() {
  QFETCH(int, link);
  QFETCH(QByteArray, address);
  for (const char* scheme : {"http", "https", "mailto"}) {
    // With the handlers for all three schemes removed, the offscreen platform has nothing to hand
    // the address to.
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  // PATH without bin holds no browser.
  UsePath(dir_->path());
  QByteArray message;
  // If no NothingOpensAddress is thrown, message stays empty and the comparison below fails.
  try {
    if (link == 0) OpenQuotePage(QuoteSite::Boursorama, 1, QStringLiteral("12345"));
    if (link == 1) OpenMakerWeb();
    if (link == 2) OpenMakerMail();
  } catch (const NothingOpensAddress& error) {
    message = error.what();
  }
  // Windows-1252 bytes, as the error box expects them.
  QCOMPARE(message,
           "Impossible d'ouvrir l'adresse " + address +
               " : aucun navigateur web ni programme d'ouverture (xdg-open) n'a "
               "\xE9t\xE9 trouv\xE9 sur ce syst\xE8me.");
}

}  // namespace tarnovex

QTEST_MAIN(tarnovex::LaunchTest)
#include "launch_test.moc"
