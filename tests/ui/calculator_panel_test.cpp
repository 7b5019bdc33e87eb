/*
 * Drives the calculator panel of TForm1 through Form1Driver with real key and mouse events. It
 * checks the sentence in the result field, how the method list relabels the rows, the key filter
 * on the entries, the error boxes and the lock while the about panel is open. Before each test
 * function, init creates a fresh BoxAnswerer and then the driver, and cleanup destroys them in the
 * reverse order. Data-driven tests fill rows in a _data slot and read them back with QFETCH under
 * the same column names. Results are compared as single-byte text from ResultBytes; the fixed
 * kThirtyShares sentence marks an earlier result that must survive.
 */
#include "tests/ui/form1_driver.h"

#include <QClipboard>
#include <QLocale>

using namespace tarnovex;

using form1_test::Form1Driver;

namespace {

// How a calculation is launched: Return in Edit01 or Edit02, keypad Enter in Edit03 (see Run), or
// a mouse click on BoutCalc. Each worked example runs once with its own key and once with
// Calculer.
enum class Trigger { EnterIn01, EnterIn02, EnterIn03, Calculer };

// Supplies the second half of a data row's name, e.g. "shares 20 at 10, Enter in Edit02".
const char* TriggerName(Trigger trigger) {
  switch (trigger) {
    case Trigger::EnterIn01: return "Enter in Edit01";
    case Trigger::EnterIn02: return "Enter in Edit02";
    case Trigger::EnterIn03: return "Enter in Edit03";
    case Trigger::Calculer: return "Calculer";
  }
  // Reached only for a value outside the four enumerators; it keeps every path of the function
  // returning a string.
  return "";
}

// Item indexes in the unit lists Comb02 and Comb03. The two currencies are always listed; index 2
// (%) exists only while method 1 is chosen.
constexpr int kFrancs = 0;
constexpr int kEuros = 1;
constexpr int kPercent = 2;

const QString kPercentItem = QStringLiteral("%");
// Expected item texts of Comb03 outside method 1 and during it, compared through Items.
const QStringList kUnits = {QStringLiteral("Francs"), QStringLiteral("Euros")};
const QStringList kUnitsAndPercent = {QStringLiteral("Francs"), QStringLiteral("Euros"), QStringLiteral("%")};

// Expected result for 1000 at 33 in francs: 1000 / 33 gives 30 whole shares, 30 × 33 = 990 F
// spent, and 1000 − 990 = 10 F left. The bytes keep the program's single-byte encoding, the
// leading space, the doubled space before "avec" and the carriage return between the two lines.
// Several tests use it as the result that must be left untouched.
const QByteArray kThirtyShares = "\x20Vous pouvez acheter 30 actions  avec 150.92 \x80 ( 990 F ) \r Reste 1.52 \x80 ( 10 F )";

// Collects a PickList's item texts in order, so that a whole list can be compared with kUnits or
// kUnitsAndPercent in one QCOMPARE.
QStringList Items(const platform::PickList* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

}  // namespace

// Lets Trigger serve as a QTest column type and be read back by QFETCH.
Q_DECLARE_METATYPE(Trigger)

class CalculatorPanelTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Form1Driver> driver_;
  // Created before driver_ in init and reset after it in cleanup, so a message box opened while
  // the window starts or closes is still answered rather than blocking the run.
  std::unique_ptr<uitest::BoxAnswerer> answerer_;

  // Valid only between init and cleanup, while driver_ holds a started driver.
  TForm1& form() { return driver_->form(); }

  // Types the three inputs of a calculation into the fields that the method shows.
  void TypeInputs(const QString& quantity, const QString& amount2, const QString& amount3) {
    // The quantity is skipped when empty because method 0 hides row 1. The two amounts are always
    // typed, even when empty.
    if (!quantity.isEmpty()) Form1Driver::TypeInto(form().Edit01, quantity);
    Form1Driver::TypeInto(form().Edit02, amount2);
    Form1Driver::TypeInto(form().Edit03, amount3);
  }

