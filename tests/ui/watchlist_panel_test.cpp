// The watchlist panel of the real window: what its thirty fields show and take, how it
// opens and closes, and the rows that reach the settings file and come back.

#include "tests/ui/window_fixture.h"

#include "text/win1252.h"
#include "watchlist/code_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace tarnovex;
using namespace tarnovex::uitest;
using tsupport::CrLf;
using tsupport::FirstStartFile;
using tsupport::Line;

// Lets std::string and the fixture's Before and Way values travel through QVariant; the data
// columns below carry Before and Way.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(tarnovex::uitest::Before)
Q_DECLARE_METATYPE(tarnovex::uitest::Way)

namespace {

QString FieldName(const QWidget* widget) { return widget ? widget->objectName() : QStringLiteral("<none>"); }

// Eighteen letters, the most a name field takes, so typing "ST" after them shows the cut.
const QString kName18 = QStringLiteral("ABCDEFGHIJKLMNOPQR");
// Non-ASCII letters that the settings file stores as single bytes, as the file checks below show.
const QString kAccented = QString::fromUtf8("Société Générale");
// Symbols beyond Latin-1 that still each become one byte in the file, as the check on the second
// note's line shows.
const QString kAccentedNote = QString::fromUtf8("à suivre : 5 € – œuvre d’art ‰ «ça» Ÿ");

// Forty pieces of "note NNN " at nine characters each give the 360; this is wider than the field
// and beyond the code and name limits, while note fields have no limit.
QString LongNote() {
  QString note;
  for (int i = 0; i < 40; ++i) note += QStringLiteral("note %1 ").arg(i, 3, 10, QLatin1Char('0'));
  return note;  // 360 characters
}

}  // namespace

class WatchlistPanelTest : public QObject {
  Q_OBJECT

 private slots:
  // Prepared once for the whole run; the fixtures are built inside each function.
  void initTestCase() { PrepareApplicationAsTheProgramDoes(); }

  void typedRowsSurviveCloseAndRestart() {
    WindowFixture fixture;
    const QString note = LongNote();
    QVERIFY(fixture.Show());
    WatchlistPanel& panel = fixture.window().watchlistPanel();
    // The panel is opened by its button, as a user would open it.
    Click(fixture.window().titleStrip().watchlistButton);
    Type(panel.Field(1), "12AB");
    Type(panel.Field(11), kName18 + "ST");
    Type(panel.Field(21), note);
    Type(panel.Field(2), "-5");
    Type(panel.Field(12), kAccented);
    Type(panel.Field(22), kAccentedNote);
    Type(panel.Field(10), "-99999");
    Type(panel.Field(20), "Dernière");
    // Closing the panel writes the file, so the lines are read right after.
    Click(panel.closeButton);

    // A code field takes only what the file keeps of a code.
    QCOMPARE(panel.Field(1)->text(), QString("12"));
    // A missing file gives empty text, so the checks fail instead of the test stopping on an empty
    // optional.
    const std::string file = fixture.SettingsFile().value_or("");
    QCOMPARE(Line(file, 8), std::string("12"));
    QCOMPARE(Line(file, 9), std::string("-5"));
    QCOMPARE(Line(file, 17), std::string("-99999"));
    // The name field kept its first eighteen letters; "ST" was cut.
    QCOMPARE(Line(file, 18), kName18.toStdString());
    // Written through the code page, one byte per non-ASCII letter.
    QCOMPARE(Line(file, 19), std::string("Soci\xe9t\xe9 G\xe9n\xe9rale"));
    QCOMPARE(Line(file, 27), std::string("Derni\xe8re"));
    // The 360-character note is written whole.
    QCOMPARE(Line(file, 28), note.toStdString());
    QCOMPARE(Line(file, 29),
             std::string("\xe0 suivre : 5 \x80 \x96 \x9cuvre d\x92"
                         "art \x89 \xab\xe7"
                         "a\xbb \x9f"));
    QCOMPARE(Line(file, 38), std::string("<missing>"));

    // A new window reads the file just written.
    fixture.Restart();
    QVERIFY(fixture.Show());
    WatchlistPanel& again = fixture.window().watchlistPanel();
    Click(fixture.window().titleStrip().watchlistButton);
    const QList<std::pair<int, QString>> expected = {
        {1, "12"},
        {11, kName18},
        {21, note},
        {2, "-5"},
        {12, kAccented},
        {22, kAccentedNote},
        {10, "-99999"},
        {20, QString::fromUtf8("Dernière")},
        {3, ""},
        {23, ""},
    };
    for (const auto& [number, text] : expected) {
      QCOMPARE(again.Field(number)->text(), text);
      // Shown from its first letter, even where it is wider than its field.
      QCOMPARE(again.Field(number)->cursorPosition(), 0);
    }
    // Neither the save nor the load showed a message box.
    QVERIFY(fixture.boxes.seen.empty());
  }

