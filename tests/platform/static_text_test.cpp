/*
 * Checks StaticText, a framed read-only text widget whose caption uses carriage returns as line
 * breaks. setCaption keeps the caption as given, while text() shows each CR LF or lone CR as one
 * newline. Other cases sample pixels to prove that two lines of the bold 11-pixel font fit in a
 * 28-pixel sunken field. They also check that the widget takes focus only from code, or from a
 * mouse selection so that Ctrl+C copies. Finally, they check how each Edge value maps to a frame
 * shape, shadow and width.
 */
#include "ui/platform/static_text.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace tarnovex;

using platform::StaticText;

class StaticTextTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the caption, the text expected on screen and the line count. A trailing CR
  // still adds an empty last line, and an empty caption counts as one line.
  void lineBreaks_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << "Vous pouvez acheter 30 actions"
                              << "Vous pouvez acheter 30 actions" << 1;
    QTest::newRow("lone CR") << "Ligne un\rLigne deux"
                             << "Ligne un\nLigne deux" << 2;
    QTest::newRow("CR LF is one break") << "a\r\nb"
                                        << "a\nb" << 2;
    QTest::newRow("two CRs give an empty line") << "a\r\rb"
                                                << "a\n\nb" << 3;
    QTest::newRow("trailing CR") << "a\r"
                                 << "a\n"
                                 << 2;
    QTest::newRow("empty") << ""
                           << "" << 1;
  }

  void lineBreaks() {
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(int, lines);
    StaticText text;
    text.setWordWrap(false);
    text.resize(400, 100);
    text.setCaption(caption);
    QCOMPARE(text.caption(), caption);
    QCOMPARE(text.text(), shown);
    const int lineHeight = text.fontMetrics().lineSpacing();
    // The frame and margin are taken off both sides, so only the text's own height is left to
    // compare with lines times lineSpacing.
    const int height = text.sizeHint().height() - 2 * text.frameWidth() - 2 * text.margin();
    // The range runs from one pixel under the full lines to just below one more line; with a
    // 15-pixel spacing and 2 lines, the height must lie in 29 to 43.
    QVERIFY2(height >= lines * lineHeight - 1 && height < (lines + 1) * lineHeight - 1,
             qPrintable(QString("height %1 for %2 lines of %3").arg(height).arg(lines).arg(lineHeight)));
  }

  // Two lines of the 11-pixel field font fit whole in a 28-pixel field with a sunken
  // edge: nothing of the second line's descenders is cut off.
  void twoLinesFitInTheResultField() {
    // Renders the two-line caption at the given field height and returns, for each inner row, how
    // many pixels in columns 2 to 199 are dark; glyphs cut off by the field would change these
    // counts.
    const auto darkRows = [](int height) {
      StaticText text;
      QFont font("Liberation Sans");
      font.setPixelSize(11);
      font.setBold(true);
      text.setFont(font);
      text.setEdge(StaticText::Edge::Sunken);
      text.setAutoFillBackground(true);
      QPalette palette = text.palette();
      palette.setColor(QPalette::Window, Qt::white);
      palette.setColor(QPalette::WindowText, Qt::black);
      text.setPalette(palette);
      text.resize(494, height);
      text.setCaption("Avec gjy\rIl reste gjy");
      const QImage shot = text.grab().toImage();
      QList<int> rows;
      // The first and last rows are skipped as the one-pixel sunken edge, and columns start at 2
      // to clear the left edge.
      for (int y = 1; y < height - 1; ++y) {
        int dark = 0;
        for (int x = 2; x < 200; ++x) dark += qGray(shot.pixel(x, y)) < 128;
        rows << dark;
      }
      while (!rows.isEmpty() && rows.last() == 0) rows.removeLast();
      return rows;
    };
    const QList<int> fitted = darkRows(28);
    const QList<int> roomy = darkRows(60);
    QVERIFY(!roomy.isEmpty());
    // Equal lists mean the 28-pixel field drew every row of both lines, descenders included,
    // exactly as the roomy field did.
    QCOMPARE(fitted, roomy);
  }

  void codeCanFocusButNeitherTabNorClick() {
    QWidget window;
    StaticText text(&window);
    text.setCaption("x");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With NoFocus, neither Tab nor a click focuses the widget, yet setFocus from code still works
    // once the window is active.
    QCOMPARE(text.focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(&text, Qt::LeftButton);
    QVERIFY(!text.hasFocus());
    window.activateWindow();
    text.setFocus();
    QTRY_VERIFY(text.hasFocus());
  }

  void selectableKeepsFocusRules() {
    StaticText text;
    text.setSelectable(true);
    // Making the text selectable leaves the focus policy at NoFocus; focus for copying comes from
    // a mouse selection instead.
    QCOMPARE(text.focusPolicy(), Qt::NoFocus);
    QVERIFY(text.textInteractionFlags() & Qt::TextSelectableByMouse);
    // No keyboard selection: a focused result shows no text cursor.
    QVERIFY(!(text.textInteractionFlags() & Qt::TextSelectableByKeyboard));
  }

  // A selection made with the mouse takes the focus, so that Ctrl+C copies it; a
  // plain click does not.
  void selectionTakesFocusForCopy() {
    QWidget window;
    QLineEdit before(&window);
    StaticText text(&window);
    text.setGeometry(0, 30, 300, 30);
    text.setSelectable(true);
    text.setCaption("Reste 152 F\rsuite");
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before.setFocus();
    QTRY_VERIFY(before.hasFocus());
    QTest::mouseClick(&text, Qt::LeftButton, {}, QPoint(2, 5));
    QVERIFY(before.hasFocus());
    // Double-clicking at the width of "Reste 1" lands inside the word 152, which a double click
    // selects whole.
    QTest::mouseDClick(&text, Qt::LeftButton, {}, QPoint(text.fontMetrics().horizontalAdvance("Reste 1"), 5));
    QCOMPARE(text.selectedText(), QString("152"));
    QVERIFY(text.hasFocus());
    // Clearing the clipboard first proves the copied text comes from this key press and not from
    // anything earlier.
    QApplication::clipboard()->clear();
    QTest::keyClick(&text, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("152"));
    // Selecting and copying leave the caption, CR included, unchanged.
    QCOMPARE(text.caption(), QString("Reste 152 F\rsuite"));
  }

  void edges_data() {
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("shadow");
    // Each Edge maps to one QFrame shape and shadow; only None has a frame width of 0, and the
    // others draw a one-pixel line.
    QTest::newRow("none") << int(StaticText::Edge::None) << int(QFrame::NoFrame) << int(QFrame::Plain);
    QTest::newRow("sunken") << int(StaticText::Edge::Sunken) << int(QFrame::Panel) << int(QFrame::Sunken);
    QTest::newRow("single line") << int(StaticText::Edge::Single) << int(QFrame::Box) << int(QFrame::Plain);
  }

  void edges() {
    QFETCH(int, edge);
    QFETCH(int, shape);
    QFETCH(int, shadow);
    StaticText text;
    text.setEdge(StaticText::Edge(edge));
    QCOMPARE(int(text.frameShape()), shape);
    QCOMPARE(int(text.frameShadow()), shadow);
    QCOMPARE(text.frameWidth(), edge == int(StaticText::Edge::None) ? 0 : 1);
  }
};

QTEST_MAIN(StaticTextTest)
#include "static_text_test.moc"