  // Sends the trigger's event straight to its widget; Calculer goes through a real mouse click on
  // the button.
  void Run(Trigger trigger) {
    switch (trigger) {
      case Trigger::EnterIn01: QTest::keyClick(form().Edit01, Qt::Key_Return); break;
      case Trigger::EnterIn02: QTest::keyClick(form().Edit02, Qt::Key_Return); break;
      // Only Edit03 gets the keypad Enter key, so the worked examples cover both Enter keys.
      case Trigger::EnterIn03: QTest::keyClick(form().Edit03, Qt::Key_Enter); break;
      case Trigger::Calculer: QTest::mouseClick(form().BoutCalc, Qt::LeftButton); break;
    }
  }

  // Method 0, 1000 at 33 in francs: the thirty-share sentence in the result field.
  void ShowThirtyShares() {
    // The panel starts on Euros in both unit lists, so francs must be chosen before the figures
    // are typed.
    QVERIFY(Form1Driver::ChooseWithKeys(form().Comb02, kFrancs));
    QVERIFY(Form1Driver::ChooseWithKeys(form().Comb03, kFrancs));
    TypeInputs({}, "1000", "33");
    Run(Trigger::EnterIn03);
    QCOMPARE(driver_->ResultBytes(), kThirtyShares);
  }

  // What the about button does to this panel: the flag, and the three controls of the
  // calculator it disables (the converter's three too).
  void OpenAboutPanel() {
    // Sets the about flag directly instead of clicking the about button. The three entries are not
    // disabled, which is why keys still reach them in refusedWhileAboutOpen.
    driver_->state.AboutOpen = true;
    for (QWidget* control : std::initializer_list<QWidget*>{form().MethodeCalcul, form().BoutCalc, form().EditResultat,
                                                           form().Bout06, form().EditFrancs, form().EditEuros}) {
      control->setEnabled(false);
    }
  }

 private slots:
  void initTestCase() {
    QApplication::setApplicationName(QStringLiteral("Tarnovex"));
    // The cast relies on QTEST_MAIN having created a QApplication for this widget test. The name
    // set above is also the title the error boxes are expected to carry.
    ApplyApplicationLook(*qobject_cast<QApplication*>(QCoreApplication::instance()));
  }

  // Runs before each test function. The default locale goes back to C before anything reads it,
  // and the answerer is polling before Start.
  void init() {
    QLocale::setDefault(QLocale::c());
    answerer_ = std::make_unique<uitest::BoxAnswerer>();
    driver_ = std::make_unique<Form1Driver>();
    QVERIFY(driver_->Start());
  }

  // The driver goes first so that boxes shown while the window closes are still answered. The
  // locale reset undoes the setDefault of localeDecimalSeparator before the next test.
  void cleanup() {
    driver_.reset();
    answerer_.reset();
    QLocale::setDefault(QLocale::c());
  }

