/*
 * Checks Label: with AutoSize on, the width follows the caption's drawn width while position and
 * height stay; a click needs a left press and a release over the label; and a label that Tab may
 * reach clicks on Return, keypad Enter or Space pressed without modifiers.
 */
#include "ui/platform/label.h"

#include <QTest>

using namespace tarnovex;

using platform::Label;

class LabelTest : public QObject {
  Q_OBJECT

 private slots:
  // Both AutoSize rows start from width 98, so the width must grow for the long caption and shrink
  // for "en"; with AutoSize off it stays 98.
  void autoSizeFitsTheWidth_data() {
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QString>("caption");
    QTest::newRow("longer caption grows") << true << "Montant disponible";
    QTest::newRow("shorter caption shrinks") << true << "en";
    QTest::newRow("fixed size keeps its width") << false << "Montant disponible";
  }

  void autoSizeFitsTheWidth() {
    QFETCH(bool, autoSize);
    QFETCH(QString, caption);
    Label label;
    QFont font("Liberation Sans");
    font.setPixelSize(15);
    font.setBold(true);
    font.setItalic(true);
    label.setFont(font);
    // Position and height are set before AutoSize is turned on and must survive it; only the width
    // may change.
    label.setGeometry(71, 112, 98, 18);
    label.setAutoSize(autoSize);
    label.setCaption(caption);
    QCOMPARE(label.text(), caption);
    QCOMPARE(label.pos(), QPoint(71, 112));
    QCOMPARE(label.height(), 18);
    const QFontMetrics metrics(font);
    // The width must cover both the advance and the inked right edge, which a bold italic font can
    // push past the advance, yet exceed the advance by no more than 3 pixels.
    if (autoSize) {
      QVERIFY(label.width() >= metrics.horizontalAdvance(caption));
      QVERIFY(label.width() >= metrics.boundingRect(caption).right() + 1);
      QVERIFY(label.width() <= metrics.horizontalAdvance(caption) + 3);
    } else {
      QCOMPARE(label.width(), 98);
    }
  }

  // A release at (300, 5) lies outside the 100-pixel-wide label, so it gives no click; a right
  // press and release gives none either.
  void clickNeedsLeftPressAndReleaseOverIt_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left over it") << int(Qt::LeftButton) << QPoint(5, 5) << 1;
    QTest::newRow("left released off it") << int(Qt::LeftButton) << QPoint(300, 5) << 0;
    QTest::newRow("right") << int(Qt::RightButton) << QPoint(5, 5) << 0;
  }

  void clickNeedsLeftPressAndReleaseOverIt() {
    QFETCH(int, button);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);
    Label label;
    label.setGeometry(0, 0, 100, 16);
    label.setCaption("www.tarnovex.test");
    int seen = 0;
    label.OnClick = [&] { ++seen; };
    QTest::mousePress(&label, Qt::MouseButton(button), {}, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::MouseButton(button), {}, releaseAt);
    QCOMPARE(seen, clicks);
  }

  // A label that Tab may reach clicks on Enter and Space, and on no other key.
  void keysClickAFocusedLabel_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::NoModifier) << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
    QTest::newRow("a letter") << int(Qt::Key_W) << int(Qt::NoModifier) << 0;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
  }

  // keyClick sends the key straight to the label, so the test needs no shown window.
  void keysClickAFocusedLabel() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    Label label;
    label.setCaption("www.tarnovex.test");
    label.setFocusPolicy(Qt::TabFocus);
    int seen = 0;
    label.OnClick = [&] { ++seen; };
    QTest::keyClick(&label, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(seen, clicks);
  }
};

QTEST_MAIN(LabelTest)
#include "label_test.moc"
