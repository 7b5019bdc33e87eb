// The converter strip of the real window: the entry's key filter, the conversion at
// every change, the direction button and its badges, and an overflow.

#include "tests/ui/window_fixture.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QLocale>
#include <QSignalSpy>

using namespace tarnovex;
using namespace tarnovex::uitest;

namespace {

// Other covers any picture that matches neither badge asset, so a blank or wrong picture makes the
// badge comparisons fail instead of passing as one of the two.
enum class Badge { Franc, Euro, Other };

}  // namespace

// Registering Way as a metatype is what lets it serve as a data column through
// QTest::addColumn<Way> and be read back with QFETCH.
Q_DECLARE_METATYPE(tarnovex::uitest::Way)

class ConverterStripTest : public QObject {
  Q_OBJECT

  std::unique_ptr<WindowFixture> fixture_;

  // Looked up through the fixture at every call rather than kept, so it always reaches the window
  // the fixture holds at that moment, including after Restart.
  ConverterStrip& strip() { return fixture_->window().converter(); }

  // Each character goes to the entry as a key; in the case tables "\b" acts as Backspace and "\r"
  // as Enter.
  void Type(const QString& text) { uitest::Type(strip().entry, text); }

  // Which badge each of the two shows: beside the entry, beside the output.
  std::pair<Badge, Badge> Badges() {
    // Compares the picture a badge is actually showing with each asset in turn; the order of the
    // checks does not matter because the two assets differ.
    const auto which = [](const platform::ImageButton* badge) {
      if (SamePicture(badge->shownPicture(), Asset(ButtonPicture::FrancBadge))) return Badge::Franc;
      if (SamePicture(badge->shownPicture(), Asset(ButtonPicture::EuroBadge))) return Badge::Euro;
      return Badge::Other;
    };
    // The pair is ordered entry side first, output side second, matching the pairs used in the
    // comparisons.
    return {which(strip().entryBadge), which(strip().outputBadge)};
  }

 private slots:
  // Runs once, before any test, so every test sees the application set up the same way as the real
  // program.
  void initTestCase() { PrepareApplicationAsTheProgramDoes(); }

