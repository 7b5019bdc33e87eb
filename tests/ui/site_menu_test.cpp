// The watchlist fields' menu of quote sites and the about panel's links, through the
// real fields, menu and labels; the addresses reach the test instead of a browser.

#include "tests/ui/window_fixture.h"

#include "tests/support/url_catcher.h"
#include "watchlist/launch.h"
#include "watchlist/quote_sites.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace tarnovex;
using namespace tarnovex::uitest;

namespace {

QString Host(QuoteSite site) { return QString::fromLatin1(QuoteSiteInfoFor(site).host); }

}  // namespace

// One window serves every test function: initTestCase builds it and opens the watchlist panel
// once, and init restores empty fields, an empty catcher and the focus before each function, so no
// function sees another's text, addresses or open menu.
class SiteMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();
  void menuOpensOnlyOverAFieldHoldingAShare_data();
  void menuOpensOnlyOverAFieldHoldingAShare();
  void menuRuleIsTestedAtEveryPress();
  void everyButtonRecordsTheField();
  void entriesOpenTheSitesPageForThePressedField_data();
  void entriesOpenTheSitesPageForThePressedField();
  void entryUsesThePresentTextOfTheLastPressedField();
  void entryBeforeAnyPressOpensNothing();
  void menuKeyRecordsTheFieldBeforeTheMenuOpens_data();
  void menuKeyRecordsTheFieldBeforeTheMenuOpens();
  void aboutLinksOpenWhatTheyShow();
  void aPageNothingOpensIsReportedInTheErrorBox();

 private:
  MainWindow& window() { return fixture_->window(); }
  AppState& state() { return fixture_->state(); }
  // Fields are numbered 1 to 30; the rows here use 1 to 10 for codes, 11 to 20 for names, and 28
  // as a note field, which has no menu.
  platform::Entry* Field(int number) { return window().watchlistPanel().Field(number); }
  QWidget* Menu() { return window().siteMenu().menu; }
  // Finds the entry by its site, where the overload below goes by the object name.
  QAction* Entry(QuoteSite site) { return window().siteMenu().Entry(site); }
  // The entry's design name, as the menu knows it.
  QAction* Entry(const QString& name) { return window().siteMenu().menu->findChild<QAction*>(name); }
  // Closes any popup still up and waits until none is left, so the next press starts from a closed
  // menu.
  void CloseMenu();

  // An empty folder that becomes the whole PATH while the tests run; it must exist, hence the
  // check once the application is prepared.
  QTemporaryDir folder_;
  // The PATH the process started with, put back by cleanupTestCase after the window is gone.
  QByteArray savedPath_;
  // Held by pointer so the window is built only after PATH is changed, and destroyed before PATH
  // is restored.
  std::unique_ptr<WindowFixture> fixture_;
  // The addresses the entries and links open, in place of a browser.
  tsupport::UrlCatcher catcher_;
};

void SiteMenuTest::initTestCase() {
  PrepareApplicationAsTheProgramDoes();
  QVERIFY(folder_.isValid());
  // No "iexplore.exe" can be found, so every address reaches the catcher.
  savedPath_ = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(folder_.path()));
  // The window is built only once PATH names the empty folder, and it is shown and checked before
  // any test function runs.
  fixture_ = std::make_unique<WindowFixture>();
  QVERIFY(fixture_->Show());
  // The watchlist panel opened by its button: in view, each field numbered.
  Apply(*fixture_, Before::WatchlistOpen);
}

void SiteMenuTest::init() {
  // Each function counts its own addresses from zero.
  catcher_.urls.clear();
  // The window is shared, so text from an earlier function would still hold a code or name and
  // change whether the menu opens.
  for (int number = 1; number <= 30; ++number) Field(number)->clear();
  // A closed menu leaves no window active on the offscreen platform.
  QApplication::setActiveWindow(&window());
  // Waits for the activation to land, since the focus and popup checks need the main window
  // active.
  QVERIFY(QTest::qWaitForWindowActive(&window()));
  // Field 30 is a note field that no function presses, so a focus check after a press shows that
  // the press moved the focus.
  Field(30)->setFocus();
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Field(30)));
}

// A menu left open would otherwise still be the active popup when the next function checks for
// none.
void SiteMenuTest::cleanup() { CloseMenu(); }

