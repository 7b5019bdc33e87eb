/*
 * Checks PictureBackground, a child widget that paints a pixmap across its parent window. Setting
 * a picture makes the window frameless and sizes it to the picture. After that, the child follows
 * later window sizes, while a null picture leaves the window size alone. Painting is unscaled from
 * the top-left corner, and press, move and release events on the child reach OnMousePress,
 * OnMouseMove and OnMouseRelease in that order.
 */
#include "ui/platform/picture_background.h"

#include <QMouseEvent>
#include <QTest>

using namespace tarnovex;

using platform::PictureBackground;

class PictureBackgroundTest : public QObject {
  Q_OBJECT

 private slots:
  void sizesItsWindowAndMakesItFrameless() {
    QWidget window;
    window.resize(300, 300);
    PictureBackground background(&window);
    QPixmap picture(51, 22);
    picture.fill(Qt::darkBlue);
    background.setPicture(picture);
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The window started at 300 by 300, so 51 by 22 shows that the picture's size replaced the
    // window's.
    QCOMPARE(window.size(), QSize(51, 22));
    QCOMPARE(background.geometry(), QRect(0, 0, 51, 22));
  }

  void followsTheWindowWhenRolledUp() {
    QWidget window;
    PictureBackground background(&window);
    QPixmap picture(60, 40);
    picture.fill(Qt::red);
    background.setPicture(picture);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A height of 12, shorter than the 40-pixel picture, stands for a rolled-up window; the
    // background takes the window's size, not the picture's.
    window.setFixedSize(60, 12);
    QCOMPARE(background.geometry(), QRect(0, 0, 60, 12));
    window.setFixedSize(60, 40);
    QCOMPARE(background.geometry(), QRect(0, 0, 60, 40));
  }

  void missingPictureKeepsTheWindowSize() {
    QWidget window;
    window.resize(70, 30);
    PictureBackground background(&window);
    background.setPicture(QPixmap());
    QCOMPARE(window.size(), QSize(70, 30));
  }

  void paintsUnscaledFromTopLeft() {
    QWidget window;
    PictureBackground background(&window);
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Marked corners at (0,0) and (19,9), with white at (10,5), would show any shift, scaling or
    // tiling of the picture.
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(19, 9, qRgb(0, 0, 255));
    background.setPicture(QPixmap::fromImage(image));
    // grab renders the widget without showing it, so no window has to be exposed here.
    const QImage shot = background.grab().toImage();
    QCOMPARE(shot.size(), QSize(20, 10));
    QCOMPARE(QColor(shot.pixel(0, 0)), QColor(255, 0, 0));
    QCOMPARE(QColor(shot.pixel(19, 9)), QColor(0, 0, 255));
    QCOMPARE(QColor(shot.pixel(10, 5)), QColor(Qt::white));
  }

  void offersPressesMovesAndReleases() {
    QWidget window;
    PictureBackground background(&window);
    QPixmap picture(100, 50);
    picture.fill(Qt::gray);
    background.setPicture(picture);
    QStringList seen;
    background.OnMousePress = [&](QMouseEvent* e) {
      // Recording the position shows the press arrives with coordinates local to the background,
      // here 30,10.
      seen << QString("press %1,%2").arg(e->position().x()).arg(e->position().y());
    };
    background.OnMouseMove = [&](QMouseEvent*) { seen << "move"; };
    background.OnMouseRelease = [&](QMouseEvent*) { seen << "release"; };
    QTest::mousePress(&background, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::mouseMove(&background, QPoint(35, 12));
    QTest::mouseRelease(&background, Qt::LeftButton, {}, QPoint(35, 12));
    QCOMPARE(seen, (QStringList{"press 30,10", "move", "release"}));
  }
};

QTEST_MAIN(PictureBackgroundTest)
#include "picture_background_test.moc"
