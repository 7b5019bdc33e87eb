/*
 * Draws a ColorButton inside a fixture window and checks pixels of its grabbed image for the
 * raised, pressed, focused and disabled looks. It then drives mouse gestures and counts OnClick
 * calls. Each slot builds its own Fixture, so no state passes between tests, and the focus and
 * click slots show the window and wait for it to be exposed first.
 */
#include "ui/platform/color_button.h"

#include <QTest>

using namespace tarnovex;

using platform::ColorButton;

namespace {

const QColor kFace(221, 221, 221);

struct Fixture {
  Fixture() {
    window.resize(120, 40);
    // The window is the parent and deletes the button with it; shots are taken of the button
    // alone, so pixel positions below run from 0,0 to 91,20.
    button = new ColorButton(&window);
    button->setGeometry(10, 10, 92, 21);
    button->setColor(kFace);
    button->setText("Calculer");
    button->setFocusPolicy(Qt::ClickFocus);
    button->OnClick = [this] { ++clicks; };
  }

  QImage Shot() const { return button->grab().toImage(); }

  // Any pixel of the caption's colour inside the middle of the button.
  bool CaptionHas(const QImage& shot, const QColor& colour, int dx = 0) const {
    // Skips 6 rows and 20 columns at each edge so frame pixels are not taken for caption; dx
    // slides the search sideways.
    for (int y = 6; y < shot.height() - 6; ++y)
      for (int x = 20 + dx; x < shot.width() - 20 + dx; ++x)
        if (QColor(shot.pixel(x, y)) == colour) return true;
    return false;
  }

  // The leftmost column in which the caption has a dark pixel.
  int CaptionLeft(const QImage& shot) const {
    // Scans whole columns from the left, so the first hit is the leftmost; a lightness under 80
    // counts as caption.
    for (int x = 6; x < shot.width() - 6; ++x)
      for (int y = 6; y < shot.height() - 6; ++y)
        if (QColor(shot.pixel(x, y)).lightness() < 80) return x;
    return -1;
  }

  QWidget window;
  ColorButton* button;
  int clicks = 0;
};

}  // namespace

class ColorButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void upShowsRaisedEdgeAroundFace() {
    Fixture f;
    const QImage shot = f.Shot();
    // Raised look: white at the top-left corner and a dark last pixel at 91,20.
    QCOMPARE(QColor(shot.pixel(0, 0)), QColor(Qt::white));
    QCOMPARE(QColor(shot.pixel(91, 20)).lightness() < 120, true);
    QCOMPARE(QColor(shot.pixel(4, 10)), kFace);
    QVERIFY(f.CaptionHas(shot, Qt::black));
  }

  void pressedShowsShadowFrameAndMovesCaption() {
    Fixture f;
    const int upLeft = f.CaptionLeft(f.Shot());
    f.button->setDown(true);
    const QImage shot = f.Shot();
    // Pressed look: a black outer line, a grey shadow line inside it, and the face from column 3.
    QCOMPARE(QColor(shot.pixel(0, 0)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(1, 1)), QColor(160, 160, 160));
    QCOMPARE(QColor(shot.pixel(1, 10)), QColor(160, 160, 160));
    QCOMPARE(QColor(shot.pixel(3, 10)), kFace);
    QCOMPARE(f.CaptionLeft(shot), upLeft + 1);
  }

  void focusAddsFrameAndDottedRectangle() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // The window is made active so the focus request can land; QTRY_VERIFY polls until it does.
    f.window.activateWindow();
    f.button->setFocus();
    QTRY_VERIFY(f.button->hasFocus());
    const QImage shot = f.Shot();
    QCOMPARE(QColor(shot.pixel(0, 0)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(1, 1)), QColor(Qt::white));
    // The dotted line 4 pixels inside: black and face alternate along its top.
    int black = 0, face = 0;
    for (int x = 10; x < 30; ++x) {
      const QColor c(shot.pixel(x, 4));
      black += c == QColor(Qt::black);
      face += c == kFace;
    }
    // At least 5 of each among 20 pixels shows an alternating dotted line rather than a solid one.
    QVERIFY(black >= 5 && face >= 5);
  }

  void disabledGreysCaption() {
    Fixture f;
    f.button->setEnabled(false);
    const QImage shot = f.Shot();
    QVERIFY(!f.CaptionHas(shot, Qt::black));
    QVERIFY(f.CaptionHas(shot, QColor(160, 160, 160)));
  }

  void clicks_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("clicks");
    QTest::newRow("click") << "click" << 1;
    QTest::newRow("double click is two clicks") << "double" << 2;
    QTest::newRow("released off the button") << "off" << 0;
    QTest::newRow("right button") << "right" << 0;
    QTest::newRow("disabled") << "disabled" << 0;
  }

  void clicks() {
    QFETCH(QString, gesture);
    QFETCH(int, clicks);
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const QPoint mid(40, 10);
    if (gesture == "click") {
      QTest::mouseClick(f.button, Qt::LeftButton, {}, mid);
    } else if (gesture == "double") {
      QTest::mouseClick(f.button, Qt::LeftButton, {}, mid);
      // The double-click event, closed by this release, must count as a second click, making two
      // with the first.
      QTest::mouseDClick(f.button, Qt::LeftButton, {}, mid);
      QTest::mouseRelease(f.button, Qt::LeftButton, {}, mid);
    } else if (gesture == "off") {
      QTest::mousePress(f.button, Qt::LeftButton, {}, mid);
      // Released at 200,200, outside the 92 by 21 button, so no click is counted.
      QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(200, 200));
    } else if (gesture == "right") {
      QTest::mouseClick(f.button, Qt::RightButton, {}, mid);
    } else if (gesture == "disabled") {
      f.button->setEnabled(false);
      QTest::mouseClick(f.button, Qt::LeftButton, {}, mid);
    }
    QCOMPARE(f.clicks, clicks);
  }
};

QTEST_MAIN(ColorButtonTest)
#include "color_button_test.moc"
