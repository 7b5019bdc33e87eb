#include "ui/platform/entry.h"
#include "ui/platform/popup_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace tarnovex;

using platform::Entry;
using platform::PopupMenu;

namespace {

// Types each character as one key press, accented letters included.
void Type(QWidget* field, const QString& text) {
  for (QChar ch : text) {
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
  }
}

// The filter used by the rows below: digits pass, ',' becomes '.', Enter and letters
// are cancelled, 'x' becomes backspace.
void Filter(QChar& key) {
  if (key == QLatin1Char(','))
    key = QLatin1Char('.');
  else if (key == QLatin1Char('x'))
    key = QChar(8);
  else if (key.isDigit() || key == QLatin1Char('.') || key == QChar(8))
    return;
  else
    key = QChar();
}

}  // namespace

class EntryTest : public QObject {
  Q_OBJECT

 private slots:
  void keyFilter_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("digits pass") << ""
                                 << "123"
                                 << "123";
    QTest::newRow("comma becomes point") << ""
                                         << "1,5"
                                         << "1.5";
    QTest::newRow("letters cancelled") << ""
                                       << "1a2b"
                                       << "12";
    QTest::newRow("space cancelled") << "7"
                                     << " "
                                     << "7";
    QTest::newRow("replaced by backspace") << "12"
                                           << "x"
                                           << "1";
    QTest::newRow("accented letter cancelled") << "" << QString::fromUtf8("é9") << "9";
  }

  void keyFilter() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    Entry entry;
    entry.setText(start);
    entry.OnKeyPress = Filter;
    Type(&entry, typed);
    QCOMPARE(entry.text(), result);
  }

  void filterSeesControlKeysAsCharacters_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("character");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 13;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 8;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 27;
    QTest::newRow("digit") << int(Qt::Key_5) << int('5');
  }

  void filterSeesControlKeysAsCharacters() {
    QFETCH(int, key);
    QFETCH(int, character);
    Entry entry;
    QList<int> seen;
    entry.OnKeyPress = [&](QChar& k) { seen.append(k.unicode()); };
    QTest::keyClick(&entry, Qt::Key(key));
    QCOMPARE(seen, QList<int>{character});
  }

  void cancelledEnterDoesNotReachTheField() {
    Entry entry;
    int returns = 0;
    connect(&entry, &QLineEdit::returnPressed, [&] { ++returns; });
    entry.OnKeyPress = [](QChar& k) {
      if (k == QChar(13)) k = QChar();
    };
    QTest::keyClick(&entry, Qt::Key_Return);
    QCOMPARE(returns, 0);
    entry.OnKeyPress = nullptr;
    QTest::keyClick(&entry, Qt::Key_Return);
    QCOMPARE(returns, 1);
  }

  void maxCharsLimitsTypingAndReplacedKeys() {
    Entry entry;
    entry.setMaxChars(6);
    entry.OnKeyPress = Filter;
    QTest::keyClicks(&entry, "1234,5678");
    QCOMPARE(entry.text(), QString("1234.5"));
    QCOMPARE(entry.maxChars(), 6);
  }

  void noLimitTakesLongText() {
    Entry entry;
    entry.setMaxChars(0);
    QCOMPARE(entry.maxChars(), 0);
    const QString longText(40000, QLatin1Char('n'));
    entry.setText(longText);
    QCOMPARE(entry.text().size(), longText.size());
  }

  void wholeTextPassesTheFilter_data() {
    QTest::addColumn<QString>("way");
    for (const char* way : {"paste()", "Ctrl+V", "Shift+Insert", "edit menu", "input method", "drop"}) {
      QTest::newRow(way) << way;
    }
  }

  // However text arrives whole, each character passes the filter as if typed: the
  // letters and the line break are left out with the signal, the comma becomes a point.
  void wholeTextPassesTheFilter() {
    QFETCH(QString, way);
    QWidget window;
    window.resize(200, 50);
    Entry entry(&window);
    entry.setGeometry(5, 5, 100, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    entry.setText("9");
    entry.OnKeyPress = Filter;
    QSignalSpy dropped(&entry, &Entry::inputDropped);
    const QString text = QStringLiteral("a1,2\nb3");
    QApplication::clipboard()->setText(text);
    if (way == "paste()") {
      entry.paste();
    } else if (way == "Ctrl+V") {
      QTest::keyClick(&entry, Qt::Key_V, Qt::ControlModifier);
    } else if (way == "Shift+Insert") {
      QTest::keyClick(&entry, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == "edit menu") {
      QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), entry.mapToGlobal(QPoint(5, 5)));
      QApplication::sendEvent(&entry, &request);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      const QList<QAction*> actions = menu->actions();
      const auto paste =
          std::find_if(actions.begin(), actions.end(), [](const QAction* a) { return a->text().startsWith("&Paste"); });
      QVERIFY(paste != actions.end());
      (*paste)->trigger();
      menu->close();
    } else if (way == "input method") {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(&entry, &commit);
    } else {
      QMimeData data;
      data.setText(text);
      // A drop reaches the widget that took the drag when it entered.
      QDragEnterEvent enter(QPoint(90, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(&entry, &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent drop(QPointF(90, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(&entry, &drop);
      QVERIFY(drop.isAccepted());
      // Part of the text is left out: the source keeps it all.
      QCOMPARE(drop.dropAction(), Qt::CopyAction);
    }
    QCOMPARE(entry.text(), QString("91.23"));
    QVERIFY(dropped.count() >= 1);
  }

  // The filter sees where each character lands, what came before it in the same text
  // included; an emoji, two UTF-16 halves, passes whole or not at all.
  void filterSeesWhereTheCharacterLands() {
    Entry entry;
    entry.setText("abcd");
    entry.setCursorPosition(2);
    QStringList seen;
    entry.OnKeyPress = [&](QChar& k) {
      seen << entry.textBeforeInsertion() + "|" + k + "|" + entry.textAfterInsertion();
    };
    entry.CanHold = [](QChar ch) { return ch.unicode() < 0x100; };
    QSignalSpy dropped(&entry, &Entry::inputDropped);
    QApplication::clipboard()->setText(QString::fromUtf8("x😀y"));
    entry.paste();
    QCOMPARE(entry.text(), QString("abxycd"));
    QCOMPARE(seen, QStringList({"ab|x|cd", "abx|y|cd"}));
    QCOMPARE(dropped.count(), 1);
  }

  // A character the filter replaces by one the field cannot hold is left out too.
  void replacementMustBeHeld() {
    Entry entry;
    entry.CanHold = [](QChar ch) { return ch != QLatin1Char('.'); };
    entry.OnKeyPress = Filter;
    QSignalSpy dropped(&entry, &Entry::inputDropped);
    Type(&entry, "1,2");
    QCOMPARE(entry.text(), QString("12"));
    QCOMPARE(dropped.count(), 1);
    QApplication::clipboard()->setText("3,4");
    entry.paste();
    QCOMPARE(entry.text(), QString("1234"));
    QCOMPARE(dropped.count(), 2);
  }

  // Text beyond the length limit is cut with the signal; a paste of which nothing is
  // left keeps the selection it would have replaced.
  void limitAndEmptyPaste() {
    Entry entry;
    entry.setMaxChars(4);
    entry.OnKeyPress = Filter;
    QSignalSpy dropped(&entry, &Entry::inputDropped);
    QApplication::clipboard()->setText("123456");
    entry.paste();
    QCOMPARE(entry.text(), QString("1234"));
    QCOMPARE(dropped.count(), 1);
    entry.selectAll();
    QApplication::clipboard()->setText("abc");
    entry.paste();
    QCOMPARE(entry.text(), QString("1234"));
    QCOMPARE(entry.selectedText(), QString("1234"));
    QCOMPARE(dropped.count(), 2);
  }

  // Without a filter, the field takes text as Qt does, but of any length.
  void unfilteredFieldTakesTextWhole() {
    Entry entry;
    QSignalSpy dropped(&entry, &Entry::inputDropped);
    const QString text = QString(40000, QLatin1Char('n')) + QString::fromUtf8("😀,");
    QApplication::clipboard()->setText(text);
    entry.paste();
    QCOMPARE(entry.text(), text);
    QCOMPARE(dropped.count(), 0);
  }

  // Ctrl+V, Ctrl+X, Ctrl+A ... are shortcuts, not typed letters, even when the key event
  // carries the letter as its text: the filter never sees them and they do their work.
  void shortcutsPassTheFilter() {
    Entry entry;
    QList<int> seen;
    entry.OnKeyPress = [&](QChar& k) {
      seen.append(k.unicode());
      Filter(k);
    };
    QApplication::clipboard()->setText("4,1");
    QTest::sendKeyEvent(QTest::Click, &entry, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
    QCOMPARE(entry.text(), QString("4.1"));
    // The pasted characters went through the filter, not the key's letter.
    QCOMPARE(seen, QList<int>({'4', ',', '1'}));
    seen.clear();
    QTest::sendKeyEvent(QTest::Click, &entry, Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, &entry, Qt::Key_X, QStringLiteral("x"), Qt::ControlModifier);
    QCOMPARE(entry.text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QString("4.1"));
    QVERIFY(seen.isEmpty());
    // A character typed with Ctrl and Alt together (AltGr on some keyboards) is typed.
    QTest::sendKeyEvent(QTest::Click, &entry, Qt::Key_5, QStringLiteral("5"), Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(seen, QList<int>{'5'});
    QCOMPARE(entry.text(), QString("5"));
  }

  void tagAndTabStop() {
    Entry entry;
    QVERIFY(entry.tabStop());
    entry.setTabStop(false);
    QVERIFY(!entry.tabStop());
    QCOMPARE(entry.focusPolicy(), Qt::ClickFocus);
    entry.setTabStop(true);
    QCOMPARE(entry.focusPolicy(), Qt::StrongFocus);
    entry.setTag(17);
    QCOMPARE(entry.tag(), 17);
  }

  void mouseDownReportsEveryButton_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
  }

  void mouseDownReportsEveryButton() {
    QFETCH(int, button);
    Entry entry;
    entry.resize(50, 15);
    QList<int> seen;
    entry.OnMouseDown = [&](QMouseEvent* e) { seen.append(int(e->button())); };
    QTest::mousePress(&entry, Qt::MouseButton(button), {}, QPoint(4, 4));
    QTest::mouseRelease(&entry, Qt::MouseButton(button), {}, QPoint(4, 4));
    QCOMPARE(seen, QList<int>{button});
  }

  // The menu opens on the right-button release over the field while AutoPopup is on.
  void popupMenuFollowsAutoPopup_data() {
    QTest::addColumn<bool>("autoPopup");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("opens");
    QTest::newRow("on, right release over the field") << true << int(Qt::RightButton) << QPoint(5, 5) << true;
    QTest::newRow("off, right release") << false << int(Qt::RightButton) << QPoint(5, 5) << false;
    QTest::newRow("on, left release") << true << int(Qt::LeftButton) << QPoint(5, 5) << false;
    QTest::newRow("on, released off the field") << true << int(Qt::RightButton) << QPoint(200, 5) << false;
  }

  void popupMenuFollowsAutoPopup() {
    QFETCH(bool, autoPopup);
    QFETCH(int, button);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, opens);

    QWidget window;
    window.resize(200, 50);
    Entry entry(&window);
    entry.setGeometry(5, 5, 60, 15);
    PopupMenu menu(&window);
    menu.addEntry("First", "Premier");
    entry.setPopupMenu(&menu);
    // The press handler decides, as the watchlist does, before the release.
    entry.OnMouseDown = [&](QMouseEvent*) { menu.setAutoPopup(autoPopup); };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mousePress(&entry, Qt::MouseButton(button), {}, QPoint(5, 5));
    QVERIFY2(QApplication::activePopupWidget() == nullptr, "the menu must not open at the press");
    QTest::mouseRelease(&entry, Qt::MouseButton(button), {}, releaseAt);
    QCOMPARE(menu.isVisible(), opens);
    QCOMPARE(QApplication::activePopupWidget() == &menu, opens);
    menu.close();
  }

  void flatFrameIsOnePixel() {
    Entry entry;
    entry.resize(40, 15);
    QPalette pal = entry.palette();
    pal.setColor(QPalette::Base, Qt::white);
    entry.setPalette(pal);
    QImage shot = entry.grab().toImage();
    QCOMPARE(QColor(shot.pixel(0, 7)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(1, 7)), QColor(Qt::white));
    entry.setFrameStyle(Entry::Frame::None);
    shot = entry.grab().toImage();
    QCOMPARE(QColor(shot.pixel(0, 7)), QColor(Qt::white));
  }
};

QTEST_MAIN(EntryTest)
#include "entry_test.moc"