void SiteMenuTest::cleanupTestCase() {
  // The window goes first, while PATH still names the empty folder.
  fixture_.reset();
  qputenv("PATH", savedPath_);
}

void SiteMenuTest::CloseMenu() {
  // Closes whichever popup is active, not only the site menu.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  // Closing can finish through queued events, so this polls until no popup is left or the timeout
  // fails the test.
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

// The rows test the rule that the menu opens unless the field's text is empty or exactly "0".
// Because "00" opens, the text is compared as text rather than read as a number, and code and name
// fields follow the same rule.
void SiteMenuTest::menuOpensOnlyOverAFieldHoldingAShare_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("opens");
  QTest::newRow("code") << 1 << QStringLiteral("12345") << true;
  QTest::newRow("empty code") << 2 << QString() << false;
  QTest::newRow("zero code") << 3 << QStringLiteral("0") << false;
  QTest::newRow("double zero code") << 4 << QStringLiteral("00") << true;
  QTest::newRow("code with letters") << 5 << QStringLiteral("12AB") << true;
  QTest::newRow("last code field") << 10 << QStringLiteral("7") << true;
  QTest::newRow("name") << 11 << QStringLiteral("ACIER") << true;
  QTest::newRow("zero name") << 15 << QStringLiteral("0") << false;
  QTest::newRow("empty last name") << 20 << QString() << false;
}

void SiteMenuTest::menuOpensOnlyOverAFieldHoldingAShare() {
  QFETCH(int, field);
  QFETCH(QString, text);
  QFETCH(bool, opens);
  Field(field)->setText(text);

  // The press records the field whether or not the menu opens, as the next check shows for the
  // empty and "0" rows.
  QTest::mouseClick(Field(field), Qt::RightButton);

  QCOMPARE(int(state().PressedFieldNumber), field);
  // autoPopup is set at each press to whether this field's text allows the menu.
  QCOMPARE(window().siteMenu().menu->autoPopup(), opens);
  if (opens) {
    QCOMPARE(QApplication::activePopupWidget(), Menu());
    // The open menu leaves the keyboard focus on the pressed field.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Field(field)));
  } else {
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
  }
}

// The rule is checked at each press against the present text: the same field opens with "12345",
// stays shut once emptied, and opens again with "00".
void SiteMenuTest::menuRuleIsTestedAtEveryPress() {
  Field(6)->setText(QStringLiteral("12345"));
  QTest::mouseClick(Field(6), Qt::RightButton);
  QCOMPARE(QApplication::activePopupWidget(), Menu());
  // Closed here so the next press is not taken by the open menu.
  CloseMenu();

  Field(6)->clear();
  QTest::mouseClick(Field(6), Qt::RightButton);
  QCOMPARE(QApplication::activePopupWidget(), nullptr);

  Field(6)->setText(QStringLiteral("00"));
  QTest::mouseClick(Field(6), Qt::RightButton);
  QCOMPARE(QApplication::activePopupWidget(), Menu());
}

// Left and middle presses also record the field and set autoPopup, though neither shows the menu:
// "ACIER" in field 18 allows it, and "0" in field 8 does not.
void SiteMenuTest::everyButtonRecordsTheField() {
  Field(8)->setText(QStringLiteral("0"));
  Field(18)->setText(QStringLiteral("ACIER"));
  QTest::mouseClick(Field(18), Qt::LeftButton);
  QCOMPARE(int(state().PressedFieldNumber), 18);
  QVERIFY(window().siteMenu().menu->autoPopup());
  QTest::mouseClick(Field(8), Qt::MiddleButton);
  QCOMPARE(int(state().PressedFieldNumber), 8);
  QVERIFY(!window().siteMenu().menu->autoPopup());
  // A note field carries no menu and leaves the record alone.
  QTest::mouseClick(Field(28), Qt::RightButton);
  QCOMPARE(int(state().PressedFieldNumber), 8);
}

