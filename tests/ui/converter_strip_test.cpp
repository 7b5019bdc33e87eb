#include "tests/ui/form1_driver.h"

#include <QClipboard>
#include <QLocale>

using namespace tarnovex;

using form1_test::Argb;
using form1_test::Form1Driver;

namespace {

constexpr std::size_t kFrancBadge = 8;
constexpr std::size_t kEuroBadge = 9;

}  // namespace

class ConverterStripTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Form1Driver> driver_;
  std::unique_ptr<uitest::BoxAnswerer> answerer_;

  TForm1& form() { return driver_->form(); }

  void Type(const QString& text) {
    for (QChar ch : text) {
      if (ch == QLatin1Char('\b')) QTest::keyClick(form().EditFrancs, Qt::Key_Backspace);
      else if (ch == QLatin1Char('\r')) QTest::keyClick(form().EditFrancs, Qt::Key_Return);
      else QTest::sendKeyEvent(QTest::Click, form().EditFrancs, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }

  // Which start-up picture each badge shows: 8 for the franc badge, 9 for the euro badge.
  std::pair<int, int> Badges() {
    const auto which = [this](const platform::ImageButton* badge) {
      const QImage shown = Argb(badge->shownPicture().toImage());
      if (shown == Argb(driver_->state.ButtonImages[kFrancBadge])) return int(kFrancBadge);
      if (shown == Argb(driver_->state.ButtonImages[kEuroBadge])) return int(kEuroBadge);
      return -1;
    };
    return {which(form().ZoneFranc), which(form().ZoneEuro)};
  }

 private slots:
  void initTestCase() {
    QApplication::setApplicationName(QStringLiteral("Tarnovex"));
    ApplyApplicationLook(*qobject_cast<QApplication*>(QCoreApplication::instance()));
  }

  void init() {
    QLocale::setDefault(QLocale::c());
    answerer_ = std::make_unique<uitest::BoxAnswerer>();
    driver_ = std::make_unique<Form1Driver>();
    QVERIFY(driver_->Start());
    QTest::mouseClick(form().EditFrancs, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form().EditFrancs);
  }

  void cleanup() {
    driver_.reset();
    answerer_.reset();
    QLocale::setDefault(QLocale::c());
  }

  // The start without settings: francs to euros, the franc badge beside the entry.
  void startsFrancsToEuros() {
    QVERIFY(!driver_->state.EurosToFrancs);
    QCOMPARE(Badges(), std::make_pair(int(kFrancBadge), int(kEuroBadge)));
    QCOMPARE(form().ZoneFranc->size(), QSize(23, 18));
    QCOMPARE(form().EditEuros->caption(), QString());
  }

  void typing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("output");
    QTest::newRow("comma becomes point") << "1,5" << "1.5" << "0.23";
    QTest::newRow("100") << "100" << "100" << "15.24";
    QTest::newRow("a million") << "1000000" << "1000000" << "152449.02";
    QTest::newRow("sum") << "10+5" << "10+5" << "2.29";
    QTest::newRow("leading minus is a sign") << "-5" << "-5" << "-0.76";
    QTest::newRow("minus a negative") << "5--3" << "5--3" << "1.22";
    QTest::newRow("divisor below 1 counts as 1") << "10/0,5" << "10/0.5" << "1.52";
    QTest::newRow("product") << "2*3" << "2*3" << "0.91";
    QTest::newRow("letters are ignored") << "1a0b0" << "100" << "15.24";
    QTest::newRow("space is ignored") << "10 0" << "100" << "15.24";
    QTest::newRow("Enter is ignored") << "100\r" << "100" << "15.24";
    QTest::newRow("other signs are ignored") << "1=0%0(" << "100" << "15.24";
    QTest::newRow("accented letter is ignored") << QString::fromLatin1("1\xe9") << "1" << "0.15";
    QTest::newRow("deleting the last character clears") << "5\b" << "" << "";
    QTest::newRow("deleting back to 10") << "100\b" << "10" << "1.52";
  }

  // The output follows every typed key; the filter lets through amount and operator keys only.
  void typing() {
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QFETCH(QString, output);
    Type(typed);
    QCOMPARE(form().EditFrancs->text(), entry);
    QCOMPARE(form().EditEuros->caption(), output);
    QCOMPARE(QApplication::focusWidget(), form().EditFrancs);
    QVERIFY(answerer_->seen.empty());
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
    form().EditEuros->setCaption(QStringLiteral("avant"));
    Type(key);
    QCOMPARE(form().EditFrancs->text(), QStringLiteral("100"));
    QCOMPARE(form().EditEuros->caption(), QStringLiteral("avant"));
  }

  void localeDecimalSeparator() {
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    const QString separator = arabic.decimalPoint();
    QVERIFY2(separator != "." && separator != ",", qPrintable(separator));
    Type("1");
    Type(separator);
    QCOMPARE(form().EditFrancs->text(), QStringLiteral("1"));
    QLocale::setDefault(arabic);
    Type(separator);
    QCOMPARE(form().EditFrancs->text(), "1" + separator);
  }

  void setByCodeOrPasted_data() {
    QTest::addColumn<bool>("pasted");
    QTest::newRow("set by code") << false;
    QTest::newRow("pasted with Ctrl+V") << true;
  }

  // Any change of the entry converts, and pasted text is taken as it is.
  void setByCodeOrPasted() {
    QFETCH(bool, pasted);
    if (pasted) {
      QGuiApplication::clipboard()->setText(QStringLiteral("x100"));
      QTest::keyClick(form().EditFrancs, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(form().EditFrancs->text(), QStringLiteral("x100"));
      form().EditFrancs->selectAll();
      QTest::keyClick(form().EditFrancs, Qt::Key_X, Qt::ControlModifier);
      QGuiApplication::clipboard()->setText(QStringLiteral("100"));
      QTest::keyClick(form().EditFrancs, Qt::Key_V, Qt::ControlModifier);
    } else {
      form().EditFrancs->setText(QStringLiteral("100"));
    }
    QCOMPARE(form().EditFrancs->text(), QStringLiteral("100"));
    QCOMPARE(form().EditEuros->caption(), QStringLiteral("15.24"));
    form().EditFrancs->clear();
    QCOMPARE(form().EditEuros->caption(), QString());
  }

  // With 100 typed, each click converts the same entry the other way and swaps the badges.
  void directionButton() {
    Type("100");
    QCOMPARE(form().EditEuros->caption(), QStringLiteral("15.24"));
    struct Step {
      bool eurosToFrancs;
      const char* output;
      std::pair<int, int> badges;
    };
    const Step steps[] = {{true, "655.96", {int(kEuroBadge), int(kFrancBadge)}},
                          {false, "15.24", {int(kFrancBadge), int(kEuroBadge)}},
                          {true, "655.96", {int(kEuroBadge), int(kFrancBadge)}}};
    for (const Step& step : steps) {
      QTest::mouseClick(form().Bout06, Qt::LeftButton);
      QCOMPARE(driver_->state.EurosToFrancs, step.eurosToFrancs);
      QCOMPARE(form().EditEuros->caption(), QString(step.output));
      QCOMPARE(form().EditFrancs->text(), QStringLiteral("100"));
      QCOMPARE(Badges(), step.badges);
      QCOMPARE(form().ZoneFranc->bitmap().size(), QSize(23, 18));
      QCOMPARE(form().ZoneEuro->bitmap().size(), QSize(23, 18));
    }
    // Typing goes on in the new direction.
    Type("\b\b");
    QCOMPARE(form().EditEuros->caption(), QStringLiteral("6.56"));
    QVERIFY(answerer_->seen.empty());
  }

  void directionRefusedWhileAboutOpen() {
    Type("100");
    driver_->state.AboutOpen = true;
    for (QWidget* control : std::initializer_list<QWidget*>{form().Bout06, form().EditFrancs, form().EditEuros}) {
      control->setEnabled(false);
    }
    QTest::mouseClick(form().Bout06, Qt::LeftButton);
    form().Bout06Click();
    QVERIFY(!driver_->state.EurosToFrancs);
    QCOMPARE(form().EditEuros->caption(), QStringLiteral("15.24"));
    QCOMPARE(Badges(), std::make_pair(int(kFrancBadge), int(kEuroBadge)));
  }

  // An entry beyond the amount range: the error box, the output keeps what it showed,
  // the entry keeps every typed digit; shorter again, it converts again.
  void overflow() {
    const QString justInRange = "1" + QString(38, '0');
    Type(justInRange);
    const QString lastGood = form().EditEuros->caption();
    QVERIFY(!lastGood.isEmpty());
    QVERIFY(answerer_->seen.empty());

    Type("0");
    QCOMPARE(int(answerer_->seen.size()), 1);
    QCOMPARE(answerer_->seen.front().title, QStringLiteral("Tarnovex"));
    QCOMPARE(answerer_->seen.front().text, QStringLiteral("Floating point overflow."));
    QCOMPARE(answerer_->seen.front().icon, QMessageBox::Critical);
    QCOMPARE(form().EditFrancs->text(), justInRange + "0");
    QCOMPARE(form().EditEuros->caption(), lastGood);

    Type("\b");
    QCOMPARE(int(answerer_->seen.size()), 1);
    QCOMPARE(form().EditFrancs->text(), justInRange);
    QCOMPARE(form().EditEuros->caption(), lastGood);
    form().EditFrancs->setText(QStringLiteral("100"));
    QCOMPARE(form().EditEuros->caption(), QStringLiteral("15.24"));
  }

  // The output can be selected with the mouse and copied with Ctrl+C; a plain click
  // on it leaves the focus in the entry, so typing goes on.
  void outputCanBeCopied() {
    Type("100");
    QTest::mouseClick(form().EditEuros, Qt::LeftButton, {}, QPoint(3, 5));
    QCOMPARE(QApplication::focusWidget(), form().EditFrancs);
    Type("0");
    QCOMPARE(form().EditEuros->caption(), QStringLiteral("152.45"));

    QGuiApplication::clipboard()->clear();
    QTest::mouseDClick(form().EditEuros, Qt::LeftButton, {}, QPoint(6, form().EditEuros->height() / 2));
    QVERIFY(form().EditEuros->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), form().EditEuros);
    QTest::keyClick(form().EditEuros, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), form().EditEuros->selectedText());
    QVERIFY(QStringLiteral("152.45").contains(QGuiApplication::clipboard()->text()));
    QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
  }
};

QTEST_MAIN(ConverterStripTest)
#include "converter_strip_test.moc"