  // Each of the fourteen examples gives two rows, one with its own Enter key and one with
  // Calculer, so both launch paths must produce the same bytes.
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
    // Traces of the expected figures. Method 1 with 100 bought at 10 and 50 F profit wanted gives
    // (100 × 10 + 50) / 100 = 10.5 F; a 10 % profit gives 10 × 1.10 = 11 F; 3 at 10 for 1 gives 31
    // / 3 = 10.33 F. Method 2 with 100 from 10 to 12 gives 100 × 2 = 200 F and 2 / 10 = 20 %; from
    // 12 down to 10 gives −2 / 12 = −16.67 %.
    const Example examples[] = {
        {"shares 1000 at 33", 0, "", "1000", kFrancs, "33", kFrancs, Trigger::EnterIn03, kThirtyShares},
        {"shares 20 at 10", 0, "", "20", kFrancs, "10", kFrancs, Trigger::EnterIn02,
         " Vous pouvez acheter 2 actions  avec 3.05 \x80 ( 20 F ) \r Reste 0 \x80 ( 0 F )"},
        {"shares 15 at 10, one", 0, "", "15", kFrancs, "10", kFrancs, Trigger::EnterIn03,
         " Vous pouvez acheter 1 action  avec 1.52 \x80 ( 10 F ) \r Reste 0.76 \x80 ( 5 F )"},
        {"shares 5 at 10, none", 0, "", "5", kFrancs, "10", kFrancs, Trigger::EnterIn02,
         " Vous pouvez acheter 0 action  avec 0 \x80 ( 0 F ) \r Reste 0.76 \x80 ( 5 F )"},
        {"shares 21 euros at 3 euros", 0, "", "21", kEuros, "3", kEuros, Trigger::EnterIn03,
         " Vous pouvez acheter 6 actions  avec 18 \x80 ( 118.07 F ) \r Reste 3 \x80 ( 19.68 F )"},
        {"price 100 at 10 for 50", 1, "100", "10", kFrancs, "50", kFrancs, Trigger::EnterIn01,
         " Vous devez vendre \xE0 1.6 \x80 ( 10.5 F )"},
        {"price 100 at 10 for 10 percent", 1, "100", "10", kFrancs, "10", kPercent, Trigger::EnterIn03,
         " Vous devez vendre \xE0 1.68 \x80 ( 11 F )"},
        {"price 3 at 10 for 1", 1, "3", "10", kFrancs, "1", kFrancs, Trigger::EnterIn02,
         " Vous devez vendre \xE0 1.57 \x80 ( 10.33 F )"},
        {"price 10 at 20 euros for 15 euros", 1, "10", "20", kEuros, "15", kEuros, Trigger::EnterIn03,
         " Vous devez vendre \xE0 21.5 \x80 ( 141.03 F )"},
        {"gain 100 from 10 to 12", 2, "100", "10", kFrancs, "12", kFrancs, Trigger::EnterIn01,
         " Vous avez une plus value de 30.49 \x80 ( 200 F ) soit 20 %"},
        {"loss 100 from 12 to 10", 2, "100", "12", kFrancs, "10", kFrancs, Trigger::EnterIn02,
         " Vous avez une moins value de 30.49 \x80 ( 200 F ) soit -16.67 %"},
        {"even 100 at 10", 2, "100", "10", kFrancs, "10", kFrancs, Trigger::EnterIn03,
         " Vous avez une plus value de 0 \x80 ( 0 F ) soit 0 %"},
        {"loss 50 from 100 euros to 90 euros", 2, "50", "100", kEuros, "90", kEuros, Trigger::EnterIn03,
         " Vous avez une moins value de 500 \x80 ( 3279.79 F ) soit -10 %"},
        {"decimal comma typed", 2, "3", "10,5", kFrancs, "12,25", kFrancs, Trigger::EnterIn02,
         " Vous avez une plus value de 0.8 \x80 ( 5.25 F ) soit 16.67 %"},
    };
    // The nested loop yields rows named like "even 100 at 10, Calculer".
    for (const Example& e : examples) {
      for (Trigger trigger : {e.enter, Trigger::Calculer}) {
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

    // The method is picked with the mouse and the units with keys, so both ways of choosing are
    // exercised in every row.
    QVERIFY(Form1Driver::ChooseWithMouse(form().MethodeCalcul, method));
    QVERIFY(Form1Driver::ChooseWithKeys(form().Comb02, unit2));
    QVERIFY(Form1Driver::ChooseWithKeys(form().Comb03, unit3));
    TypeInputs(quantity, amount2, amount3);
    // Captured after typing and before the trigger, so the later compare shows that Return added
    // nothing to Edit02 and the calculation rewrote no input.
    const QString typed2 = form().Edit02->text();
    Run(trigger);

    QCOMPARE(driver_->ResultBytes(), sentence);
    // On screen the carriage return is a line break, and the lines fit the field.
    const QString shown = FromWin1252(sentence.toStdString()).replace('\r', '\n');
    QCOMPARE(form().EditResultat->text(), shown);
    // heightForWidth at the current width is the height the wrapped text needs. It must not exceed
    // the label's height, or the second line would be cut off.
    QVERIFY2(form().EditResultat->heightForWidth(form().EditResultat->width()) <= form().EditResultat->height(),
             qPrintable(QString("needs %1 pixels")
                            .arg(form().EditResultat->heightForWidth(form().EditResultat->width()))));
    // A calculation that succeeds moves the focus to the result field, whichever trigger launched
    // it.
    QCOMPARE(QApplication::focusWidget(), form().EditResultat);
    // Enter put nothing into the field and the calculation changed no input.
    QCOMPARE(form().Edit02->text(), typed2);
    // Holds because the key filter turned each typed comma into a point: "10,5" is kept as "10.5".
    // Edit03 is compared with the data after the same change, so "12,25" becomes "12.25".
    QVERIFY(!typed2.contains(QLatin1Char(',')));
    QCOMPARE(form().Edit03->text(), QString(amount3).replace(',', '.'));
    QCOMPARE(form().MethodeCalcul->itemIndex(), method);
    // No message box was answered; a worked example must not reach an error path.
    QVERIFY(answerer_->seen.empty());
  }

  void methodList_data() {
    // Each step is a user's choice: "m<n>" in the method list, "a<n>" in Comb02 (row 2's
    // unit), "b<n>" in Comb03 (row 3's unit). The panel starts on method 0, Euros, Euros.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("row1Shown");
    QTest::addColumn<QString>("lab02");
    QTest::addColumn<QString>("lab03");
    QTest::addColumn<QStringList>("comb03Items");
    QTest::addColumn<int>("comb03Index");
    QTest::addColumn<int>("edit02Unit");
    QTest::addColumn<int>("edit03Unit");
    QTest::addColumn<int>("methodIndex");

    const QString amount = QStringLiteral("Montant disponible");
    const QString share = QStringLiteral("Cours d'action");
    const QString buying = QStringLiteral("Cours d'achat");
    const QString profit = QString::fromUtf8("Profit désiré");
    const QString selling = QStringLiteral("Cours de vente");

    // The last four values are Comb03's index, the remembered units of rows 2 and 3, and the
    // method index. At start Comb03 has no %, and both rows are on Euros (1).
    QTest::newRow("start: method 0") << QStringList{} << false << amount << share << kUnits << 1 << 1 << 1 << 0;
    QTest::newRow("method 1 shows row 1 and adds %")
        << QStringList{"m1"} << true << buying << profit << kUnitsAndPercent << 1 << 1 << 1 << 1;
    // Choosing method 1 a second time must not add a second % item.
    QTest::newRow("method 1 chosen twice adds one %")
        << QStringList{"m1", "m1"} << true << buying << profit << kUnitsAndPercent << 1 << 1 << 1 << 1;
    QTest::newRow("method 2 shows row 1") << QStringList{"m2"} << true << buying << selling << kUnits << 1 << 1 << 1 << 2;
    QTest::newRow("back to method 0 hides row 1")
        << QStringList{"m1", "m0"} << false << amount << share << kUnits << 1 << 1 << 1 << 0;
    QTest::newRow("% chosen") << QStringList{"m1", "b2"} << true << buying << profit << kUnitsAndPercent << 2 << 1 << 2
                              << 1;
    // Leaving method 1 puts row 3 on row 2's unit. Here % (2) becomes Euros because row 2 is on
    // Euros; in the next row it becomes Francs.
    QTest::newRow("row 2 Euros, row 3 %, then method 2: row 3 on Euros")
        << QStringList{"m1", "a1", "b2", "m2"} << true << buying << selling << kUnits << 1 << 1 << 1 << 2;
    QTest::newRow("row 2 Francs, row 3 %, then method 0: row 3 on Francs")
        << QStringList{"m1", "a0", "b2", "m0"} << false << amount << share << kUnits << 0 << 0 << 0 << 0;
    // The fallback applies on leaving method 1 even when row 3 is not on %: its Francs becomes row
    // 2's Euros.
    QTest::newRow("row 2 Euros, row 3 Francs, then method 0: row 3 on Euros")
        << QStringList{"m1", "a1", "b0", "m0"} << false << amount << share << kUnits << 1 << 1 << 1 << 0;
    // Entering method 1 keeps row 3's unit; only row 2 is on Francs.
    QTest::newRow("row 2 Francs, row 3 Euros, method 1 keeps row 3")
        << QStringList{"a0", "m1"} << true << buying << profit << kUnitsAndPercent << 1 << 0 << 1 << 1;
    // Between methods 0 and 2 row 3 keeps its unit, so the fallback happens only on leaving method
    // 1.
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
    QFETCH(QString, lab02);
    QFETCH(QString, lab03);
    QFETCH(QStringList, comb03Items);
    QFETCH(int, comb03Index);
    QFETCH(int, edit02Unit);
    QFETCH(int, edit03Unit);
    QFETCH(int, methodIndex);

    for (const QString& step : steps) {
      // Something typed and a result shown before each method choice, which must go.
      Form1Driver::TypeInto(form().Edit02, "12");
      Form1Driver::TypeInto(form().Edit03, "3");
      // Edit01 is typed into only while visible, that is after a step that left method 1 or 2
      // chosen.
      if (form().Edit01->isVisible()) Form1Driver::TypeInto(form().Edit01, "1");
      form().EditResultat->setCaption(QStringLiteral("avant"));

      // The number after the letter is the item index, e.g. "b2" chooses item 2 (%) in Comb03.
      const int index = step.mid(1).toInt();
      switch (step.at(0).toLatin1()) {
        case 'm':
          QVERIFY(Form1Driver::ChooseWithMouse(form().MethodeCalcul, index));
          // Every method choice, even of the method already chosen, empties all three entries and
          // the result.
          for (QLineEdit* field : {form().Edit01, form().Edit02, form().Edit03}) QCOMPARE(field->text(), QString());
          QCOMPARE(form().EditResultat->caption(), QString());
          break;
        case 'a': QVERIFY(Form1Driver::ChooseWithKeys(form().Comb02, index)); break;
        // Comb03 is chosen with the mouse and Comb02 with keys; an unknown letter fails the row.
        case 'b': QVERIFY(Form1Driver::ChooseWithMouse(form().Comb03, index)); break;
        default: QFAIL("bad step");
      }
    }

    QCOMPARE(form().Lab01->isVisible(), row1Shown);
    QCOMPARE(form().Edit01->isVisible(), row1Shown);
    // Row 1's caption is the same for every method; only its visibility changes.
    QCOMPARE(form().Lab01->text(), QString::fromUtf8("Quantité"));
    QCOMPARE(form().Lab02->text(), lab02);
    QCOMPARE(form().Lab03->text(), lab03);
    // A caption's label is as wide as its new text.
    QVERIFY(form().Lab03->width() >= form().Lab03->fontMetrics().horizontalAdvance(lab03));
    QCOMPARE(Items(form().Comb03), comb03Items);
    QCOMPARE(form().Comb03->itemIndex(), comb03Index);
    // The driver's state must remember the units the lists show; Comb02's index is checked against
    // Row2Unit below.
    QCOMPARE(int(driver_->state.Row2Unit), edit02Unit);
    QCOMPARE(int(driver_->state.Row3Unit), edit03Unit);
    QCOMPARE(int(driver_->state.MethodIndex), methodIndex);
    QCOMPARE(form().Comb02->itemIndex(), edit02Unit);
    QVERIFY(answerer_->seen.empty());
  }

  // A method list without a choice is kept as 255, and the rows stay as they were.
  void noMethodChosen() {
    QVERIFY(Form1Driver::ChooseWithMouse(form().MethodeCalcul, 2));
    Form1Driver::TypeInto(form().Edit02, "12");
    // With no item selected, the change handler is called directly. The state then holds 255, row
    // 1 stays visible and row 3 keeps method 2's caption, yet Edit02 is still emptied.
    form().MethodeCalcul->setItemIndex(-1);
    form().MethodeCalculChange();
    QCOMPARE(int(driver_->state.MethodIndex), 255);
    QCOMPARE(form().Lab03->text(), QStringLiteral("Cours de vente"));
    QVERIFY(form().Edit01->isVisible());
    QCOMPARE(form().Edit02->text(), QString());
    // And no calculation: the previous sentence stays.
    form().EditResultat->setCaption(QStringLiteral("avant"));
    // With method 255, Calculer produces no sentence even though all three inputs are filled, so
    // the placeholder survives.
    TypeInputs("1", "2", "3");
    Run(Trigger::Calculer);
    QCOMPARE(form().EditResultat->caption(), QStringLiteral("avant"));
  }

  // Ten cases for each of the three entries gives thirty rows. Strings are read as Latin-1, so
  // "\xe9" is an accented e; "\b" marks a Backspace press that keyFilter sends as a real key.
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
    // Method 2 is chosen first so that Edit01 is visible and can take the click and the focus.
    QVERIFY(Form1Driver::ChooseWithMouse(form().MethodeCalcul, 2));
    form().EditResultat->setCaption(QStringLiteral("avant"));
    // The entry is looked up by its object name from the data column.
    auto* edit = driver_->Find<QLineEdit>(field.toLatin1().constData());
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    // Each character is sent as a key event with Qt::Key_unknown, so the filter decides on the
    // event's text alone.
    for (QChar ch : typed) {
      if (ch == QLatin1Char('\b')) QTest::keyClick(edit, Qt::Key_Backspace);
      else QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QCOMPARE(edit->text(), kept);
    // Rejected keys must neither launch a calculation nor clear the result; the placeholder shows
    // it.
    QCOMPARE(form().EditResultat->caption(), QStringLiteral("avant"));
    QCOMPARE(QApplication::focusWidget(), edit);
  }

  void localeDecimalSeparator_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("Arabic, Egypt: its separator is taken")
        << QLocale(QLocale::Arabic, QLocale::Egypt) << true;
    QTest::newRow("C: the same character is refused") << QLocale::c() << false;
  }