// Each row pairs an entry's object name, spelled as the menu has it, with the path and query its
// site gets, once from a code field and once from a name field; for several sites the two differ
// in path or query.
void SiteMenuTest::entriesOpenTheSitesPageForThePressedField_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<int>("site");
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("pathAndQuery");
  // This site's query ends with the searched text, so each row appends the lowered text.
  const QString echos = QStringLiteral(
      "/BOURSE/fr/frameRecherche.htm?mode=complexe&urlDesti=detail"
      "&RECHERCHE.1004=ACTIONS_ONLY&RECHERCHE.1=paris30&RECHERCHE.1000=");
  // One site puts the text between a fixed head and tail, split here so that rows can insert
  // "12ab" or "acier" between them.
  const QString atHead = QStringLiteral(
      "/graphiques/indexg.asp?upper=100&up1=20&up2=&up3=&up4=&lower1=260&l1p1=14&l1p2=3"
      "&l1p3=3&l1p4=&lower2=140&l2p1=14&l2p2=&l2p3=&l2p4=&lower3=150&l3p1=14&l3p2=&l3p3="
      "&l3p4=&lower4=370&l4p1=12&l4p2=26&l4p3=9&l4p4=&chaine=&lindice=&code=");
  const QString atTail = QStringLiteral("&code2=&compression=0&timeframe=4&typecourbe=4&largeur=600&hauteur=400");
  struct Row {
    const char* name;
    const char* entry;
    QuoteSite site;
    int field;
    const char* text;
    QString pathAndQuery;
  };
  // Traced from the rows: ASCII letters are lowered ("ACIER" to "acier", "12AB" to "12ab"); "MOET
  // & CHANDON" goes out as "moet%20%26%20chandon"; the UTF-8 row's non-ASCII letters are not
  // lowered but sent as percent-encoded bytes; and one site's query carries opt=0 for a code field
  // and opt=1 for a name field.
  const Row rows[] = {
      {"Echos code", "LancerURL1", QuoteSite::LesEchos, 1, "12345", echos + "12345"},
      {"Echos name", "LancerURL1", QuoteSite::LesEchos, 11, "ACIER", echos + "acier"},
      {"Boursorama code",
       "LancerURL2",
       QuoteSite::Boursorama,
       2,
       "12345",
       "/cours33.phtml?code=12345&choix_bourse=pays%3D33"},
      {"Boursorama name",
       "LancerURL2",
       QuoteSite::Boursorama,
       12,
       "ACIER",
       "/resultat_recherche_code.phtml?code=acier&choix_bourse=pays%3D33"},
      {"Tribune code",
       "LancerURL3",
       QuoteSite::LaTribune,
       3,
       "12345",
       "/pgm/wb2000.html?mle=/docs/web/doc/tr2000/mle/4tr.mle&&G1_SICOVAM=12345"},
      {"Tribune name",
       "LancerURL3",
       QuoteSite::LaTribune,
       13,
       "ACIER",
       "/pgm/wb2000.html?mle=%2Fdocs%2Fweb%2Fdoc%2Ftr2000%2Fmle%2Frecherche.mle&G1_SICOVAM=acier"},
      {"Yahoo code", "LanceURL4", QuoteSite::Yahoo, 4, "12345", "/q?m=*&s=12345&d=v1"},
      {"Yahoo name", "LanceURL4", QuoteSite::Yahoo, 14, "MOET & CHANDON", "/q?m=*&s=moet%20%26%20chandon&d=v1"},
      {"WebBourse code", "LancerURL5", QuoteSite::WebBourse, 5, "12345", "/Societe.php3?RSicovam=12345"},
      {"WebBourse name",
       "LancerURL5",
       QuoteSite::WebBourse,
       15,
       "\xC3\x89LECTRICIT\xC3\x89",
       "/Societe.php3?RSicovam=%C3%89lectricit%C3%89"},
      {"SelectBourse code", "LancerURL6", QuoteSite::SelectBourse, 10, "00", "/cto/c/c/?code=00&opt=0"},
      {"SelectBourse name", "LancerURL6", QuoteSite::SelectBourse, 11, "ACIER", "/cto/c/c/?code=acier&opt=1"},
      {"AtBourse code", "LancerURL7", QuoteSite::AtBourse, 7, "12AB", atHead + "12ab" + atTail},
      {"AtBourse name", "LancerURL7", QuoteSite::AtBourse, 20, "ACIER", atHead + "acier" + atTail},
  };
  // The site goes in as an int to match its column and is cast back to find the host; the text is
  // read as UTF-8 so the non-ASCII row reaches the field as whole characters.
  for (const Row& row : rows) {
    QTest::newRow(row.name) << QString::fromLatin1(row.entry) << int(row.site) << row.field
                            << QString::fromUtf8(row.text) << row.pathAndQuery;
  }
}