  // Each test gets a fresh window with focus in the entry; the focus check is a precondition for
  // the tests that later assert focus has stayed there.
  void init() {
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->Show());
    Click(strip().entry);
    QCOMPARE(QApplication::focusWidget(), strip().entry);
  }

  // Destroying the fixture after each test keeps the direction and typed text of one test from
  // leaking into the next.
  void cleanup() { fixture_.reset(); }

  // The start without settings: francs to euros, the franc badge beside the entry.
  void startsFrancsToEuros() {
    // Without settings the direction flag starts false, and with no text typed the output caption
    // starts empty.
    QVERIFY(!fixture_->state().EurosToFrancs);
    QCOMPARE(Badges(), std::make_pair(Badge::Franc, Badge::Euro));
    QCOMPARE(strip().entryBadge->size(), QSize(23, 18));
    QCOMPARE(strip().output->caption(), QString());
  }

  void typing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("output");
    const struct {
      const char* name;
      QString typed;
      const char* entry;
      const char* output;
    } cases[] = {
        {"comma becomes point", "1,5", "1.5", "0.23"},
        {"100", "100", "100", "15.24"},
        {"a million", "1000000", "1000000", "152449.02"},
        {"sum", "10+5", "10+5", "2.29"},
        {"leading minus is a sign", "-5", "-5", "-0.76"},
        {"minus a negative", "5--3", "5--3", "1.22"},
        {"divisor below 1 counts as 1", "10/0,5", "10/0.5", "1.52"},
        {"product", "2*3", "2*3", "0.91"},
        {"letters are ignored", "1a0b0", "100", "15.24"},
        {"space is ignored", "10 0", "100", "15.24"},
        {"Enter is ignored", "100\r", "100", "15.24"},
        {"other signs are ignored", "1=0%0(", "100", "15.24"},
        {"accented letter is ignored", QString::fromLatin1("1\xe9"), "1", "0.15"},
        {"deleting the last character clears", "5\b", "", ""},
        {"deleting back to 10", "100\b", "10", "1.52"},
    };
    // The name doubles as the row label in test output; entry and output are wrapped in QString to
    // match the declared column types.
    for (const auto& c : cases) QTest::newRow(c.name) << c.typed << QString(c.entry) << QString(c.output);
  }

  // The output follows every typed key; the filter lets through amount and operator keys only.
  void typing() {
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QFETCH(QString, output);
    Type(typed);
    QCOMPARE(strip().entry->text(), entry);
    QCOMPARE(strip().output->caption(), output);
    QCOMPARE(QApplication::focusWidget(), strip().entry);
    // The case table shows how expressions are evaluated. "5--3" makes 8, giving 1.22. "10/0,5"
    // gives 1.52, the same as plain "10", because a divisor below 1 counts as 1. "10+5" makes 15,
    // giving 2.29. No row should open a message box.
    QVERIFY(fixture_->boxes.seen.empty());
  }

  void rejectedKeyLeavesOutput_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("letter") << "x";
    QTest::newRow("space") << " ";
    QTest::newRow("Enter") << "\r";
    QTest::newRow("equals") << "=";
    QTest::newRow("euro sign") << QString::fromUtf8("€");
  }

  // A refused key changes neither the entry nor the output, even one that no longer
  // matches the entry because the direction changed by code.
  void rejectedKeyLeavesOutput() {
    QFETCH(QString, key);
    Type("100");
    // A caption that no conversion of 100 would produce, so any reconversion triggered by the
    // refused key would show up as a changed caption.
    strip().output->setCaption(QStringLiteral("avant"));
    Type(key);
    QCOMPARE(strip().entry->text(), QStringLiteral("100"));
    QCOMPARE(strip().output->caption(), QStringLiteral("avant"));
  }

  void localeDecimalSeparator() {
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    const QString separator = arabic.decimalPoint();
    // Precondition: the Arabic separator must differ from both the point and the comma, otherwise
    // the test could not tell locale handling apart from the ordinary filter.
    QVERIFY2(separator != "." && separator != ",", qPrintable(separator));
    Type("1");
    // Under the default locale at the start, the Arabic separator is refused. After setDefault the
    // same key is accepted, without restarting the window. That shows the filter reads the default
    // locale when the key arrives.
    Type(separator);
    QCOMPARE(strip().entry->text(), QStringLiteral("1"));
    QLocale::setDefault(arabic);
    Type(separator);
    QCOMPARE(strip().entry->text(), "1" + separator);
  }

  // The amount fields let the regional decimal mark through; where the design's face
  // lacks it, they draw it from another face.
  void regionalDecimalMarkIsDrawn_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("mark");
    // The comma is typed as a point.
    QTest::addColumn<QString>("typedAs");
    // U+066B is the mark both the Arabic and Persian rows expect from QLocale. For French the
    // comma is expected, but the entry stores it as a point.
    const QString arabicMark(QChar(0x066B));
    QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << arabicMark << arabicMark;
    QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran) << arabicMark << arabicMark;
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << ","
                            << ".";
  }

  void regionalDecimalMarkIsDrawn() {
    QFETCH(QLocale, locale);
    QFETCH(QString, mark);
    QFETCH(QString, typedAs);
    QLocale::setDefault(locale);
    // The window is rebuilt after the default locale changes so that the fields pick their fonts
    // under the new locale; the font check runs before the window is shown.
    fixture_->Restart();
    QCOMPARE(QLocale().decimalPoint(), mark);
    Calculator& calc = fixture_->window().calculator();
    for (QWidget* field : {static_cast<QWidget*>(strip().entry),
                           static_cast<QWidget*>(calc.row1.entry),
                           static_cast<QWidget*>(calc.row2.entry),
                           static_cast<QWidget*>(calc.row3.entry)}) {
      // The field's object name becomes the failure message, so a failing row names the field
      // whose font lacks the mark.
      QVERIFY2(QFontMetrics(field->font()).inFont(mark.at(0)), qPrintable(field->objectName()));
    }
    QVERIFY(fixture_->Show());
    Click(strip().entry);
    // Typing "1", the mark, then "5" should give "1", the stored form of the mark, then "5". Under
    // French that is "1.5".
    Type("1" + mark + "5");
    QCOMPARE(strip().entry->text(), "1" + typedAs + "5");
  }

  void setByCodeOrPasted_data() {
    QTest::addColumn<bool>("pasted");
    QTest::newRow("set by code") << false;
    QTest::newRow("pasted with Ctrl+V") << true;
  }

  // Any change of the entry converts; pasted text passes the key filter first.
  void setByCodeOrPasted() {
    QFETCH(bool, pasted);
    if (pasted) {
      // The leading letter is stripped by the filter on paste, leaving "100".
      QGuiApplication::clipboard()->setText(QStringLiteral("x100"));
      QTest::keyClick(strip().entry, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(strip().entry->text(), QStringLiteral("100"));
      strip().entry->selectAll();
      // Cutting everything empties the entry, which must clear the output, and puts the filtered
      // text on the clipboard for the second paste.
      QTest::keyClick(strip().entry, Qt::Key_X, Qt::ControlModifier);
      QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100"));
      QCOMPARE(strip().output->caption(), QString());
      QTest::keyClick(strip().entry, Qt::Key_V, Qt::ControlModifier);
    } else {
      strip().entry->setText(QStringLiteral("100"));
    }
    QCOMPARE(strip().entry->text(), QStringLiteral("100"));
    QCOMPARE(strip().output->caption(), QStringLiteral("15.24"));
    // Clearing by code also converts, and an empty entry gives an empty caption rather than a
    // zero.
    strip().entry->clear();
    QCOMPARE(strip().output->caption(), QString());
  }

  void everyWayInIsFiltered_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("dropped");
    // 99,997 zeros plus "100" make exactly 100,000 characters; leading zeros keep the value at
    // 100, so the output is still 15.24.
    const QString zeros(100000 - 3, QLatin1Char('0'));
    const struct {
      const char* name;
      QString text;
      QString entry;
      const char* output;
      bool dropped;
    } cases[] = {
        {"grouped amount with a decimal comma", QStringLiteral("1 234,56"), QStringLiteral("1234.56"), "188.21", true},
        {"sum", QStringLiteral("10+5"), QStringLiteral("10+5"), "2.29", false},
        {"dead circumflex on e between digits", QString::fromUtf8("1ê0"), QStringLiteral("10"), "1.52", true},
        {"tab and line break", QStringLiteral("1\t0\r\n0"), QStringLiteral("100"), "15.24", true},
        {"100,000 characters", zeros + "100", zeros + "100", "15.24", false},
    };
    const struct {
      const char* name;
      Way way;
    } ways[] = {{"composed", Way::Composed}, {"pasted", Way::Pasted}, {"dropped", Way::Dropped}};
    for (const auto& w : ways) {
      for (const auto& c : cases) {
        // The dropped column says whether the filter had to discard characters; "1 234,56" loses
        // its space, while "10+5" keeps everything.
        QTest::addRow("%s, %s", w.name, c.name) << w.way << c.text << c.entry << QString(c.output) << c.dropped;
      }
    }
  }

  void everyWayInIsFiltered() {
    QFETCH(Way, way);
    QFETCH(QString, text);
    QFETCH(QString, entry);
    QFETCH(QString, output);
    QFETCH(bool, dropped);
    // Counts inputDropped emissions; only whether at least one happened is compared, not how many.
    QSignalSpy beeps(strip().entry, &platform::Entry::inputDropped);
    Enter(strip().entry, way, text);
    // Lengths are compared first so that a mismatch on the 100,000-character case is reported as a
    // length difference.
    QCOMPARE(strip().entry->text().size(), entry.size());
    QCOMPARE(strip().entry->text(), entry);
    QCOMPARE(strip().output->caption(), output);
    QCOMPARE(beeps.count() > 0, dropped);
    QVERIFY(fixture_->boxes.seen.empty());
  }

  // With 100 typed, each click converts the same entry the other way and swaps the badges.
  void directionButton() {
    Type("100");
    QCOMPARE(strip().output->caption(), QStringLiteral("15.24"));
    struct Step {
      bool eurosToFrancs;
      const char* output;
      std::pair<Badge, Badge> badges;
    };
    // The steps alternate so that the third click shows a swap back still works, not only a single
    // swap.
    const Step steps[] = {{true, "655.96", {Badge::Euro, Badge::Franc}},
                          {false, "15.24", {Badge::Franc, Badge::Euro}},
                          {true, "655.96", {Badge::Euro, Badge::Franc}}};
    for (const Step& step : steps) {
      Click(strip().directionButton);
      QCOMPARE(fixture_->state().EurosToFrancs, step.eurosToFrancs);
      QCOMPARE(strip().output->caption(), QString(step.output));
      QCOMPARE(strip().entry->text(), QStringLiteral("100"));
      QCOMPARE(Badges(), step.badges);
      // The bitmap sizes are checked after each swap, so exchanging badges must not resize either
      // picture.
      QCOMPARE(strip().entryBadge->bitmap().size(), QSize(23, 18));
      QCOMPARE(strip().outputBadge->bitmap().size(), QSize(23, 18));
    }
    // Typing goes on in the new direction.
    Type("\b\b");
    // After two backspaces the entry is "1", now read as euros, which gives 6.56 francs, matching
    // 100 giving 655.96.
    QCOMPARE(strip().output->caption(), QStringLiteral("6.56"));
    QVERIFY(fixture_->boxes.seen.empty());
  }

  void directionRefusedWhileAboutOpen() {
    Type("100");
    // Puts the window in the state with the about box open before the direction is tried.
    Apply(*fixture_, Before::AboutOpen);
    // The disabled button does not click, and its handler refuses by itself.
    Click(strip().directionButton);
    // The handler is called directly as well, because the click alone is refused by the disabled
    // button and would never reach it.
    strip().SwapDirection();
    QVERIFY(!fixture_->state().EurosToFrancs);
    QCOMPARE(strip().output->caption(), QStringLiteral("15.24"));
    QCOMPARE(Badges(), std::make_pair(Badge::Franc, Badge::Euro));
  }

  // An entry beyond the amount range: the error box, the output keeps what it showed,
  // the entry keeps every typed digit; shorter again, it converts again.
  void overflow() {
    // One followed by 38 zeros still converts; the case table puts the limit between that value
    // and one more digit.
    const QString justInRange = "1" + QString(38, '0');
    Type(justInRange);
    const QString lastGood = strip().output->caption();
    QVERIFY(!lastGood.isEmpty());
    QVERIFY(fixture_->boxes.seen.empty());

    Type("0");
    // Exactly one box, with the program's title, the overflow text and the critical icon, while
    // the entry keeps the extra digit and the output keeps its last good caption.
    QCOMPARE(int(fixture_->boxes.seen.size()), 1);
    QCOMPARE(fixture_->boxes.seen.front().title, QStringLiteral("Tarnovex"));
    QCOMPARE(fixture_->boxes.seen.front().text, QStringLiteral("Floating point overflow."));
    QCOMPARE(fixture_->boxes.seen.front().icon, QMessageBox::Critical);
    QCOMPARE(strip().entry->text(), justInRange + "0");
    QCOMPARE(strip().output->caption(), lastGood);

    Type("\b");
    // Shortening back into range does not open a second box.
    QCOMPARE(int(fixture_->boxes.seen.size()), 1);
    QCOMPARE(strip().entry->text(), justInRange);
    QCOMPARE(strip().output->caption(), lastGood);
    // Setting an ordinary amount by code after the overflow converts normally, so the error left
    // no lasting state.
    strip().entry->setText(QStringLiteral("100"));
    QCOMPARE(strip().output->caption(), QStringLiteral("15.24"));
  }

  // The output can be selected with the mouse and copied with Ctrl+C; a plain click
  // on it leaves the focus in the entry, so typing goes on.
  void outputCanBeCopied() {
    Type("100");
    // A single click near the left edge of the output must not take focus, so the next key still
    // reaches the entry; "1000" then gives 152.45.
    QTest::mouseClick(strip().output, Qt::LeftButton, {}, QPoint(3, 5));
    QCOMPARE(QApplication::focusWidget(), strip().entry);
    Type("0");
    QCOMPARE(strip().output->caption(), QStringLiteral("152.45"));

    QGuiApplication::clipboard()->clear();
    // Clearing the clipboard first ensures its text can only come from this copy. A double-click
    // selects and takes focus, so Ctrl+C goes to the output.
    QTest::mouseDClick(strip().output, Qt::LeftButton, {}, QPoint(6, strip().output->height() / 2));
    QVERIFY(strip().output->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), strip().output);
    QTest::keyClick(strip().output, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), strip().output->selectedText());
    // The selection may be only part of the caption, so the clipboard is checked as a non-empty
    // piece of "152.45" rather than all of it.
    QVERIFY(QStringLiteral("152.45").contains(QGuiApplication::clipboard()->text()));
    QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
  }
};

QTEST_MAIN(ConverterStripTest)
#include "converter_strip_test.moc"