  // The user's own decimal separator passes the filter as it is; a comma still becomes a point.
  void localeDecimalSeparator() {
    QFETCH(QLocale, locale);
    QFETCH(bool, admitted);
    // The Egyptian Arabic separator is typed in both rows. The check fails the test if that
    // separator is a point or a comma, since the filter's fixed rules already handle those.
    const QString separator = QLocale(QLocale::Arabic, QLocale::Egypt).decimalPoint();
    QVERIFY2(separator != "." && separator != ",", qPrintable(separator));
    // Only the default locale changes between rows; cleanup sets it back to C.
    QLocale::setDefault(locale);
    Form1Driver::TypeInto(form().Edit02, "1");
    QTest::sendKeyEvent(QTest::Click, form().Edit02, Qt::Key_unknown, separator, Qt::NoModifier);
    // The trailing comma becomes a point in both rows. The Arabic default keeps 1, the separator,
    // 5 and a point; under C the separator is dropped, giving "15.".
    QTest::keyClicks(form().Edit02, "5,");
    QCOMPARE(form().Edit02->text(), admitted ? "1" + separator + "5." : QStringLiteral("15."));
  }

  // Text pasted into a field is not filtered.
  void pasteIsNotFiltered() {
    // Ctrl+V inserts the clipboard text as a whole. The minus, space, letter and comma that typed
    // keys would lose all stay.
    QGuiApplication::clipboard()->setText(QStringLiteral("-12 a,5"));
    QTest::mouseClick(form().Edit02, Qt::LeftButton);
    QTest::keyClick(form().Edit02, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form().Edit02->text(), QStringLiteral("-12 a,5"));
  }