void SiteMenuTest::entriesOpenTheSitesPageForThePressedField() {
  QFETCH(QString, entry);
  QFETCH(int, site);
  QFETCH(int, field);
  QFETCH(QString, text);
  QFETCH(QString, pathAndQuery);
  Field(field)->setText(text);
  // The entry needs both a recorded field and text in it, and this press gives it both.
  QTest::mouseClick(Field(field), Qt::RightButton);
  QCOMPARE(QApplication::activePopupWidget(), Menu());

  // Triggering the action runs the entry's handler directly, without a click on the menu.
  Entry(entry)->trigger();

  // One trigger opens exactly one address.
  QCOMPARE(catcher_.urls.size(), 1);
  // Compared fully encoded, so every percent escape in the expected path must match.
  QCOMPARE(catcher_.urls.front().toString(QUrl::FullyEncoded),
           QStringLiteral("https://") + Host(static_cast<QuoteSite>(site)) + pathAndQuery);
}

// The entry reads the number recorded at the last press and that field's text at the moment it is
// triggered: fields 3 and then 14 are pressed, so the site's name path is opened for field 14's
// "ACIER".
void SiteMenuTest::entryUsesThePresentTextOfTheLastPressedField() {
  Field(3)->setText(QStringLiteral("111"));
  Field(14)->setText(QStringLiteral("ACIER"));
  QTest::mouseClick(Field(3), Qt::RightButton);
  // Closed so the second press reaches field 14 and not the open menu.
  CloseMenu();
  QTest::mouseClick(Field(14), Qt::RightButton);
  Entry("LancerURL2")->trigger();
  QCOMPARE(catcher_.urls.size(), 1);
  QCOMPARE(catcher_.urls.front().path(), QStringLiteral("/resultat_recherche_code.phtml"));
  CloseMenu();

  // Emptied, or set to "0", after the press: the entries open nothing.
  Field(14)->clear();
  Entry("LancerURL2")->trigger();
  Field(14)->setText(QStringLiteral("0"));
  Entry("LanceURL4")->trigger();
  // Neither trigger added an address, so the count stays at the earlier one.
  QCOMPARE(catcher_.urls.size(), 1);

  // Changed after the press: the entry sends the present text.
  Field(14)->setText(QStringLiteral("AXA"));
  Entry("LanceURL4")->trigger();
  QCOMPARE(catcher_.urls.size(), 2);
  // The entry read "AXA" at trigger time and lowered it.
  QCOMPARE(catcher_.urls.back().query(QUrl::FullyEncoded), QStringLiteral("m=*&s=axa&d=v1"));
}

// Number 0 stands for no recorded press: with it, none of the seven entries opens anything, even
// though field 1 holds a code.
void SiteMenuTest::entryBeforeAnyPressOpensNothing() {
  // The window is shared, so the recorded number is saved here and put back for the functions that
  // follow.
  const std::uint8_t saved = state().PressedFieldNumber;
  state().PressedFieldNumber = 0;
  Field(1)->setText(QStringLiteral("12345"));
  for (const char* entry :
       {"LancerURL1", "LancerURL2", "LancerURL3", "LanceURL4", "LancerURL5", "LancerURL6", "LancerURL7"}) {
    Entry(entry)->trigger();
  }
  QVERIFY(catcher_.urls.isEmpty());
  state().PressedFieldNumber = saved;
}

// One name that allows the menu and one "0" code that does not; in both cases the menu key must
// still record the field.
void SiteMenuTest::menuKeyRecordsTheFieldBeforeTheMenuOpens_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("opens");
  QTest::newRow("name") << 16 << QStringLiteral("ACIER") << true;
  QTest::newRow("zero code") << 9 << QStringLiteral("0") << false;
}

void SiteMenuTest::menuKeyRecordsTheFieldBeforeTheMenuOpens() {
  QFETCH(int, field);
  QFETCH(QString, text);
  QFETCH(bool, opens);
  // Field 1 is recorded first by a left press, so the check after the key shows that the record
  // moved to the keyed field.
  Field(1)->setText(QStringLiteral("12345"));
  QTest::mouseClick(Field(1), Qt::LeftButton);
  QCOMPARE(int(state().PressedFieldNumber), 1);
  Field(field)->setText(text);
  Field(field)->setFocus();

  // A context-menu event with the keyboard reason stands for the menu key; it is sent straight to
  // the focused field at a point inside it.
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), Field(field)->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(Field(field), &menuKey);

  QCOMPARE(int(state().PressedFieldNumber), field);
  if (opens) {
    QCOMPARE(QApplication::activePopupWidget(), Menu());
    // With field 16 recorded, the entry sends that field's name, and this site marks a name field
    // with opt=1.
    Entry("LancerURL6")->trigger();
    QCOMPARE(catcher_.urls.size(), 1);
    QCOMPARE(catcher_.urls.front().query(QUrl::FullyEncoded), QStringLiteral("code=acier&opt=1"));
  } else {
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
  }
}

