/*
 * Checks the error and question boxes: how a message gets its closing full stop, what the critical
 * box shows, and how RunHandler, Guarded and GuardedKeyFilter turn an exception that escapes a
 * handler into that box. Every box is modal, so each test queues AnswerNextBox (or its own timer)
 * before the call that opens the box. The zero-delay timer fires inside the box's own event loop,
 * records what the box shows into a SeenBox and closes it, which lets the blocked call return.
 * AskYesNo is checked against French button texts and against answers given with Enter and Escape.
 */
#include "ui/platform/error_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace tarnovex;
using namespace tarnovex::platform;

namespace {

// Holds what the answering timer read from the box; seen stays false when no message box was modal
// as the timer fired, which is how tests show that no box opened.
struct SeenBox {
  bool seen = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // Counts every button the box offers, while okButton tells whether one of them is Ok.
  int buttons = 0;
  bool okButton = false;
};

// Answers the next modal box from the event loop and records what it showed.
void AnswerNextBox(SeenBox& seen) {
  // A zero-delay timer fires only when an event loop runs again, here the modal box's own loop, so
  // the box is already active when the lambda looks for it; seen is captured by reference and must
  // outlive that call.
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // No modal message box is open, so nothing is recorded and seen stays false.
    if (!box) return;
    seen.seen = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = static_cast<int>(box->buttons().size());
    seen.okButton = box->button(QMessageBox::Ok) != nullptr;
    // Clicking Ok, or rejecting a box that has no Ok, ends the modal loop so the call under test
    // can return.
    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
  });
}

}  // namespace

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // ErrorBoxText adds a full stop unless the text already ends in one: '!' still gets one ('Disk
  // full!.'), a full stop inside the text does not count, an ellipsis already ends in one, and an
  // empty message becomes '.'.
  void fullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Floating point overflow"
                           << "Floating point overflow.";
    QTest::newRow("already ends in one") << "Invalid numeric input."
                                         << "Invalid numeric input.";
    QTest::newRow("ends in other punctuation") << "Disk full!"
                                               << "Disk full!.";
    QTest::newRow("full stop inside only") << "File a.ini"
                                           << "File a.ini.";
    QTest::newRow("ellipsis") << "Wait..."
                              << "Wait...";
    QTest::newRow("empty") << ""
                           << ".";
  }

  void fullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
  }

  // With a null parent the box must still show the application's title, a Critical icon, the text
  // with its full stop, and one button, Ok.
  void boxShowsTitleIconTextAndOk() {
    SeenBox seen;
    AnswerNextBox(seen);
    ShowErrorBox(nullptr, "Floating point division by zero");
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QString("Tarnovex"));
    QCOMPARE(seen.text, QString("Floating point division by zero."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, 1);
    QVERIFY(seen.okButton);
  }

  // RunHandler catches the exception, shows its message in the same box and returns false; the
  // owner widget only serves as the parent.
  void guardTurnsAnEscapingErrorIntoTheBox() {
    QWidget owner;
    SeenBox seen;
    AnswerNextBox(seen);
    const bool finished = RunHandler(&owner, [] { throw std::overflow_error("Floating point overflow"); });
    QVERIFY(!finished);
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QString("Tarnovex"));
    QCOMPARE(seen.text, QString("Floating point overflow."));
  }

  // The bytes of what() are read as Windows-1252, so the one non-ASCII byte must reach the box as
  // the accented letter of the expected text.
  void guardReadsMessagesAsWindows1252() {
    SeenBox seen;
    AnswerNextBox(seen);
    RunHandler(nullptr, [] {
      throw std::runtime_error(
          "Erreur d'\xE9"
          "criture");
    });
    QCOMPARE(seen.text, QString::fromUtf8("Erreur d'écriture."));
  }

  // A handler that returns normally runs once and RunHandler returns true; processEvents lets the
  // queued timer fire, and it finds no box to record.
  void guardLetsACompletedHandlerThrough() {
    SeenBox seen;
    AnswerNextBox(seen);
    int runs = 0;
    QVERIFY(RunHandler(nullptr, [&] { ++runs; }));
    QCOMPARE(runs, 1);
    QCoreApplication::processEvents();
    QVERIFY(!seen.seen);
  }

  // Two rounds in a row each show a box, so one caught error leaves the next handler free to run;
  // each round queues its own SeenBox and timer because one timer answers one box.
  void programCarriesOnAfterTheBox() {
    int handled = 0;
    for (int i = 0; i < 2; ++i) {
      SeenBox seen;
      AnswerNextBox(seen);
      RunHandler(nullptr, [&] {
        ++handled;
        throw std::invalid_argument("Invalid numeric input");
      });
      QVERIFY(seen.seen);
    }
    QCOMPARE(handled, 2);
  }

  // A control's callback runs its handler inside the guard.
  void guardedCallbackShowsTheError() {
    SeenBox seen;
    AnswerNextBox(seen);
    int runs = 0;
    // Guarded turns the handler into a plain callback that runs it inside the guard, so calling
    // the callback shows the box instead of letting the exception out.
    const std::function<void()> callback = Guarded(nullptr, [&] {
      ++runs;
      throw std::overflow_error("Floating point overflow");
    });
    callback();
    QCOMPARE(runs, 1);
    QVERIFY(seen.seen);
    QCOMPARE(seen.text, QString("Floating point overflow."));
  }

  // A filter that returns keeps its change (',' becomes '.'); one that throws after changing the
  // key has the key reset to a null QChar, the value a filter sets to cancel a key.
  void guardedKeyFilter_data() {
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QChar>("passed");
    QTest::newRow("the filter's own answer") << false << QChar('.');
    QTest::newRow("a failing filter lets no key through") << true << QChar();
  }

  void guardedKeyFilter() {
    QFETCH(bool, fails);
    QFETCH(QChar, passed);
    SeenBox seen;
    AnswerNextBox(seen);
    const std::function<void(QChar&)> filter = GuardedKeyFilter(nullptr, [fails](QChar& key) {
      key = QLatin1Char('.');
      if (fails) throw std::overflow_error("Floating point overflow");
    });
    QChar key = QLatin1Char(',');
    filter(key);
    QCOMPARE(key, passed);
    // In the passing row no box ran a modal loop, so events are processed here to let the timer
    // fire; seen then matches whether the filter failed.
    QCoreApplication::processEvents();
    QCOMPARE(seen.seen, fails);
  }

  // Only a click on Oui answers yes; Enter presses the box's default button and Escape closes it,
  // and both give no, so the default button is not Oui.
  void questionAnswers_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Oui clicked") << "Oui" << true;
    QTest::newRow("Non clicked") << "Non" << false;
    QTest::newRow("Enter takes the default") << "Enter" << false;
    QTest::newRow("Escape") << "Escape" << false;
  }

  // The question speaks French, and only an explicit "Oui" says yes.
  void questionAnswers() {
    QFETCH(QString, answer);
    QFETCH(bool, yes);
    SeenBox seen;
    QStringList buttons;
    // This timer also gathers the text of every button, to check that the box offers exactly Non
    // and Oui.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen.seen = true;
      seen.title = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
      if (answer == "Enter" || answer == "Escape") {
        QTest::keyClick(box, answer == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
      } else {
        for (QAbstractButton* button : box->buttons()) {
          if (button->text() == answer) button->click();
        }
      }
      // A box still open after the key or the matching button is rejected, so AskYesNo returns
      // instead of blocking.
      if (box->isVisible()) box->reject();
    });
    QCOMPARE(AskYesNo(nullptr, QString::fromUtf8("Quitter quand même ?")), yes);
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QString("Tarnovex"));
    QCOMPARE(seen.text, QString::fromUtf8("Quitter quand même ?"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    // Sorting makes the check hold whatever order the style lays the buttons out in.
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Non", "Oui"}));
  }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