  // Each row gives what is typed in code field 4, what the field shows, the number stored, and
  // what reopening shows. Traced: "$1F" keeps only "1", because "$" and letters are refused, so it
  // is not read as hexadecimal; "5-3" gives 53 because a minus after a digit is refused; "007"
  // shows as typed but is stored as 7; 0 and a lone minus both store 0, which reopens empty.
  void codeFieldTextsStoreTheirNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shownOnReopen");
    QTest::newRow("leading zeros") << "007"
                                   << "007" << 7 << "7";
    QTest::newRow("leading blank") << " 42"
                                   << "42" << 42 << "42";
    QTest::newRow("hexadecimal") << "$1F"
                                 << "1" << 1 << "1";
    QTest::newRow("letters after digits") << "12AB"
                                          << "12" << 12 << "12";
    QTest::newRow("letters first") << "AB12"
                                   << "12" << 12 << "12";
    QTest::newRow("negative") << "-5"
                              << "-5" << -5 << "-5";
    QTest::newRow("negative then a letter") << "-5x"
                                            << "-5" << -5 << "-5";
    QTest::newRow("minus after a digit") << "5-3"
                                         << "53" << 53 << "53";
    QTest::newRow("two minuses") << "--5"
                                 << "-5" << -5 << "-5";
    QTest::newRow("lone minus") << "-"
                                << "-" << 0 << "";
    QTest::newRow("zero shows empty") << "0"
                                      << "0" << 0 << "";
    QTest::newRow("seven digits are cut to six") << "1234567"
                                                 << "123456" << 123456 << "123456";
  }

  void codeFieldTextsStoreTheirNumber() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    QFETCH(QString, shownOnReopen);
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    WatchlistPanel& panel = fixture.window().watchlistPanel();
    Apply(fixture, Before::WatchlistOpen);
    // Typing goes key by key through the field's filter.
    Type(panel.Field(4), typed);
    QCOMPARE(panel.Field(4)->text(), shown);
    Click(panel.closeButton);
    QCOMPARE(fixture.state().WatchCodes[3], stored);
    QCOMPARE(Line(fixture.SettingsFile().value_or(""), 11), std::to_string(stored));
    // Reopening reloads the field from the stored number, not from the typed text.
    Click(fixture.window().titleStrip().watchlistButton);
    QCOMPARE(panel.Field(4)->text(), shownOnReopen);
  }

  void storedRowsAreShownAtStart() {
    // After the seven lines that come before the codes, "-5" is field 1, "0" field 2, the long and
    // the extreme numbers fields 3 and 4, and "120" field 5.
    std::vector<std::string> lines = {
        "10", "20", "FALSE", "FALSE", "0", "1", "1", "-5", "0", "1234567", "-2147483648", "120"};
    // Fields 6 to 10 hold 0; then come one name, nine empty names, one note and nine empty notes,
    // thirty field lines in all.
    lines.insert(lines.end(), 5, "0");
    lines.push_back("Valeur \xe9");
    lines.insert(lines.end(), 9, "");
    lines.push_back("note \x80");
    lines.insert(lines.end(), 9, "");
    // Built from these lines before the window is shown.
    WindowFixture fixture(CrLf(lines));
    WatchlistPanel& panel = fixture.window().watchlistPanel();
    QCOMPARE(panel.Field(1)->text(), QString("-5"));
    // A stored 0 shows as an empty field.
    QCOMPARE(panel.Field(2)->text(), QString());
    // Stored codes longer than six characters are shown whole; the six-character limit applies
    // only to typing.
    QCOMPARE(panel.Field(3)->text(), QString("1234567"));
    QCOMPARE(panel.Field(4)->text(), QString("-2147483648"));
    QCOMPARE(panel.Field(5)->text(), QString("120"));
    QCOMPARE(panel.Field(5)->maxChars(), 6);
    // The single bytes are read back through the code page.
    QCOMPARE(panel.Field(11)->text(), QString::fromUtf8("Valeur é"));
    QCOMPARE(panel.Field(21)->text(), QString::fromUtf8("note €"));

    // Codes longer than a field takes when typed come back whole.
    QVERIFY(fixture.Show());
    // Closing the window writes the file, which comes out equal to what was read, line ends
    // included.
    Click(fixture.window().titleStrip().closeButton);
    QCOMPARE(fixture.SettingsFile().value_or(""), CrLf(lines));
  }

  // The panel and its site menu are built by the first click that opens them; until
  // then the rows live in the app state only and are saved from there, unchanged.
  void rowsNeverShownAreSavedAsRead_data() {
    QTest::addColumn<bool>("opened");
    // Whether the window is closed by the window system rather than by the title strip's close
    // button.
    QTest::addColumn<bool>("systemClose");
    QTest::newRow("close button") << false << false;
    QTest::newRow("window system's close") << false << true;
    // The rows through the fields and back come out as they went in.
    QTest::newRow("panel opened and closed first") << true << false;
  }

  void rowsNeverShownAreSavedAsRead() {
    QFETCH(bool, systemClose);
    QFETCH(bool, opened);
    std::vector<std::string> lines = {"10", "20", "FALSE", "FALSE", "0", "1", "1", "-5", "0", "1234567", "-2147483648"};
    lines.insert(lines.end(), 6, "0");
    lines.push_back("ABCDEFGHIJKLMNOPQR");
    // A name with bytes, and below it a long note with bytes and a tab, which must come back byte
    // for byte.
    lines.push_back("Valeur \xe9 \x81\x9f");
    lines.insert(lines.end(), 8, "");
    lines.push_back(LongNote().toStdString() + "\x80\x8d\ttab");
    lines.insert(lines.end(), 9, "");
    WindowFixture fixture(CrLf(lines));
    MainWindow& window = fixture.window();
    QVERIFY(fixture.Show());
    // Before any click neither the panel nor its menu exists.
    QVERIFY(!fixture.Find("Panel2"));
    QVERIFY(!fixture.Find<QObject>("Popup"));
    if (opened) {
      Click(window.titleStrip().watchlistButton);
      // "Bout10" closes the panel again, and that close writes the rows through the fields.
      Click(fixture.Find("Bout10"));
    }
    if (systemClose) {
      // close() returns true when the window accepted the close.
      QVERIFY(window.close());
    } else {
      Click(window.titleStrip().closeButton);
    }
    QVERIFY(!window.isVisible());
    // Only the run that opened the panel built it.
    QCOMPARE(fixture.Find("Panel2") != nullptr, opened);
    // However the window is closed, the file equals what was read.
    QCOMPARE(fixture.SettingsFile().value_or("<none>"), CrLf(lines));
    QVERIFY(fixture.boxes.seen.empty());
  }

  void firstClickBuildsAndOpensThePanel() {
    std::vector<std::string> lines = {"10", "20", "FALSE", "FALSE", "0", "1", "1", "120"};
    lines.insert(lines.end(), 9, "0");
    lines.push_back("Renault");
    lines.insert(lines.end(), 9, "");
    lines.push_back("note \x80");
    lines.insert(lines.end(), 9, "");
    WindowFixture fixture(CrLf(lines));
    MainWindow& window = fixture.window();
    QVERIFY(fixture.Show());
    // Until the first click there is no panel.
    QVERIFY(!fixture.Find("Panel2"));

    Click(window.titleStrip().watchlistButton);
    auto* panel = fixture.Find<QFrame>("Panel2");
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    // Open, the panel stands at (2, 24), and the about button is disabled while it is open.
    QCOMPARE(panel->pos(), QPoint(2, 24));
    QVERIFY(!window.titleStrip().aboutButton->isEnabled());
    // Over the calculator it covers: a click there reaches the panel's fields.
    QWidget* underRow2 = window.childAt(window.calculator().row2.entry->geometry().center());
    QVERIFY(underRow2 && panel->isAncestorOf(underRow2));
    // The fields are found by "Edit" plus their number and show the texts read from the file.
    const QList<std::pair<int, QString>> shown = {
        {1, "120"}, {2, ""}, {11, "Renault"}, {21, QString::fromUtf8("note €")}, {30, ""}};
    for (const auto& [number, text] : shown) {
      auto* field = fixture.Find<platform::Entry>(QStringLiteral("Edit%1").arg(number));
      QVERIFY(field);
      QVERIFY(field->isVisible());
      QCOMPARE(field->text(), text);
      QVERIFY(field->tabStop());
    }
    fixture.Find("Edit1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab goes from field 1 to field 11: across the row rather than down the column.
    QCOMPARE(FieldName(QApplication::focusWidget()), QString("Edit11"));
    // The name field's menu is the "Popup" menu, built together with the panel.
    QCOMPARE(fixture.Find<platform::Entry>("Edit11")->popupMenu(), fixture.Find<platform::PopupMenu>("Popup"));

    Type(fixture.Find("Edit12"), "Michelin");
    Click(fixture.Find("Bout10"));
    QCOMPARE(Line(fixture.SettingsFile().value_or(""), 19), std::string("Michelin"));
    QCOMPARE(Line(fixture.SettingsFile().value_or(""), 28), std::string("note \x80"));
  }

  void openingThePanel() {
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    MainWindow& window = fixture.window();
    WatchlistPanel& panel = window.watchlistPanel();
    Calculator& calc = window.calculator();
    calc.row2.entry->setFocus();
    // Before opening, every field's tag is 0.
    for (int number = 1; number <= 30; ++number) QCOMPARE(panel.Field(number)->tag(), 0);

    // Clicked at a point inside the button.
    Click(window.titleStrip().watchlistButton, QPoint(10, 8));
    QCOMPARE(panel.panel->pos(), QPoint(2, 24));
    QVERIFY(panel.IsOpen());
    QVERIFY(!window.titleStrip().aboutButton->isEnabled());
    QVERIFY(window.titleStrip().watchlistButton->isEnabled());
    // The calculator entries under the panel leave the tab order while it is open.
    for (platform::Entry* hidden : calc.Entries()) QVERIFY(!hidden->tabStop());
    for (int number = 1; number <= 30; ++number) {
      // Opening sets each field's tag to its number, 1 to 30, and names it "Edit" with that
      // number.
      QCOMPARE(panel.Field(number)->tag(), number);
      QVERIFY(panel.Field(number)->tabStop());
      QCOMPARE(panel.Field(number)->objectName(), QString("Edit%1").arg(number));
    }
    // Opening leaves the focus where it was, on the calculator's second row.
    QCOMPARE(QApplication::focusWidget(), calc.row2.entry);
    QCOMPARE(panel.Field(1)->maxChars(), 6);
    QCOMPARE(panel.Field(11)->maxChars(), 18);
    // Code fields take six characters and names eighteen; notes have 0, which
    // typedRowsSurviveCloseAndRestart shows taking 360 characters.
    QCOMPARE(panel.Field(21)->maxChars(), 0);
  }

  void closingThePanelWritesEveryTime() {
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    MainWindow& window = fixture.window();
    WatchlistPanel& panel = window.watchlistPanel();
    Apply(fixture, Before::WatchlistOpen);
    // The window is moved first, so the file's position lines show where it stands at the moment
    // of closing.
    window.move(-7, 33);
    Click(panel.closeButton, QPoint(7, 7));
    // Closed, the panel stands at (2, 376); openingRefused shows a never-opened panel at (0, 376).
    QCOMPARE(panel.panel->pos(), QPoint(2, 376));
    QVERIFY(!panel.IsOpen());
    QVERIFY(window.titleStrip().aboutButton->isEnabled());
    for (platform::Entry* uncovered : window.calculator().Entries()) QVERIFY(uncovered->tabStop());
    // The fields leave the tab order, and the covered entries get it back.
    for (int number = 1; number <= 30; ++number) QVERIFY(!panel.Field(number)->tabStop());
    // FirstStartFile begins with the position "288" and "153", each followed by CRLF; cutting
    // those ten characters leaves the lines after the position, so the expected file is the new
    // position followed by them.
    const std::string rest = FirstStartFile().substr(std::string("288\r\n153\r\n").size());
    QCOMPARE(fixture.SettingsFile().value_or("<none>"), "-7\r\n33\r\n" + rest);

    // No change still writes, with the window's place of the moment.
    window.move(5, 6);
    // Reopened and closed with nothing typed.
    Click(window.titleStrip().watchlistButton);
    Click(panel.closeButton);
    QCOMPARE(fixture.SettingsFile().value_or("<none>"), "5\r\n6\r\n" + rest);
    // Neither write showed a message box.
    QVERIFY(fixture.boxes.seen.empty());
  }

  void tabRunsRowByRowAndWraps() {
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    WatchlistPanel& panel = fixture.window().watchlistPanel();
    Apply(fixture, Before::WatchlistOpen);
    panel.Field(1)->setFocus();
    QCOMPARE(QApplication::focusWidget(), panel.Field(1));

    QStringList visited;
    // Thirty-one presses: twenty-nine reach field 30 from field 1, and two more pass the wrap.
    for (int step = 0; step < 31; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << FieldName(QApplication::focusWidget());
    }
    QStringList expected;
    // The order runs row by row: code n, then name n + 10, then note n + 20. Field 1 is left out
    // of the first row because the focus starts there, and the wrap adds fields 1 and 11 at the
    // end.
    for (int row = 1; row <= 10; ++row) {
      if (row > 1) expected << QString("Edit%1").arg(row);
      expected << QString("Edit%1").arg(row + 10) << QString("Edit%1").arg(row + 20);
    }
    expected.append({"Edit1", "Edit11"});
    QCOMPARE(visited, expected);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Two backtabs from field 11 reach field 1 and then wrap back to field 30.
    QCOMPARE(FieldName(QApplication::focusWidget()), QString("Edit30"));
  }

  // The open panel hides the entries it covers; closed, it gives the focus back to the
  // entry that had it, wherever the focus went meanwhile.
  void closingGivesTheFocusBack() {
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    MainWindow& window = fixture.window();
    platform::Entry* entry = window.calculator().row3.entry;
    entry->setFocus();
    QCOMPARE(QApplication::focusWidget(), entry);
    Click(window.titleStrip().watchlistButton);
    QVERIFY(!entry->isVisible());
    // The focus moves into the panel meanwhile, so the check below cannot pass just because the
    // focus stayed put.
    window.watchlistPanel().Field(12)->setFocus();
    Click(window.watchlistPanel().closeButton);
    QVERIFY(entry->isVisible());
    QCOMPARE(QApplication::focusWidget(), entry);
  }

  void secondOpeningDropsTheTyping() {
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    WatchlistPanel& panel = fixture.window().watchlistPanel();
    Apply(fixture, Before::WatchlistOpen);
    Type(panel.Field(5), "77");
    Type(panel.Field(15), "perdu");
    // A click on the watchlist button while the panel is open opens it again: the fields are
    // reloaded from the state, so unsaved typing is lost and the panel stays at (2, 24).
    Click(fixture.window().titleStrip().watchlistButton);
    QCOMPARE(panel.Field(5)->text(), QString());
    QCOMPARE(panel.Field(15)->text(), QString());
    QCOMPARE(panel.panel->pos(), QPoint(2, 24));
  }

  void enterInACodeFieldInsertsNothing() {
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    WatchlistPanel& panel = fixture.window().watchlistPanel();
    Apply(fixture, Before::WatchlistOpen);
    platform::Entry* code = panel.Field(3);
    code->setFocus();
    // The "\r" and the Enter key below must insert nothing, leave the panel open and keep the
    // focus, so the "3" after them gives "123".
    Type(code, "12\r");
    QTest::keyClick(code, Qt::Key_Enter);
    Type(code, "3");
    QCOMPARE(code->text(), QString("123"));
    QCOMPARE(panel.panel->pos(), QPoint(2, 24));
    QCOMPARE(QApplication::focusWidget(), code);
  }

  // Where the cursor stands decides: a minus only first, no digit before it. The
  // cursor at -1 means the whole text is selected.
  void codeKeyFilter_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("dropped");
    // Enter and backspace are not refused, so neither counts as dropped.
    QTest::newRow("enter") << "12" << 2 << "\r"
                           << "12" << false;
    QTest::newRow("backspace") << "123" << 3 << "\b"
                               << "12" << false;
    QTest::newRow("digit") << "12" << 2 << "5"
                           << "125" << false;
    QTest::newRow("letter") << "12" << 2 << "A"
                            << "12" << true;
    QTest::newRow("plus") << "12" << 0 << "+"
                          << "12" << true;
    QTest::newRow("digit before the minus") << "-5" << 0 << "3"
                                            << "-5" << true;
    QTest::newRow("digit after the minus") << "-5" << 1 << "3"
                                           << "-35" << false;
    QTest::newRow("minus first") << "5" << 0 << "-"
                                 << "-5" << false;
    QTest::newRow("minus after a digit") << "5" << 1 << "-"
                                         << "5" << true;
    QTest::newRow("second minus") << "-5" << 0 << "-"
                                  << "-5" << true;
    // With the whole text selected, the digit replaces the minus, so it does not stand before one.
    QTest::newRow("digit over the selected minus") << "-5" << -1 << "3"
                                                   << "3" << false;
  }

  void codeKeyFilter() {
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(bool, dropped);
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    Apply(fixture, Before::WatchlistOpen);
    platform::Entry* code = fixture.window().watchlistPanel().Field(6);
    code->setFocus();
    // The text is set after the focus and before the cursor, so typing meets the cursor or
    // selection set below.
    code->setText(start);
    if (cursor < 0) {
      code->selectAll();
    } else {
      code->setCursorPosition(cursor);
    }
    // The count of inputDropped signals stands for the beep the rows expect.
    QSignalSpy beeps(code, &platform::Entry::inputDropped);
    Type(code, typed);
    QCOMPARE(code->text(), result);
    QCOMPARE(beeps.count() > 0, dropped);
  }

  void everyWayInKeepsWhatTheFileHolds_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("dropped");
    // Twenty letters for a name field that already holds "ab": 2 + 16 fills its 18, and the last
    // four are dropped.
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    // Characters outside the code page are refused with a beep whatever the way in, as the latin
    // extended and greek letters, the emoji, the arrow and the composed w circumflex show.
    QTest::newRow("name typed, latin extended") << 11 << Way::Typed << QString::fromUtf8("Ā") << "ab" << true;
    QTest::newRow("note typed, greek") << 21 << Way::Typed << QString::fromUtf8("λ") << "ab" << true;
    // The euro sign and the oe ligature are in the code page, so both are kept.
    QTest::newRow("name typed, euro and oe")
        << 13 << Way::Typed << QString::fromUtf8("€œ") << QString::fromUtf8("ab€œ") << false;
    QTest::newRow("name pasted, one bad character")
        << 12 << Way::Pasted << QString::fromUtf8("xyzĀ") << "abxyz" << true;
    QTest::newRow("note pasted, emoji") << 22 << Way::Pasted << QString::fromUtf8("ok 😀!") << "abok !" << true;
    QTest::newRow("note pasted, code page text")
        << 23 << Way::Pasted << QString::fromUtf8("« déjà » ‰") << QString::fromUtf8("ab« déjà » ‰") << false;
    QTest::newRow("name pasted, longer than the field")
        << 14 << Way::Pasted << twenty << "ab" + twenty.left(16) << true;
    QTest::newRow("note composed, dead circumflex")
        << 24 << Way::Composed << QString::fromUtf8("ê") << QString::fromUtf8("abê") << false;
    QTest::newRow("name composed, w circumflex") << 15 << Way::Composed << QString::fromUtf8("ŵ") << "ab" << true;
    QTest::newRow("note dropped, an arrow") << 25 << Way::Dropped << QString::fromUtf8("x→y") << "abxy" << true;
    // In a code field letters and blanks are refused, so "MC 1 2" keeps "12"; a composed accented
    // letter keeps nothing; and "-12-3" keeps only its leading minus.
    QTest::newRow("code pasted, a ticker and a grouped number") << 7 << Way::Pasted << "MC 1 2"
                                                                << "12" << true;
    QTest::newRow("code composed, accented letter") << 8 << Way::Composed << QString::fromUtf8("é") << "" << true;
    QTest::newRow("code dropped, signed number") << 9 << Way::Dropped << "-12-3"
                                                 << "-123" << true;
  }

  // Typed, composed, pasted or dropped, a field keeps only what the settings file can
  // hold, with a beep for what it leaves out; the file then holds what the field shows.
  void everyWayInKeepsWhatTheFileHolds() {
    QFETCH(int, field);
    QFETCH(Way, way);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(bool, dropped);
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    WatchlistPanel& panel = fixture.window().watchlistPanel();
    Apply(fixture, Before::WatchlistOpen);
    platform::Entry* entry = panel.Field(field);
    entry->setFocus();
    // Name and note fields start with "ab" typed, so what is kept shows after it; code fields
    // start empty.
    const QString start = field <= 10 ? QString() : QStringLiteral("ab");
    Type(entry, start);
    QSignalSpy beeps(entry, &platform::Entry::inputDropped);
    // Sends the text by the row's way: typed, composed, pasted or dropped.
    Enter(entry, way, text);
    QCOMPARE(entry->text(), kept);
    QCOMPARE(beeps.count() > 0, dropped);
    Click(panel.closeButton);
    const std::string file = fixture.SettingsFile().value_or("");
    // A code field is stored as the number its kept text gives through the code page, and a name
    // or note field as the kept text's code-page bytes, on line field + 7.
    const std::string stored = field <= 10 ? std::to_string(TextToCode(ToWin1252(kept))) : ToWin1252(kept);
    QCOMPARE(Line(file, field + 7), stored);
    Click(fixture.window().titleStrip().watchlistButton);
    // A code field that kept nothing reopens empty; the others show what they kept.
    QCOMPARE(entry->text(), field <= 10 && kept.isEmpty() ? QString() : kept);
    QVERIFY(fixture.boxes.seen.empty());
  }

  void openingRefused_data() {
    // The states in which opening must be refused.
    QTest::addColumn<Before>("before");
    QTest::newRow("rolled up") << Before::RolledUp;
    QTest::newRow("about panel open") << Before::AboutOpen;
  }

  void openingRefused() {
    QFETCH(Before, before);
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    MainWindow& window = fixture.window();
    WatchlistPanel& panel = window.watchlistPanel();
    Apply(fixture, before);
    // The about button's state is read beforehand, to show that the refused opening leaves it
    // alone.
    const bool aboutEnabled = window.titleStrip().aboutButton->isEnabled();
    // The watchlist button is disabled while the about panel is open; its handler
    // refuses all the same.
    Click(window.titleStrip().watchlistButton);
    // Calling Open directly is refused too, not only the button.
    panel.Open();
    // The panel stays at (0, 376), where the never-opened panel stands.
    QCOMPARE(panel.panel->pos(), QPoint(0, 376));
    QCOMPARE(window.titleStrip().aboutButton->isEnabled(), aboutEnabled);
    // The calculator keeps its tab order, and no field is numbered.
    QVERIFY(window.calculator().row1.entry->tabStop());
    for (int number = 1; number <= 30; ++number) QCOMPARE(panel.Field(number)->tag(), 0);
  }
};

QTEST_MAIN(WatchlistPanelTest)
#include "watchlist_panel_test.moc"
