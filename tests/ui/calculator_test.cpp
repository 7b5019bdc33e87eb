// The calculator of the real window: the method list and its rows, the key filter of
// the three entries, the calculation from the keys to the sentence, the clear button,
// and what the open about panel refuses.

#include "tests/ui/window_fixture.h"

#include "text/win1252.h"

#include <QClipboard>
#include <QLocale>
#include <QSignalSpy>

using namespace tarnovex;
using namespace tarnovex::uitest;

namespace {

// Launch paths of a calculation in the real window: Return in rows 1 and 2, keypad Enter in row 3,
// or a click on the Calculer button through the fixture's Click helper.
enum class Trigger { EnterInRow1, EnterInRow2, EnterInRow3, CalculateButton };

// Supplies the trigger half of each worked example's row name.
const char* TriggerName(Trigger trigger) {
  switch (trigger) {
    case Trigger::EnterInRow1:
      return "Enter in row 1";
    case Trigger::EnterInRow2:
      return "Enter in row 2";
    case Trigger::EnterInRow3:
      return "Enter in row 3";
    case Trigger::CalculateButton:
      return "Calculer";
  }
  // Reached only for a value outside the enumerators; it keeps every path returning.
  return "";
}

// Unit-list item indexes. Index 2 exists in row 3's list only during method 1, as methodList
// checks.
constexpr int kFrancs = 0;
constexpr int kEuros = 1;
constexpr int kPercent = 2;

const QStringList kUnits = {QStringLiteral("Francs"), QStringLiteral("Euros")};
const QStringList kUnitsAndPercent = {QStringLiteral("Francs"), QStringLiteral("Euros"), QStringLiteral("%")};

// 1000 F at 33 F buys 30 shares for 990 F and leaves 10 F. Tests use it as the result that a
// refused or failed calculation must leave untouched.
const QByteArray kThirtyShares =
    "\x20Vous pouvez acheter 30 actions  avec 150.92 \x80 ( 990 F ) \r Reste 1.52 \x80 ( 10 F )";

// Reads every item text of a unit list, so the whole list compares at once.
QStringList Items(const platform::PickList* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

}  // namespace

// Both Trigger and the fixture's Way enum serve as QTest column types, which needs these
// declarations.
Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(tarnovex::uitest::Way)

class CalculatorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<WindowFixture> fixture_;

  // Shortcuts into the fixture, valid only while fixture_ exists, between init and cleanup.
  Calculator& calc() { return fixture_->window().calculator(); }
  AppState& state() { return fixture_->state(); }
  const std::vector<SeenBox>& boxes() const { return fixture_->boxes.seen; }

  // The result's sentence as the program's single-byte text.
  QByteArray ResultBytes() { return QByteArray::fromStdString(ToWin1252(calc().result->caption())); }

  // Types the three inputs of a calculation into the rows that the method shows.
  void TypeInputs(const QString& quantity, const QString& amount2, const QString& amount3) {
    // Row 1 is skipped when the quantity is empty, because method 0 hides it.
    if (!quantity.isEmpty()) TypeInto(calc().row1.entry, quantity);
    TypeInto(calc().row2.entry, amount2);
    TypeInto(calc().row3.entry, amount3);
  }

  void Run(Trigger trigger) {
    switch (trigger) {
      case Trigger::EnterInRow1:
        QTest::keyClick(calc().row1.entry, Qt::Key_Return);
        break;
      case Trigger::EnterInRow2:
        QTest::keyClick(calc().row2.entry, Qt::Key_Return);
        break;
      case Trigger::EnterInRow3:
        // Only row 3 gets the keypad Enter key, so both Enter keys are exercised.
        QTest::keyClick(calc().row3.entry, Qt::Key_Enter);
        break;
      case Trigger::CalculateButton:
        Click(calc().calculateButton);
        break;
    }
  }

  // Method 0, 1000 at 33 in francs: the thirty-share sentence in the result field.
  void ShowThirtyShares() {
    // Both unit lists start on Euros, so francs are chosen before the figures go in.
    QVERIFY(ChooseWithKeys(calc().row2.units, kFrancs));
    QVERIFY(ChooseWithKeys(calc().row3.units, kFrancs));
    TypeInputs({}, "1000", "33");
    Run(Trigger::EnterInRow3);
    QCOMPARE(ResultBytes(), kThirtyShares);
  }

 private slots:
  void initTestCase() { PrepareApplicationAsTheProgramDoes(); }

