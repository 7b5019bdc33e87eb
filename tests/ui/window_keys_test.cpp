// The window's keys: each runs what the mouse runs, with the same refusals, only where
// a click could reach its control; the fields keep their editing keys; Shift+F10
// opens a field's menu as the menu key does.

#include "tests/ui/window_fixture.h"

#include "tests/support/url_catcher.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>

#include <memory>

using namespace tarnovex;
using namespace tarnovex::uitest;

// This registration lets Before be a QTest data column carried in QVariant.
Q_DECLARE_METATYPE(tarnovex::uitest::Before)

namespace {

// What a key may change, read from the window.
enum class Seen { OnTop, About, Watchlist, Height, Minimised, Direction, Saved, Focus };

}  // namespace

// Seen needs the same registration, placed after its anonymous-namespace declaration.
Q_DECLARE_METATYPE(Seen)

class WindowKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // This runs once before any test, so the name and look apply to every fixture.
  void initTestCase() { PrepareApplicationAsTheProgramDoes(); }

  // Each test gets a fresh fixture with no settings written, shown and active, so key sequences
  // sent to the window reach it.
  void init() {
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->Show());
  }

  // Resetting destroys the window, and with it the box filter, before the next init builds
  // another.
  void cleanup() { fixture_.reset(); }

  void keyRunsTheMouseHandler_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<Before>("before");
    QTest::addColumn<Seen>("seen");
    QTest::addColumn<QString>("after");  // empty: the key is refused, nothing changes

    struct Row {
      const char* key;
      Before before;
      Seen seen;
      const char* after;
      const char* why;
    };
    // Each row gives the key, the state reached by clicks first, what to read and the expected
    // reading. Ctrl+R from Nothing, for example, expects window.height() to read "24" afterwards.
    const Row rows[] = {
        {"Ctrl+T", Before::Nothing, Seen::OnTop, "1", "on top"},
        {"Ctrl+T", Before::RolledUp, Seen::OnTop, "1", "on top while rolled up"},
        {"Ctrl+T", Before::AboutOpen, Seen::OnTop, "", "on top refused under the about panel"},
        {"F1", Before::Nothing, Seen::About, "1", "about"},
        {"F1", Before::RolledUp, Seen::About, "", "about refused rolled up"},
        {"F1", Before::WatchlistOpen, Seen::About, "", "about refused over the watchlist"},
        {"Ctrl+L", Before::Nothing, Seen::Watchlist, "1", "watchlist"},
        {"Ctrl+L", Before::RolledUp, Seen::Watchlist, "", "watchlist refused rolled up"},
        {"Ctrl+L", Before::AboutOpen, Seen::Watchlist, "", "watchlist refused under the about panel"},
        {"Ctrl+R", Before::Nothing, Seen::Height, "24", "roll up"},
        {"Ctrl+R", Before::RolledUp, Seen::Height, "228", "unroll"},
        {"Ctrl+R", Before::AboutOpen, Seen::Height, "", "roll up refused under the about panel"},
        {"Ctrl+M", Before::Nothing, Seen::Minimised, "1", "minimise"},
        {"Ctrl+M", Before::AboutOpen, Seen::Minimised, "", "minimise refused under the about panel"},
        {"Ctrl+I", Before::Nothing, Seen::Direction, "1", "swap"},
        {"Ctrl+I", Before::AboutOpen, Seen::Direction, "", "swap refused under the about panel"},
        {"Ctrl+I", Before::WatchlistOpen, Seen::Direction, "", "swap refused, the button covered"},
        {"Ctrl+I", Before::RolledUp, Seen::Direction, "", "swap refused rolled up"},
        {"Ctrl+Q", Before::Nothing, Seen::Saved, "1", "quit saves"},
        {"Ctrl+Q", Before::RolledUp, Seen::Saved, "1", "quit saves rolled up"},
        {"Ctrl+Q", Before::AboutOpen, Seen::Saved, "", "quit refused under the about panel"},
        {"Esc", Before::AboutOpen, Seen::About, "0", "escape closes the about panel"},
        {"Esc", Before::WatchlistOpen, Seen::Saved, "1", "escape closes and saves the watchlist"},
        {"Esc", Before::Nothing, Seen::Saved, "", "escape without a panel"},
        {"Esc", Before::RolledUp, Seen::Saved, "", "escape rolled up"},
        {"Alt+C", Before::Nothing, Seen::Focus, "EditFrancs", "to the converter"},
        {"Alt+C", Before::AboutOpen, Seen::Focus, "", "converter disabled under the about panel"},
        {"Alt+C", Before::WatchlistOpen, Seen::Focus, "", "converter covered by the watchlist"},
        {"Alt+C", Before::RolledUp, Seen::Focus, "", "converter rolled up"},
        {"Alt+M", Before::Nothing, Seen::Focus, "MethodeCalcul", "to the method list"},
        {"Alt+M", Before::AboutOpen, Seen::Focus, "", "method list disabled"},
        {"Alt+2", Before::Nothing, Seen::Focus, "Comb02", "to row 2's units"},
        {"Alt+3", Before::Nothing, Seen::Focus, "Comb03", "to row 3's units"},
        {"Alt+3", Before::AboutOpen, Seen::Focus, "", "row 3's units under the about panel"},
        {"Alt+3", Before::WatchlistOpen, Seen::Focus, "", "row 3's units covered by the watchlist"},
    };
    for (const Row& r : rows) {
      // The key and reading columns are converted from Latin-1 here, so the table can hold plain
      // char literals.
      QTest::newRow(r.why) << QString::fromLatin1(r.key) << r.before << r.seen << QString::fromLatin1(r.after);
    }
  }

  void keyRunsTheMouseHandler() {
    QFETCH(QString, key);
    QFETCH(Before, before);
    QFETCH(Seen, seen);
    QFETCH(QString, after);
    Apply(*fixture_, before);
    // The baseline is read after Apply, so for RolledUp it is the rolled-up reading.
    const QString was = Read(seen);
    // A row expecting a change must not start at its target, or a key that did nothing would pass;
    // F1 from Nothing must not already read "1".
    QVERIFY(after.isEmpty() || was != after);
    // The sequence goes to the window's QWindow as a key pressed with the window active, not to
    // one widget; PortableText parses names such as "Ctrl+T" and "Esc".
    QTest::keySequence(fixture_->window().windowHandle(), QKeySequence(key, QKeySequence::PortableText));
    // A refused key must leave exactly the earlier reading.
    QCOMPARE(Read(seen), after.isEmpty() ? was : after);
  }

  // Clear empties what the mouse's clear empties, and only where its button shows.
  void clearKey_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<bool>("clears");
    QTest::newRow("calculator in view") << Before::Nothing << true;
    QTest::newRow("about panel open") << Before::AboutOpen << false;
    QTest::newRow("watchlist open") << Before::WatchlistOpen << false;
    QTest::newRow("rolled up") << Before::RolledUp << false;
  }

  void clearKey() {
    QFETCH(Before, before);
    QFETCH(bool, clears);
    Calculator& calc = fixture_->window().calculator();
    // Row 2 is filled, then row 3 ends with Return, so the result caption is filled before the
    // state is changed.
    TypeInto(calc.row2.entry, QStringLiteral("1000"));
    TypeInto(calc.row3.entry, QStringLiteral("33\r"));
    // A non-empty result is needed, or clearing could not be told apart from doing nothing.
    QVERIFY(!calc.result->caption().isEmpty());
    Apply(*fixture_, before);
    QTest::keySequence(fixture_->window().windowHandle(), QKeySequence(QStringLiteral("Ctrl+N")));
    // Row 2's entry and the result must be empty exactly when the row expects a clear, and keep
    // their text otherwise.
    QCOMPARE(calc.row2.entry->text().isEmpty(), clears);
    QCOMPARE(calc.result->caption().isEmpty(), clears);
  }

  // Typing and the fields' own keys stay theirs: the window's keys use none of them.
  void fieldsKeepTheirEditingKeys() {
    platform::Entry* field = fixture_->window().calculator().row2.entry;
    TypeInto(field, QStringLiteral("1234"));
    // The four readings are joined into one string, so any single change alters it.
    const QString was = Read(Seen::OnTop) + Read(Seen::Height) + Read(Seen::Direction) + Read(Seen::About);
    // Ctrl+A and Ctrl+C copy "1234"; End and Backspace leave "123"; Ctrl+Left moves to the start
    // of the word, and Ctrl+V inserts there, giving "1234123".
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("1234123"));
    // None of these editing keys may have set off a window action.
    QCOMPARE(Read(Seen::OnTop) + Read(Seen::Height) + Read(Seen::Direction) + Read(Seen::About), was);
  }

  // The designed Tab cycle stays, and the picture buttons take no focus from the keys.
  void tabCycleIsTheDesignedOne() {
    Calculator& calc = fixture_->window().calculator();
    calc.row2.entry->setFocus();
    // The swap key runs first, so the cycle is checked with EurosToFrancs on, as the next line
    // requires.
    QTest::keySequence(fixture_->window().windowHandle(), QKeySequence(QStringLiteral("Ctrl+I")));
    QVERIFY(fixture_->state().EurosToFrancs);
    QList<QWidget*> visited;
    // Four Tabs from row 2 must alternate between the two entries only, so no other control,
    // picture buttons included, is in the cycle.
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, (QList<QWidget*>{calc.row3.entry, calc.row2.entry, calc.row3.entry, calc.row2.entry}));
  }

  // While the about panel is open, Tab reaches its two links and Enter or Space opens
  // them; a click opens them too, and leaves the focus where it was.
  void aboutLinksByTab() {
    tsupport::UrlCatcher catcher;
    MainWindow& window = fixture_->window();
    AboutPanel& about = window.aboutPanel();
    // Focus starts in row 2 so the check after the click can show the click left it there.
    window.calculator().row2.entry->setFocus();
    QTest::keySequence(window.windowHandle(), QKeySequence(QStringLiteral("F1")));
    QVERIFY(fixture_->state().AboutOpen);
    Click(about.mailLink);
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(QApplication::focusWidget(), window.calculator().row2.entry);
    QSet<QWidget*> visited;
    // The eight Tabs are gathered into a set, so order and repeats don't matter; both links only
    // have to be reached.
    for (int i = 0; i < 8; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.insert(QApplication::focusWidget());
    }
    QVERIFY(visited.contains(about.webLink));
    QVERIFY(visited.contains(about.mailLink));
    // Each link is focused directly; Return on the web link and Space on the mail link add the
    // second and third URLs.
    about.webLink->setFocus(Qt::TabFocusReason);
    QTest::keyClick(about.webLink, Qt::Key_Return);
    about.mailLink->setFocus(Qt::TabFocusReason);
    QTest::keyClick(about.mailLink, Qt::Key_Space);
    QCOMPARE(catcher.urls.size(), 3);
    // URL 1 is the web link's, whose host must equal its caption, and URL 2 is the mail link's.
    QCOMPARE(catcher.urls[1].host(), about.webLink->caption());
    QCOMPARE(catcher.urls[2].scheme(), QStringLiteral("mailto"));
    QTest::keySequence(window.windowHandle(), QKeySequence(QStringLiteral("Esc")));
    QVERIFY(!fixture_->state().AboutOpen);
    // After Esc, focus must not be left inside the closed panel.
    QVERIFY(!about.panel->isAncestorOf(QApplication::focusWidget()));
  }

  // Shift+F10 on a code or name field records the field and opens the sites' menu
  // when the field holds a share, as the menu key does.
  void shiftF10OpensTheSitesMenu_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opens");
    QTest::newRow("code of a share") << 2 << QStringLiteral("12345") << true;
    QTest::newRow("name of a share") << 14 << QStringLiteral("ACIER") << true;
    // The empty field shows that Shift+F10 still records the field even though no menu opens.
    QTest::newRow("empty code") << 3 << QString() << false;
  }

  void shiftF10OpensTheSitesMenu() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, opens);
    tsupport::UrlCatcher catcher;
    MainWindow& window = fixture_->window();
    Apply(*fixture_, Before::WatchlistOpen);
    platform::Entry* entry = window.watchlistPanel().Field(field);
    // The text is set directly instead of typed, so only Shift+F10 is exercised.
    entry->setText(text);
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_F10, Qt::ShiftModifier);
    // The field is recorded whether or not the menu opens.
    QCOMPARE(int(fixture_->state().PressedFieldNumber), field);
    if (opens) {
      // The sites menu must be the active popup; triggering one site's entry and closing the menu
      // must yield exactly one URL.
      QCOMPARE(QApplication::activePopupWidget(), window.siteMenu().menu);
      window.siteMenu().Entry(QuoteSite::Boursorama)->trigger();
      window.siteMenu().menu->close();
      QCOMPARE(catcher.urls.size(), 1);
    } else {
      QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }
  }

 private:
  // Every reading is a string, so one table column can hold them all: bools and numbers as digits,
  // focus as an object name, empty when nothing has focus.
  QString Read(Seen seen) {
    MainWindow& window = fixture_->window();
    const AppState& state = fixture_->state();
    switch (seen) {
      case Seen::OnTop:
        return QString::number(state.StayOnTop);
      case Seen::About:
        return QString::number(state.AboutOpen);
      case Seen::Watchlist:
        return QString::number(window.watchlistPanel().IsOpen());
      case Seen::Height:
        return QString::number(window.height());
      case Seen::Minimised:
        return QString::number(bool(window.windowState() & Qt::WindowMinimized));
      case Seen::Direction:
        return QString::number(state.EurosToFrancs);
      case Seen::Saved:
        // Saved means a settings file exists in the folder; init writes none, so "1" shows the
        // window wrote one.
        return QString::number(fixture_->SettingsFile().has_value());
      case Seen::Focus: {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
      }
    }
    // This is reached only for a value outside the enum, and gives an empty reading.
    return {};
  }

  // init rebuilds the fixture for every test function and data row.
  std::unique_ptr<WindowFixture> fixture_;
};

QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