// The about button is disabled while the watchlist panel is open, so the panel is closed first and
// reopened at the end, as initTestCase left it for the functions that follow.
void SiteMenuTest::aboutLinksOpenWhatTheyShow() {
  AboutPanel& about = window().aboutPanel();
  Click(window().watchlistPanel().closeButton);
  Apply(*fixture_, Before::AboutOpen);
  Click(about.webLink);
  Click(about.mailLink);
  Click(about.closeButton);
  Apply(*fixture_, Before::WatchlistOpen);
  // Each link opened one address, in the order clicked.
  QCOMPARE(catcher_.urls.size(), 2);
  QCOMPARE(about.webLink->caption(), MakerWebAddress());
  QCOMPARE(catcher_.urls[0], QUrl(QStringLiteral("https://") + about.webLink->caption()));
  QCOMPARE(about.mailLink->caption(), MakerMailAddress());
  // The mail link opens its caption behind "mailto:".
  QCOMPARE(catcher_.urls[1], QUrl(QStringLiteral("mailto:") + about.mailLink->caption()));
}

// No handler and no browser: the offscreen platform opens nothing, as a desktop
// without xdg-open or browser. Each link says so in the one error box, and the
// window carries on.
void SiteMenuTest::aPageNothingOpensIsReportedInTheErrorBox() {
  // With the handlers for the three schemes removed, QDesktopServices hands the addresses to the
  // platform.
  for (const char* scheme : {"http", "https", "mailto"}) {
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  // Puts the catcher back as the handler for the three schemes when the function ends, even if a
  // check failed, since later functions count on it.
  const auto restore = qScopeGuard([this] {
    for (const char* scheme : {"http", "https", "mailto"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher_, "open");
    }
  });
  Field(1)->setText(QStringLiteral("12345"));
  // The press records field 1 with "12345", so the entry below opens the same address as the code
  // row of the data table.
  QTest::mouseClick(Field(1), Qt::RightButton);
  CloseMenu();
  // Boxes from earlier functions stay in the list, so only those after this count are checked.
  const std::size_t before = fixture_->boxes.seen.size();

  Entry(QuoteSite::Boursorama)->trigger();
  // The mail link is in the about panel, reached as in aboutLinksOpenWhatTheyShow and left with
  // the watchlist open again.
  Click(window().watchlistPanel().closeButton);
  Apply(*fixture_, Before::AboutOpen);
  Click(window().aboutPanel().mailLink);
  Click(window().aboutPanel().closeButton);
  Apply(*fixture_, Before::WatchlistOpen);

  const std::vector<SeenBox>& seen = fixture_->boxes.seen;
  const QString tail =
      QString::fromUtf8(" : aucun navigateur web ni programme d'ouverture (xdg-open) n'a été trouvé sur ce système.");
  // One box per address that failed, in the order they were tried.
  QCOMPARE(seen.size(), before + 2);
  QCOMPARE(seen[before].title, QStringLiteral("Tarnovex"));
  QCOMPARE(seen[before].icon, QMessageBox::Critical);
  // The text gives the full address as sent, fully encoded, followed by the same ending for both
  // boxes.
  QCOMPARE(seen[before].text,
           QStringLiteral("Impossible d'ouvrir l'adresse https://") + Host(QuoteSite::Boursorama) +
               QStringLiteral("/cours33.phtml?code=12345&choix_bourse=pays%3D33") + tail);
  QCOMPARE(seen[before + 1].text, QStringLiteral("Impossible d'ouvrir l'adresse mailto:") + MakerMailAddress() + tail);
  // Nothing reached the catcher while its handlers were removed.
  QVERIFY(catcher_.urls.isEmpty());
  // The failure leaves the window open.
  QVERIFY(window().isVisible());
}

QTEST_MAIN(SiteMenuTest)
#include "site_menu_test.moc"