  // Each row lacks something its method needs: an empty row, a price of 0, a lone point as
  // quantity, or a selling price of 0.00. None may produce a sentence or a box.
  void noResultKeepsSentence_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount2");
    QTest::addColumn<QString>("amount3");
    QTest::newRow("method 1, row 1 empty") << 1 << "" << "10" << "50";
    QTest::newRow("method 2, row 1 empty") << 2 << "" << "10" << "12";
    QTest::newRow("method 0, row 2 empty") << 0 << "" << "" << "33";
    QTest::newRow("method 0, row 3 empty") << 0 << "" << "1000" << "";
    QTest::newRow("method 0, price 0") << 0 << "" << "1000" << "0";
    QTest::newRow("method 1, quantity a lone point") << 1 << "." << "10" << "5";
    QTest::newRow("method 2, selling price 0.00") << 2 << "100" << "10" << "0.00";
  }

  // A calculation without result leaves the sentence that no longer matches the inputs.
  void noResultKeepsSentence() {
    QFETCH(int, method);
    QFETCH(QString, quantity);
    QFETCH(QString, amount2);
    QFETCH(QString, amount3);
    ShowThirtyShares();
    if (method != 0) QVERIFY(Form1Driver::ChooseWithMouse(form().MethodeCalcul, method));
    // Choosing a method emptied the result, so the sentence is written back directly to give the
    // calculation something that must survive.
    form().EditResultat->setCaption(FromWin1252(kThirtyShares.toStdString()));
    // All three entries are cleared, Edit01 included, so an empty data value really leaves its
    // field empty.
    for (QLineEdit* field : {form().Edit01, form().Edit02, form().Edit03}) field->clear();
    if (!quantity.isEmpty()) Form1Driver::TypeInto(form().Edit01, quantity);
    if (!amount2.isEmpty()) Form1Driver::TypeInto(form().Edit02, amount2);
    if (!amount3.isEmpty()) Form1Driver::TypeInto(form().Edit03, amount3);
    // Return goes to whichever widget holds the focus after the typing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(driver_->ResultBytes(), kThirtyShares);
    QVERIFY(answerer_->seen.empty());
  }

  // 2147483648 is one above the largest 32-bit signed integer, and 3000000000 is further beyond
  // it. At a price of 1 the share count equals the amount. Forty nines expect the overflow message
  // instead.
  void arithmeticError_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("price");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QString>("message");
    const QString invalid = QStringLiteral("Invalid floating point operation.");
    const QString overflow = QStringLiteral("Floating point overflow.");
    QTest::newRow("count beyond 32 bits, Enter") << "3000000000" << "1" << Trigger::EnterIn03 << invalid;
    QTest::newRow("count beyond 32 bits, Calculer") << "3000000000" << "1" << Trigger::Calculer << invalid;
    QTest::newRow("count 2147483648") << "2147483648" << "1" << Trigger::EnterIn02 << invalid;
    QTest::newRow("amount beyond the range") << QString(40, '9') << "1" << Trigger::EnterIn03 << overflow;
  }

  // The error box shows the core's message and the previous sentence stays; the focus
  // has already moved to the result field.
  void arithmeticError() {
    QFETCH(QString, amount);
    QFETCH(QString, price);
    QFETCH(Trigger, trigger);
    QFETCH(QString, message);
    // Leaves francs chosen and a known sentence, which the error must not replace.
    ShowThirtyShares();
    form().Edit02->clear();
    form().Edit03->clear();
    TypeInputs({}, amount, price);
    Run(trigger);
    // Exactly one box was answered; its title, text and Critical icon come from the failure.
    QCOMPARE(int(answerer_->seen.size()), 1);
    const uitest::SeenBox box = answerer_->seen.front();
    QCOMPARE(box.title, QStringLiteral("Tarnovex"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(driver_->ResultBytes(), kThirtyShares);
    // The amount that failed stays in Edit02.
    QCOMPARE(form().Edit02->text(), amount);
    // The box had the focus while it showed; the window's own focus is on the result.
    QCOMPARE(form().focusWidget(), form().EditResultat);
    // The panel carries on.
    form().Edit02->clear();
    form().Edit03->clear();
    // 20 at 10 gives 2 shares, and the box count stays at one, so the failure left nothing behind.
    TypeInputs({}, "20", "10");
    Run(Trigger::Calculer);
    QVERIFY(driver_->ResultBytes().startsWith(" Vous pouvez acheter 2 actions"));
    QCOMPARE(int(answerer_->seen.size()), 1);
  }

  // Bout07 empties the three entries and the result. It keeps the method, both units and the %
  // item that method 1 added.
  void clearButton() {
    QVERIFY(Form1Driver::ChooseWithMouse(form().MethodeCalcul, 1));
    QVERIFY(Form1Driver::ChooseWithKeys(form().Comb02, kFrancs));
    QVERIFY(Form1Driver::ChooseWithMouse(form().Comb03, kPercent));
    TypeInputs("100", "10", "10");
    Run(Trigger::EnterIn01);
    QVERIFY(!form().EditResultat->caption().isEmpty());
    QTest::mouseClick(form().Bout07, Qt::LeftButton);
    for (QLineEdit* field : {form().Edit01, form().Edit02, form().Edit03}) QCOMPARE(field->text(), QString());
    QCOMPARE(form().EditResultat->caption(), QString());
    QCOMPARE(form().MethodeCalcul->itemIndex(), 1);
    QCOMPARE(form().Comb02->itemIndex(), kFrancs);
    QCOMPARE(form().Comb03->itemIndex(), kPercent);
    QCOMPARE(Items(form().Comb03), kUnitsAndPercent);
  }

  // Calculer is run by calling BoutCalcClick, because OpenAboutPanel disabled the button.
  void refusedWhileAboutOpen_data() {
    QTest::addColumn<Trigger>("trigger");
    QTest::newRow("Enter in Edit03") << Trigger::EnterIn03;
    QTest::newRow("Enter in Edit02") << Trigger::EnterIn02;
    QTest::newRow("Calculer run by code") << Trigger::Calculer;
  }

  // While the about panel is open: no calculation, no clearing, the focus stays; keys
  // still reach the fields, and Enter inserts nothing.
  void refusedWhileAboutOpen() {
    QFETCH(Trigger, trigger);
    ShowThirtyShares();
    form().Edit02->clear();
    form().Edit03->clear();
    TypeInputs({}, "20", "10");
    OpenAboutPanel();
    // Return goes to Edit02 in its own row and to Edit03 otherwise, including the Calculer row.
    QLineEdit* focused = trigger == Trigger::EnterIn02 ? form().Edit02 : form().Edit03;
    QTest::mouseClick(focused, Qt::LeftButton);
    // Appending "0" to "20" or "10" gives "200" or "100", which shows the entries still take keys.
    QTest::keyClicks(focused, "0");
    QCOMPARE(focused->text(), trigger == Trigger::EnterIn02 ? QStringLiteral("200") : QStringLiteral("100"));
    if (trigger == Trigger::Calculer) form().BoutCalcClick();
    else QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(driver_->ResultBytes(), kThirtyShares);
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(!focused->text().contains('\r'));

    // The clear button is refused too: Edit02 keeps its text, and the old sentence stays.
    QTest::mouseClick(form().Bout07, Qt::LeftButton);
    QCOMPARE(form().Edit02->text().isEmpty(), false);
    QCOMPARE(driver_->ResultBytes(), kThirtyShares);
    QVERIFY(answerer_->seen.empty());

    // Closed again, the same keys calculate.
    driver_->state.AboutOpen = false;
    // Return in the same field now calculates. 200 at 10 or 20 at 100 gives a sentence other than
    // thirty shares.
    QTest::keyClick(focused, Qt::Key_Return);
    QVERIFY(driver_->ResultBytes() != kThirtyShares);
  }

  // The sentence can be selected with the mouse and copied with Ctrl+C; a plain click
  // on it leaves the focus where it was.
  void resultCanBeCopied() {
    ShowThirtyShares();
    // Used for the focus it leaves on Edit02, which the next line checks.
    Form1Driver::TypeInto(form().Edit02, "");
    QCOMPARE(QApplication::focusWidget(), form().Edit02);
    // A plain click near the result's top-left corner must not take the focus from Edit02.
    QTest::mouseClick(form().EditResultat, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(QApplication::focusWidget(), form().Edit02);

    QGuiApplication::clipboard()->clear();
    // x is the width of the text up to the "3" of "30", so a double-click there on the first line
    // lands on the word "30".
    const int width = form().EditResultat->fontMetrics().horizontalAdvance(QStringLiteral(" Vous pouvez acheter 3"));
    QTest::mouseDClick(form().EditResultat, Qt::LeftButton, {}, QPoint(width, 7));
    QVERIFY(form().EditResultat->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), form().EditResultat);
    QTest::keyClick(form().EditResultat, Qt::Key_C, Qt::ControlModifier);
    // Only the selected word reaches the clipboard, and copying leaves the sentence unchanged.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("30"));
    QCOMPARE(driver_->ResultBytes(), kThirtyShares);
  }
};

// Creates the application and runs every private slot, with init and cleanup around each test
// function.
QTEST_MAIN(CalculatorPanelTest)
#include "calculator_panel_test.moc"
