// The watchlist panel of the real window: what its thirty fields show and take, how it
// opens and closes, and the rows that reach the settings file and come back.
#include "tests/ui/form_harness.h"

#include "text/win1252.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace tarnovex;

using namespace uitest;

Q_DECLARE_METATYPE(std::string)

namespace {

QString FieldName(const QWidget* widget) { return widget ? widget->objectName() : QStringLiteral("<none>"); }

void ShowActive(TForm1& form) {
  form.show();
  QApplication::setActiveWindow(&form);
  QVERIFY(QTest::qWaitForWindowActive(&form));
}

const QString kName18 = QStringLiteral("ABCDEFGHIJKLMNOPQR");
const QString kAccented = QString::fromUtf8("Société Générale");
const QString kAccentedNote = QString::fromUtf8("à suivre : 5 € – œuvre d’art ‰ «ça» Ÿ");

QString LongNote() {
  QString note;
  for (int i = 0; i < 40; ++i) note += QStringLiteral("note %1 ").arg(i, 3, 10, QLatin1Char('0'));
  return note;  // 360 characters
}

}  // namespace

class WatchlistPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(QStringLiteral("Tarnovex")); }

  void typedRowsSurviveCloseAndRestart() {
    tsupport::TempFolder folder;
    BoxAnswerer boxes;
    const QString note = LongNote();
    {
      Run run(folder.path());
      TForm1& form = *run.form;
      ShowActive(form);
      form.Bout09Click();
      TypeText(form.WatchField(1), "12AB");
      TypeText(form.WatchField(11), kName18 + "ST");
      TypeText(form.WatchField(21), note);
      TypeText(form.WatchField(2), "-5");
      TypeText(form.WatchField(12), kAccented);
      TypeText(form.WatchField(22), kAccentedNote);
      TypeText(form.WatchField(10), "-99999");
      TypeText(form.WatchField(20), "Dernière");
      form.Bout10Click();

      // The fields keep what was typed until the panel opens again.
      QCOMPARE(form.WatchField(1)->text(), QString("12AB"));
      const std::string file = tsupport::ReadFileBytes(SettingsPath(folder.path())).value_or("");
      QCOMPARE(Line(file, 8), std::string("12"));
      QCOMPARE(Line(file, 9), std::string("-5"));
      QCOMPARE(Line(file, 17), std::string("-99999"));
      QCOMPARE(Line(file, 18), kName18.toStdString());
      QCOMPARE(Line(file, 19), std::string("Soci\xe9t\xe9 G\xe9n\xe9rale"));
      QCOMPARE(Line(file, 27), std::string("Derni\xe8re"));
      QCOMPARE(Line(file, 28), note.toStdString());
      QCOMPARE(Line(file, 29), std::string("\xe0 suivre : 5 \x80 \x96 \x9cuvre d\x92" "art \x89 \xab\xe7" "a\xbb \x9f"));
      QCOMPARE(Line(file, 38), std::string("<missing>"));
    }
    Run again(folder.path());
    TForm1& form = *again.form;
    form.Bout09Click();
    const QList<std::pair<int, QString>> expected = {
        {1, "12"},  {11, kName18},   {21, note},          {2, "-5"},       {12, kAccented},
        {22, kAccentedNote}, {10, "-99999"}, {20, QString::fromUtf8("Dernière")}, {3, ""}, {23, ""},
    };
    for (const auto& [number, text] : expected) {
      QCOMPARE(form.WatchField(number)->text(), text);
      // Shown from its first letter, even where it is wider than its field.
      QCOMPARE(form.WatchField(number)->cursorPosition(), 0);
    }
    QVERIFY(boxes.seen.empty());
  }

  void codeFieldTextsStoreTheirNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shownOnReopen");
    QTest::newRow("leading zeros") << "007" << 7 << "7";
    QTest::newRow("leading blank") << " 42" << 42 << "42";
    QTest::newRow("hexadecimal") << "$1F" << 31 << "31";
    QTest::newRow("letters after digits") << "12AB" << 12 << "12";
    QTest::newRow("letters first") << "AB12" << 0 << "";
    QTest::newRow("negative") << "-5" << -5 << "-5";
    QTest::newRow("negative then a letter drops the sign") << "-5x" << 5 << "5";
    QTest::newRow("lone minus") << "-" << 0 << "";
    QTest::newRow("zero shows empty") << "0" << 0 << "";
    QTest::newRow("seven digits are cut to six") << "1234567" << 123456 << "123456";
  }

  void codeFieldTextsStoreTheirNumber() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shownOnReopen);
    Started run;
    TForm1& form = run.form();
    form.Bout09Click();
    TypeText(form.WatchField(4), typed);
    form.Bout10Click();
    QCOMPARE(run.state().WatchCodes[3], stored);
    QCOMPARE(Line(run.file().value_or(""), 11), std::to_string(stored));
    form.Bout09Click();
    QCOMPARE(form.WatchField(4)->text(), shownOnReopen);
  }

  void storedRowsAreShownAtStart() {
    std::vector<std::string> lines = {"10", "20", "FALSE", "FALSE", "0", "1", "1",
                                      "-5", "0", "1234567", "-2147483648", "120"};
    lines.insert(lines.end(), 5, "0");
    lines.push_back("Valeur \xe9");
    lines.insert(lines.end(), 9, "");
    lines.push_back("note \x80");
    lines.insert(lines.end(), 9, "");
    Started run(CrLf(lines));
    TForm1& form = run.form();
    QCOMPARE(form.WatchField(1)->text(), QString("-5"));
    QCOMPARE(form.WatchField(2)->text(), QString());
    QCOMPARE(form.WatchField(3)->text(), QString("1234567"));
    QCOMPARE(form.WatchField(4)->text(), QString("-2147483648"));
    QCOMPARE(form.WatchField(5)->text(), QString("120"));
    QCOMPARE(form.WatchField(5)->maxChars(), 6);
    QCOMPARE(form.WatchField(11)->text(), QString::fromUtf8("Valeur é"));
    QCOMPARE(form.WatchField(21)->text(), QString::fromUtf8("note €"));

    // Codes longer than a field takes when typed come back whole.
    form.Bout05Click();
    QCOMPARE(run.file().value_or(""), CrLf(lines));
  }

  void openingThePanel() {
    Started run;
    TForm1& form = run.form();
    ShowActive(form);
    form.Edit02->setFocus();
    for (int number = 1; number <= 30; ++number) QCOMPARE(form.WatchField(number)->tag(), 0);

    QTest::mouseClick(form.Bout09, Qt::LeftButton, {}, QPoint(10, 8));
    QCOMPARE(form.Panel2->pos(), QPoint(2, 24));
    QVERIFY(!form.Bout02->isEnabled());
    QVERIFY(form.Bout09->isEnabled());
    for (platform::Entry* hidden : {form.Edit01, form.Edit02, form.Edit03}) QVERIFY(!hidden->tabStop());
    for (int number = 1; number <= 30; ++number) {
      QCOMPARE(form.WatchField(number)->tag(), number);
      QVERIFY(form.WatchField(number)->tabStop());
      QCOMPARE(form.WatchField(number)->objectName(), QString("Edit%1").arg(number));
    }
    QCOMPARE(QApplication::focusWidget(), form.Edit02);
    QCOMPARE(form.WatchField(1)->maxChars(), 6);
    QCOMPARE(form.WatchField(11)->maxChars(), 18);
    QCOMPARE(form.WatchField(21)->maxChars(), 0);
  }

  void closingThePanelWritesEveryTime() {
    Started run;
    TForm1& form = run.form();
    ShowActive(form);
    form.Bout09Click();
    form.move(-7, 33);
    QTest::mouseClick(form.Bout10, Qt::LeftButton, {}, QPoint(7, 7));
    QCOMPARE(form.Panel2->pos(), QPoint(2, 376));
    QVERIFY(form.Bout02->isEnabled());
    for (platform::Entry* uncovered : {form.Edit01, form.Edit02, form.Edit03}) QVERIFY(uncovered->tabStop());
    for (int number = 1; number <= 30; ++number) QVERIFY(!form.WatchField(number)->tabStop());
    const std::string rest = FirstStartFile().substr(std::string("288\r\n153\r\n").size());
    QCOMPARE(run.file().value_or("<none>"), "-7\r\n33\r\n" + rest);

    // No change still writes, with the window's place of the moment.
    form.move(5, 6);
    form.Bout09Click();
    form.Bout10Click();
    QCOMPARE(run.file().value_or("<none>"), "5\r\n6\r\n" + rest);
    QVERIFY(run.boxes.seen.empty());
  }

  void tabRunsRowByRowAndWraps() {
    Started run;
    TForm1& form = run.form();
    ShowActive(form);
    form.Bout09Click();
    form.WatchField(1)->setFocus();
    QCOMPARE(QApplication::focusWidget(), form.WatchField(1));

    QStringList visited;
    for (int step = 0; step < 31; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << FieldName(QApplication::focusWidget());
    }
    QStringList expected;
    for (int row = 1; row <= 10; ++row) {
      if (row > 1) expected << QString("Edit%1").arg(row);
      expected << QString("Edit%1").arg(row + 10) << QString("Edit%1").arg(row + 20);
    }
    expected << "Edit1" << "Edit11";
    QCOMPARE(visited, expected);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(FieldName(QApplication::focusWidget()), QString("Edit30"));
  }

  void secondOpeningDropsTheTyping() {
    Started run;
    TForm1& form = run.form();
    form.Bout09Click();
    TypeText(form.WatchField(5), "77");
    TypeText(form.WatchField(15), "perdu");
    form.Bout09Click();
    QCOMPARE(form.WatchField(5)->text(), QString());
    QCOMPARE(form.WatchField(15)->text(), QString());
    QCOMPARE(form.Panel2->pos(), QPoint(2, 24));
  }

  void enterInACodeFieldInsertsNothing() {
    Started run;
    TForm1& form = run.form();
    ShowActive(form);
    form.Bout09Click();
    platform::Entry* code = form.WatchField(3);
    code->setFocus();
    TypeText(code, "12");
    QTest::keyClick(code, Qt::Key_Return);
    QTest::keyClick(code, Qt::Key_Enter);
    TypeText(code, "3");
    QCOMPARE(code->text(), QString("123"));
    QCOMPARE(form.Panel2->pos(), QPoint(2, 24));
    QCOMPARE(QApplication::focusWidget(), code);
  }

  void codeKeyFilter_data() {
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QChar>("passed");
    QTest::newRow("enter is dropped") << QChar(13) << QChar();
    QTest::newRow("letter") << QChar('A') << QChar('A');
    QTest::newRow("digit") << QChar('5') << QChar('5');
    QTest::newRow("backspace") << QChar(8) << QChar(8);
    QTest::newRow("escape") << QChar(27) << QChar(27);
  }

  void codeKeyFilter() {
    QFETCH(QChar, typed);
    QFETCH(QChar, passed);
    Started run;
    QChar key = typed;
    run.form().Edit1KeyPress(key);
    QCOMPARE(key, passed);
  }

  void charactersTheFileCannotHoldAreRefused_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("kept");
    const QString start = QStringLiteral("ab");
    QTest::newRow("name typed, latin extended") << 11 << QString::fromUtf8("Ā") << false << start;
    QTest::newRow("note typed, greek") << 21 << QString::fromUtf8("λ") << false << start;
    QTest::newRow("name pasted, one bad character") << 12 << QString::fromUtf8("xyzĀ") << true << start;
    QTest::newRow("note pasted, emoji") << 22 << QString::fromUtf8("ok 😀") << true << start;
    QTest::newRow("name typed, euro and oe") << 13 << QString::fromUtf8("€œ") << false << QString::fromUtf8("ab€œ");
    QTest::newRow("note pasted, code page text") << 23 << QString::fromUtf8("« déjà » ‰") << true
                                                 << QString::fromUtf8("ab« déjà » ‰");
  }

  void charactersTheFileCannotHoldAreRefused() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, paste);
    QFETCH(QString, kept);
    Started run;
    TForm1& form = run.form();
    ShowActive(form);
    form.Bout09Click();
    platform::Entry* entry = form.WatchField(field);
    entry->setFocus();
    TypeText(entry, "ab");
    if (paste) {
      QGuiApplication::clipboard()->setText(text);
      QCOMPARE(QGuiApplication::clipboard()->text(), text);
      QTest::keySequence(entry, QKeySequence::Paste);
    } else {
      TypeText(entry, text);
    }
    QCOMPARE(entry->text(), kept);
    form.Bout10Click();
    const std::string file = run.file().value_or("");
    QCOMPARE(QString::fromLatin1(Line(file, field + 7)), QString::fromLatin1(ToWin1252(kept)));
  }

  void openingRefused_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("rolled up") << QString("rollUp");
    QTest::newRow("about panel open") << QString("about");
  }

  void openingRefused() {
    QFETCH(QString, before);
    Started run;
    TForm1& form = run.form();
    if (before == "rollUp") form.Bout03Click();
    if (before == "about") form.Bout02Click();
    const bool bout02Enabled = form.Bout02->isEnabled();
    form.Bout09Click();
    QCOMPARE(form.Panel2->pos(), QPoint(0, 376));
    QCOMPARE(form.Bout02->isEnabled(), bout02Enabled);
    QVERIFY(form.Edit01->tabStop());
    for (int number = 1; number <= 30; ++number) QCOMPARE(form.WatchField(number)->tag(), 0);
  }
};

QTEST_MAIN(WatchlistPanelTest)
#include "watchlist_panel_test.moc"