  // A new fixture for each test function; if Show fails, init fails and the test body does not
  // run.
  void init() {
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->Show());
  }

  void cleanup() { fixture_.reset(); }

  // Fourteen examples, each run with its own Enter key and with the button, give twenty-eight
  // rows.
  void workedExamples_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount2");
    QTest::addColumn<int>("unit2");
    QTest::addColumn<QString>("amount3");
    QTest::addColumn<int>("unit3");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QByteArray>("sentence");
    struct Example {
      const char* name;
      int method;
      const char *quantity, *amount2;
      int unit2;
      const char* amount3;
      int unit3;
      Trigger enter;
      QByteArray sentence;
    };
    // Traces of the expected figures. 20 at 10 buys 2 shares for 20 F with 0 left; 15 at 10 buys
    // one share (singular "action") and leaves 5 F. 10 bought at 20 euros with 15 euros wanted
    // gives (200 + 15) / 10 = 21.5; 50 from 100 to 90 euros loses 500, −10 %; 3 from 10.5 to 12.25
    // gains 3 × 1.75 = 5.25 F, or 1.75 / 10.5 = 16.67 %.
    const Example examples[] = {
        {"shares 1000 at 33", 0, "", "1000", kFrancs, "33", kFrancs, Trigger::EnterInRow3, kThirtyShares},
        {"shares 20 at 10",
         0,
         "",
         "20",
         kFrancs,
         "10",
         kFrancs,
         Trigger::EnterInRow2,
         " Vous pouvez acheter 2 actions  avec 3.05 \x80 ( 20 F ) \r Reste 0 \x80 ( 0 F )"},
        {"shares 15 at 10, one",
         0,
         "",
         "15",
         kFrancs,
         "10",
         kFrancs,
         Trigger::EnterInRow3,
         " Vous pouvez acheter 1 action  avec 1.52 \x80 ( 10 F ) \r Reste 0.76 \x80 ( 5 F )"},
        {"shares 5 at 10, none",
         0,
         "",
         "5",
         kFrancs,
         "10",
         kFrancs,
         Trigger::EnterInRow2,
         " Vous pouvez acheter 0 action  avec 0 \x80 ( 0 F ) \r Reste 0.76 \x80 ( 5 F )"},
        {"shares 21 euros at 3 euros",
         0,
         "",
         "21",
         kEuros,
         "3",
         kEuros,
         Trigger::EnterInRow3,
         " Vous pouvez acheter 6 actions  avec 18 \x80 ( 118.07 F ) \r Reste 3 \x80 ( 19.68 F )"},
        {"price 100 at 10 for 50",
         1,
         "100",
         "10",
         kFrancs,
         "50",
         kFrancs,
         Trigger::EnterInRow1,
         " Vous devez vendre \xE0 1.6 \x80 ( 10.5 F )"},
        {"price 100 at 10 for 10 percent",
         1,
         "100",
         "10",
         kFrancs,
         "10",
         kPercent,
         Trigger::EnterInRow3,
         " Vous devez vendre \xE0 1.68 \x80 ( 11 F )"},
        {"price 3 at 10 for 1",
         1,
         "3",
         "10",
         kFrancs,
         "1",
         kFrancs,
         Trigger::EnterInRow2,
         " Vous devez vendre \xE0 1.57 \x80 ( 10.33 F )"},
        {"price 10 at 20 euros for 15 euros",
         1,
         "10",
         "20",
         kEuros,
         "15",
         kEuros,
         Trigger::EnterInRow3,
         " Vous devez vendre \xE0 21.5 \x80 ( 141.03 F )"},
        {"gain 100 from 10 to 12",
         2,
         "100",
         "10",
         kFrancs,
         "12",
         kFrancs,
         Trigger::EnterInRow1,
         " Vous avez une plus value de 30.49 \x80 ( 200 F ) soit 20 %"},
        {"loss 100 from 12 to 10",
         2,
         "100",
         "12",
         kFrancs,
         "10",
         kFrancs,
         Trigger::EnterInRow2,
         " Vous avez une moins value de 30.49 \x80 ( 200 F ) soit -16.67 %"},
        {"even 100 at 10",
         2,
         "100",
         "10",
         kFrancs,
         "10",
         kFrancs,
         Trigger::EnterInRow3,
         " Vous avez une plus value de 0 \x80 ( 0 F ) soit 0 %"},
        {"loss 50 from 100 euros to 90 euros",
         2,
         "50",
         "100",
         kEuros,
         "90",
         kEuros,
         Trigger::EnterInRow3,
         " Vous avez une moins value de 500 \x80 ( 3279.79 F ) soit -10 %"},
        {"decimal comma typed",
         2,
         "3",
         "10,5",
         kFrancs,
         "12,25",
         kFrancs,
         Trigger::EnterInRow2,
         " Vous avez une plus value de 0.8 \x80 ( 5.25 F ) soit 16.67 %"},
    };
    // Rows are named like "decimal comma typed, Enter in row 2".
    for (const Example& e : examples) {
      for (Trigger trigger : {e.enter, Trigger::CalculateButton}) {
        QTest::addRow("%s, %s", e.name, TriggerName(trigger))
            << e.method << e.quantity << e.amount2 << e.unit2 << e.amount3 << e.unit3 << trigger << e.sentence;
      }
    }
  }

  // From the keys to the sentence: the method and units chosen, the inputs typed, then
  // Enter in a field or a click on Calculer.
  void workedExamples() {
    QFETCH(int, method);
    QFETCH(QString, quantity);
    QFETCH(QString, amount2);
    QFETCH(int, unit2);
    QFETCH(QString, amount3);
    QFETCH(int, unit3);
    QFETCH(Trigger, trigger);
    QFETCH(QByteArray, sentence);

    // Here every list is chosen with keys; choosingWithTheMouse covers the mouse.
    QVERIFY(ChooseWithKeys(calc().methodList, method));
    QVERIFY(ChooseWithKeys(calc().row2.units, unit2));
    QVERIFY(ChooseWithKeys(calc().row3.units, unit3));
    TypeInputs(quantity, amount2, amount3);
    // Read after typing, when the key filter has already turned commas into points.
    const QString typed2 = calc().row2.entry->text();
    Run(trigger);

    QCOMPARE(ResultBytes(), sentence);
    // On screen the carriage return is a line break, and the lines fit the field.
    const QString shown = FromWin1252(sentence.toStdString()).replace('\r', '\n');
    // The label shows the sentence with each carriage return as a line break.
    QCOMPARE(calc().result->text(), shown);
    // The wrapped text must fit the label's current height at its current width.
    QVERIFY2(calc().result->heightForWidth(calc().result->width()) <= calc().result->height(),
             qPrintable(QString("needs %1 pixels").arg(calc().result->heightForWidth(calc().result->width()))));
    // After a calculation the result field holds the focus.
    QCOMPARE(QApplication::focusWidget(), calc().result);
    // Enter put nothing into the field and the calculation changed no input.
    QCOMPARE(calc().row2.entry->text(), typed2);
    // The filter's comma-to-point change keeps commas out of row 2, and row 3 shows the same
    // change against the data.
    QVERIFY(!typed2.contains(QLatin1Char(',')));
    QCOMPARE(calc().row3.entry->text(), QString(amount3).replace(',', '.'));
    QCOMPARE(calc().methodList->itemIndex(), method);
    // The fixture recorded no box.
    QVERIFY(boxes().empty());
  }

  void methodList_data() {
    // Each step is a user's choice: "m<n>" in the method list, "a<n>" in row 2's units,
    // "b<n>" in row 3's units. The panel starts on method 0, Euros, Euros.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("row1Shown");
    QTest::addColumn<QString>("row2Caption");
    QTest::addColumn<QString>("row3Caption");
    QTest::addColumn<QStringList>("row3Items");
    QTest::addColumn<int>("row3Index");
    QTest::addColumn<int>("row2Unit");
    QTest::addColumn<int>("row3Unit");
    QTest::addColumn<int>("methodIndex");

    const QString amount = QStringLiteral("Montant disponible");
    const QString share = QStringLiteral("Cours d'action");
    const QString buying = QStringLiteral("Cours d'achat");
    const QString profit = QString::fromUtf8("Profit désiré");
    const QString selling = QStringLiteral("Cours de vente");

    // The last five values are row 3's items and index, the remembered units of rows 2 and 3, and
    // the method index.
    QTest::newRow("start: method 0") << QStringList{} << false << amount << share << kUnits << 1 << 1 << 1 << 0;
    QTest::newRow("method 1 shows row 1 and adds %")
        << QStringList{"m1"} << true << buying << profit << kUnitsAndPercent << 1 << 1 << 1 << 1;
    QTest::newRow("method 1 chosen twice adds one %")
        << QStringList{"m1", "m1"} << true << buying << profit << kUnitsAndPercent << 1 << 1 << 1 << 1;
    QTest::newRow("method 2 shows row 1")
        << QStringList{"m2"} << true << buying << selling << kUnits << 1 << 1 << 1 << 2;
    QTest::newRow("back to method 0 hides row 1")
        << QStringList{"m1", "m0"} << false << amount << share << kUnits << 1 << 1 << 1 << 0;
    QTest::newRow("% chosen") << QStringList{"m1", "b2"} << true << buying << profit << kUnitsAndPercent << 2 << 1 << 2
                              << 1;
    // Leaving method 1 puts row 3 on row 2's unit, whatever row 3 held. Entering method 1, or
    // moving between methods 0 and 2, leaves row 3 alone, as the last three rows show.
    QTest::newRow("row 2 Euros, row 3 %, then method 2: row 3 on Euros")
        << QStringList{"m1", "a1", "b2", "m2"} << true << buying << selling << kUnits << 1 << 1 << 1 << 2;
    QTest::newRow("row 2 Francs, row 3 %, then method 0: row 3 on Francs")
        << QStringList{"m1", "a0", "b2", "m0"} << false << amount << share << kUnits << 0 << 0 << 0 << 0;
    QTest::newRow("row 2 Euros, row 3 Francs, then method 0: row 3 on Euros")
        << QStringList{"m1", "a1", "b0", "m0"} << false << amount << share << kUnits << 1 << 1 << 1 << 0;
    QTest::newRow("row 2 Francs, row 3 Euros, method 1 keeps row 3")
        << QStringList{"a0", "m1"} << true << buying << profit << kUnitsAndPercent << 1 << 0 << 1 << 1;
    QTest::newRow("method 0 to 2 leaves row 3 as it was")
        << QStringList{"a0", "m2"} << true << buying << selling << kUnits << 1 << 0 << 1 << 2;
    QTest::newRow("method 2 to 0 leaves row 3 as it was")
        << QStringList{"m2", "b0", "m0"} << false << amount << share << kUnits << 0 << 1 << 0 << 0;
  }

  // The method list relabels the rows, shows or hides row 1, keeps "%" for method 1
  // only, empties the panel; the unit lists are remembered in the state.
  void methodList() {
    QFETCH(QStringList, steps);
    QFETCH(bool, row1Shown);
    QFETCH(QString, row2Caption);
    QFETCH(QString, row3Caption);
    QFETCH(QStringList, row3Items);
    QFETCH(int, row3Index);
    QFETCH(int, row2Unit);
    QFETCH(int, row3Unit);
    QFETCH(int, methodIndex);

    for (const QString& step : steps) {
      // Something typed and a result shown before each method choice, which must go.
      TypeInto(calc().row2.entry, "12");
      TypeInto(calc().row3.entry, "3");
      // Row 1 is typed into only while it is visible.
      if (calc().row1.entry->isVisible()) TypeInto(calc().row1.entry, "1");
      calc().result->setCaption(QStringLiteral("avant"));

      // Step "a0" chooses Francs in row 2; "b2" chooses % in row 3.
      const int index = step.mid(1).toInt();
      switch (step.at(0).toLatin1()) {
        case 'm':
          QVERIFY(ChooseWithKeys(calc().methodList, index));
          // Entries() yields the three entry fields; each method choice empties all of them and
          // the result.
          for (QLineEdit* field : calc().Entries()) QCOMPARE(field->text(), QString());
          QCOMPARE(calc().result->caption(), QString());
          break;
        case 'a':
          QVERIFY(ChooseWithKeys(calc().row2.units, index));
          break;
        case 'b':
          QVERIFY(ChooseWithKeys(calc().row3.units, index));
          break;
        default:
          QFAIL("bad step");
      }
    }

    QCOMPARE(calc().row1.caption->isVisible(), row1Shown);
    QCOMPARE(calc().row1.entry->isVisible(), row1Shown);
    // Row 1 keeps the same caption for every method.
    QCOMPARE(calc().row1.caption->text(), QString::fromUtf8("Quantité"));
    QCOMPARE(calc().row2.caption->text(), row2Caption);
    QCOMPARE(calc().row3.caption->text(), row3Caption);
    // A caption's label is as wide as its new text.
    QVERIFY(calc().row3.caption->width() >= calc().row3.caption->fontMetrics().horizontalAdvance(row3Caption));
    QCOMPARE(Items(calc().row3.units), row3Items);
    QCOMPARE(calc().row3.units->itemIndex(), row3Index);
    // The state's remembered units must match what the lists show; row 2's index is checked
    // against the state below.
    QCOMPARE(int(state().Row2Unit), row2Unit);
    QCOMPARE(int(state().Row3Unit), row3Unit);
    QCOMPARE(int(state().MethodIndex), methodIndex);
    QCOMPARE(calc().row2.units->itemIndex(), row2Unit);
    QVERIFY(boxes().empty());
  }

  // The lists open and choose with the mouse as well: the same handlers run.
  void choosingWithTheMouse() {
    // Method 1 with Francs in row 2 and % in row 3, all chosen by mouse; the state must record
    // what keys would record.
    QVERIFY(ChooseWithMouse(calc().methodList, 1));
    QVERIFY(ChooseWithMouse(calc().row2.units, kFrancs));
    QVERIFY(ChooseWithMouse(calc().row3.units, kPercent));
    QCOMPARE(int(state().MethodIndex), 1);
    QCOMPARE(calc().row3.caption->text(), QString::fromUtf8("Profit désiré"));
    QCOMPARE(int(state().Row2Unit), kFrancs);
    QCOMPARE(int(state().Row3Unit), kPercent);
    TypeInputs("100", "10", "10");
    Run(Trigger::CalculateButton);
    // 100 bought at 10 F with 10 % profit wanted gives 10 × 1.10 = 11 F.
    QCOMPARE(ResultBytes(), QByteArray(" Vous devez vendre \xE0 1.68 \x80 ( 11 F )"));
    // Choosing the chosen method again runs it again: the rows are emptied.
    QVERIFY(ChooseWithMouse(calc().methodList, 1));
    QCOMPARE(calc().result->caption(), QString());
    // After the repeated choice, the % item is still listed exactly once.
    QCOMPARE(Items(calc().row3.units), kUnitsAndPercent);
  }

  // A method list without a choice is kept as 255, and the rows stay as they were.
  void noMethodChosen() {
    QVERIFY(ChooseWithKeys(calc().methodList, 2));
    TypeInto(calc().row2.entry, "12");
    // The handler is called directly after the selection is cleared. The state then holds 255 and
    // the entries are emptied, while the captions and row 1 stay.
    calc().methodList->setItemIndex(-1);
    calc().ApplyMethod();
    QCOMPARE(int(state().MethodIndex), 255);
    QCOMPARE(calc().row3.caption->text(), QStringLiteral("Cours de vente"));
    QVERIFY(calc().row1.entry->isVisible());
    QCOMPARE(calc().row2.entry->text(), QString());
    // And no calculation: the previous sentence stays.
    calc().result->setCaption(QStringLiteral("avant"));
    // With no method chosen, the button produces no sentence, so the placeholder stays.
    TypeInputs("1", "2", "3");
    Run(Trigger::CalculateButton);
    QCOMPARE(calc().result->caption(), QStringLiteral("avant"));
  }

  // Ten typed cases for each of Edit01, Edit02 and Edit03. The strings are Latin-1, and "\b"
  // stands for Backspace.
  void keyFilter_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    const struct {
      const char* name;
      const char* typed;
      const char* kept;
    } cases[] = {
        {"comma becomes point", "1,5", "1.5"},
        {"point", "2.25", "2.25"},
        {"all digits", "0123456789", "0123456789"},
        {"letters", "1a2B", "12"},
        {"space", "1 2", "12"},
        {"minus", "-3", "3"},
        {"plus", "4+", "4"},
        {"operators of the converter", "5*/6", "56"},
        {"accented letter", "7\xe9", "7"},
        {"backspace", "89\b", "8"},
    };
    for (const char* field : {"Edit01", "Edit02", "Edit03"}) {
      for (const auto& c : cases) {
        QTest::addRow("%s, %s", field, c.name) << field << QString::fromLatin1(c.typed) << c.kept;
      }
    }
  }

  // What typing leaves in each field; rejected keys change neither the field nor the result.
  void keyFilter() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // Method 2 shows row 1, so Edit01 can take the click.
    QVERIFY(ChooseWithKeys(calc().methodList, 2));
    calc().result->setCaption(QStringLiteral("avant"));
    // The entry is found by its object name.
    auto* edit = fixture_->Find<QLineEdit>(field);
    QVERIFY(edit);
    Click(edit);
    Type(edit, typed);
    // Only the kept characters remain, the focus stays on the entry and the placeholder result is
    // unchanged.
    QCOMPARE(edit->text(), kept);
    QCOMPARE(calc().result->caption(), QStringLiteral("avant"));
    QCOMPARE(QApplication::focusWidget(), edit);
  }

  void localeDecimalSeparator_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("Arabic, Egypt: its separator is taken") << QLocale(QLocale::Arabic, QLocale::Egypt) << true;
    QTest::newRow("C: the same character is refused") << QLocale::c() << false;
  }

  // The user's own decimal separator passes the filter as it is; a comma still becomes a point.
  void localeDecimalSeparator() {
    QFETCH(QLocale, locale);
    QFETCH(bool, admitted);
    // The Egyptian Arabic separator is typed in both rows. The check makes sure it is neither
    // point nor comma, so the row tests the locale and not the filter's fixed rules.
    const QString separator = QLocale(QLocale::Arabic, QLocale::Egypt).decimalPoint();
    QVERIFY2(separator != "." && separator != ",", qPrintable(separator));
    // Only the default locale differs between rows: with it the separator is kept, under C it is
    // dropped. The comma after the 5 becomes a point either way.
    QLocale::setDefault(locale);
    TypeInto(calc().row2.entry, "1");
    Type(calc().row2.entry, separator + "5,");
    QCOMPARE(calc().row2.entry->text(), admitted ? "1" + separator + "5." : QStringLiteral("15."));
  }

  // Five texts, each composed, pasted and dropped into Edit01 and Edit03, give thirty rows.
  // dropped tells whether any character is refused: "1 234,56" loses its space and turns its comma
  // into a point, while "12.5" passes whole.
  void everyWayInIsFiltered_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("dropped");
    const struct {
      const char* name;
      QString text;
      const char* kept;
      bool dropped;
    } cases[] = {
        {"grouped amount with a decimal comma", QStringLiteral("1 234,56"), "1234.56", true},
        {"plain amount", QStringLiteral("12.5"), "12.5", false},
        {"dead circumflex on e", QString::fromUtf8("ê"), "", true},
        {"sign, letters and a line break", QStringLiteral("-1a2\n3"), "123", true},
        {"emoji between digits", QString::fromUtf8("1😀2"), "12", true},
    };
    const struct {
      const char* name;
      Way way;
    } ways[] = {{"composed", Way::Composed}, {"pasted", Way::Pasted}, {"dropped", Way::Dropped}};
    for (const auto& w : ways) {
      for (const auto& c : cases) {
        for (const char* field : {"Edit01", "Edit03"}) {
          QTest::addRow("%s, %s, %s", w.name, c.name, field) << w.way << field << c.text << c.kept << c.dropped;
        }
      }
    }
  }

  // Text that arrives whole passes the key filter character by character: refused
  // characters are left out with the beep, a comma becomes a point.
  void everyWayInIsFiltered() {
    QFETCH(Way, way);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(bool, dropped);
    // Method 2 makes Edit01 visible.
    QVERIFY(ChooseWithKeys(calc().methodList, 2));
    calc().result->setCaption(QStringLiteral("avant"));
    auto* entry = fixture_->Find<platform::Entry>(field);
    QVERIFY(entry);
    Click(entry);
    // Counts inputDropped emissions; any count above zero means a refusal was signalled, which
    // must match the row's dropped flag.
    QSignalSpy beeps(entry, &platform::Entry::inputDropped);
    Enter(entry, way, text);
    QCOMPARE(entry->text(), kept);
    QCOMPARE(beeps.count() > 0, dropped);
    // Text entered whole launches no calculation.
    QCOMPARE(calc().result->caption(), QStringLiteral("avant"));
  }

  // A pasted figure is read whole: grouped, with a decimal comma, or longer than
  // Qt's usual limit of 32,767 characters.
  void pastedFiguresCalculate_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QByteArray>("sentence");
    // 1234.56 F at 33 F: 37 × 33 = 1221 F spent, and 1234.56 − 1221 = 13.56 F left.
    QTest::newRow("grouped, decimal comma")
        << "1 234,56"
        << "1234.56"
        << QByteArray(" Vous pouvez acheter 37 actions  avec 186.14 \x80 ( 1221 F ) \r Reste 2.07 \x80 ( 13.56 F )");
    // 99,996 zeros followed by 1000 make a 100,000-character figure whose value is still 1000, so
    // the expected sentence is the thirty-share one.
    const QString zeros(100000 - 4, QLatin1Char('0'));
    QTest::newRow("100,000 digits") << zeros + "1000" << zeros + "1000" << kThirtyShares;
  }

  void pastedFiguresCalculate() {
    QFETCH(QString, amount);
    QFETCH(QString, kept);
    QFETCH(QByteArray, sentence);
    QVERIFY(ChooseWithKeys(calc().row2.units, kFrancs));
    QVERIFY(ChooseWithKeys(calc().row3.units, kFrancs));
    Click(calc().row2.entry);
    Enter(calc().row2.entry, Way::Pasted, amount);
    // Comparing sizes first makes a shortened text show up as a plain length mismatch before the
    // long text compare.
    QCOMPARE(calc().row2.entry->text().size(), kept.size());
    QCOMPARE(calc().row2.entry->text(), kept);
    TypeInto(calc().row3.entry, "33");
    Run(Trigger::EnterInRow3);
    QCOMPARE(ResultBytes(), sentence);
    QVERIFY(boxes().empty());
  }

  void noResultKeepsSentence_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount2");
    QTest::addColumn<QString>("amount3");
    // Each case leaves out or zeroes an input its method needs; none may give a sentence or a box.
    const struct {
      const char* name;
      int method;
      const char *quantity, *amount2, *amount3;
    } cases[] = {
        {"method 1, row 1 empty", 1, "", "10", "50"},
        {"method 2, row 1 empty", 2, "", "10", "12"},
        {"method 0, row 2 empty", 0, "", "", "33"},
        {"method 0, row 3 empty", 0, "", "1000", ""},
        {"method 0, price 0", 0, "", "1000", "0"},
        {"method 1, quantity a lone point", 1, ".", "10", "5"},
        {"method 2, selling price 0.00", 2, "100", "10", "0.00"},
    };
    for (const auto& c : cases) {
      QTest::newRow(c.name) << c.method << QString(c.quantity) << QString(c.amount2) << QString(c.amount3);
    }
  }

  // A calculation without result leaves the sentence that no longer matches the inputs.
  void noResultKeepsSentence() {
    QFETCH(int, method);
    QFETCH(QString, quantity);
    QFETCH(QString, amount2);
    QFETCH(QString, amount3);
    ShowThirtyShares();
    if (method != 0) QVERIFY(ChooseWithKeys(calc().methodList, method));
    // Choosing a method empties the result, so the thirty-share sentence is written back to give
    // the calculation something that must survive.
    calc().result->setCaption(FromWin1252(kThirtyShares.toStdString()));
    for (QLineEdit* field : calc().Entries()) field->clear();
    if (!quantity.isEmpty()) TypeInto(calc().row1.entry, quantity);
    if (!amount2.isEmpty()) TypeInto(calc().row2.entry, amount2);
    if (!amount3.isEmpty()) TypeInto(calc().row3.entry, amount3);
    // Return reaches whichever widget holds the focus after the typing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(ResultBytes(), kThirtyShares);
    QVERIFY(boxes().empty());
  }

  void arithmeticError_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("price");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QString>("message");
    const QString invalid = QStringLiteral("Invalid floating point operation.");
    const QString overflow = QStringLiteral("Floating point overflow.");
    // 2147483648 is one above the largest 32-bit signed integer. At a price of 1 the share count
    // is the amount itself.
    QTest::newRow("count beyond 32 bits, Enter") << "3000000000"
                                                 << "1" << Trigger::EnterInRow3 << invalid;
    QTest::newRow("count beyond 32 bits, Calculer") << "3000000000"
                                                    << "1" << Trigger::CalculateButton << invalid;
    QTest::newRow("count 2147483648") << "2147483648"
                                      << "1" << Trigger::EnterInRow2 << invalid;
    // A forty-digit amount expects the overflow message instead.
    QTest::newRow("amount beyond the range") << QString(40, '9') << "1" << Trigger::EnterInRow3 << overflow;
  }

  // The error box shows the core's message and the previous sentence stays; the focus
  // has already moved to the result field.
  void arithmeticError() {
    QFETCH(QString, amount);
    QFETCH(QString, price);
    QFETCH(Trigger, trigger);
    QFETCH(QString, message);
    ShowThirtyShares();
    calc().row2.entry->clear();
    calc().row3.entry->clear();
    TypeInputs({}, amount, price);
    Run(trigger);
    // Exactly one box, with the application's title, the message and a critical icon.
    QCOMPARE(int(boxes().size()), 1);
    const uitest::SeenBox box = boxes().front();
    QCOMPARE(box.title, QStringLiteral("Tarnovex"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(ResultBytes(), kThirtyShares);
    // The failing amount stays in row 2.
    QCOMPARE(calc().row2.entry->text(), amount);
    // The box had the focus while it showed; the window's own focus is on the result.
    QCOMPARE(fixture_->window().focusWidget(), calc().result);
    // The panel carries on.
    calc().row2.entry->clear();
    calc().row3.entry->clear();
    // 20 at 10 gives 2 shares and no new box.
    TypeInputs({}, "20", "10");
    Run(Trigger::CalculateButton);
    QVERIFY(ResultBytes().startsWith(" Vous pouvez acheter 2 actions"));
    QCOMPARE(int(boxes().size()), 1);
  }

  // Clear empties the entries and the result, but keeps method 1, Francs, % and the % item.
  void clearButton() {
    QVERIFY(ChooseWithKeys(calc().methodList, 1));
    QVERIFY(ChooseWithKeys(calc().row2.units, kFrancs));
    QVERIFY(ChooseWithKeys(calc().row3.units, kPercent));
    TypeInputs("100", "10", "10");
    Run(Trigger::EnterInRow1);
    QVERIFY(!calc().result->caption().isEmpty());
    Click(calc().clearButton);
    for (QLineEdit* field : calc().Entries()) QCOMPARE(field->text(), QString());
    QCOMPARE(calc().result->caption(), QString());
    QCOMPARE(calc().methodList->itemIndex(), 1);
    QCOMPARE(calc().row2.units->itemIndex(), kFrancs);
    QCOMPARE(calc().row3.units->itemIndex(), kPercent);
    QCOMPARE(Items(calc().row3.units), kUnitsAndPercent);
  }

  // Three launch paths; the Calculer row covers both the button and a direct call of Calculate.
  void refusedWhileAboutOpen_data() {
    QTest::addColumn<Trigger>("trigger");
    QTest::newRow("Enter in row 3") << Trigger::EnterInRow3;
    QTest::newRow("Enter in row 2") << Trigger::EnterInRow2;
    QTest::newRow("Calculer clicked and run by code") << Trigger::CalculateButton;
  }

  // While the about panel is open: no calculation, no clearing, the focus stays; keys
  // still reach the fields, and Enter inserts nothing.
  void refusedWhileAboutOpen() {
    QFETCH(Trigger, trigger);
    ShowThirtyShares();
    calc().row2.entry->clear();
    calc().row3.entry->clear();
    TypeInputs({}, "20", "10");
    // Puts the fixture into its about-open state before any key is sent.
    Apply(*fixture_, Before::AboutOpen);
    QLineEdit* focused = trigger == Trigger::EnterInRow2 ? calc().row2.entry : calc().row3.entry;
    Click(focused);
    // Appending 0 gives 200 in row 2 or 100 in row 3, so the entries still take keys.
    Type(focused, "0");
    QCOMPARE(focused->text(), trigger == Trigger::EnterInRow2 ? QStringLiteral("200") : QStringLiteral("100"));
    if (trigger == Trigger::CalculateButton) {
      // The disabled button does not click, and its handler refuses by itself.
      Click(calc().calculateButton);
      calc().Calculate();
    } else {
      QTest::keyClick(focused, Qt::Key_Return);
    }
    // The old sentence, the unmoved focus and a field without a carriage return show that nothing
    // ran.
    QCOMPARE(ResultBytes(), kThirtyShares);
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(!focused->text().contains('\r'));

    // Clear is refused as well.
    Click(calc().clearButton);
    QCOMPARE(calc().row2.entry->text().isEmpty(), false);
    QCOMPARE(ResultBytes(), kThirtyShares);
    QVERIFY(boxes().empty());

    // Closed again, the same keys calculate.
    Click(fixture_->window().aboutPanel().closeButton);
    // After the close button, Return in the same entry calculates. 200 at 10 or 20 at 100 gives
    // something other than thirty shares.
    QTest::keyClick(focused, Qt::Key_Return);
    QVERIFY(ResultBytes() != kThirtyShares);
  }

  // The sentence can be selected with the mouse and copied with Ctrl+C; a plain click
  // on it leaves the focus where it was.
  void resultCanBeCopied() {
    ShowThirtyShares();
    // Leaves the focus on row 2, as the next line checks.
    TypeInto(calc().row2.entry, "");
    QCOMPARE(QApplication::focusWidget(), calc().row2.entry);
    // A plain click near the corner keeps the focus on row 2.
    QTest::mouseClick(calc().result, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(QApplication::focusWidget(), calc().row2.entry);

    QGuiApplication::clipboard()->clear();
    // x falls just past the 3 of "30" on the first line, so the double-click selects that word.
    const int width = calc().result->fontMetrics().horizontalAdvance(QStringLiteral(" Vous pouvez acheter 3"));
    QTest::mouseDClick(calc().result, Qt::LeftButton, {}, QPoint(width, 7));
    QVERIFY(calc().result->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), calc().result);
    QTest::keyClick(calc().result, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C copies only the selection, and the sentence is unchanged.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("30"));
    QCOMPARE(ResultBytes(), kThirtyShares);
  }
};

// Runs each private slot, with init and cleanup around each test function.
QTEST_MAIN(CalculatorTest)
#include "calculator_test.moc"
