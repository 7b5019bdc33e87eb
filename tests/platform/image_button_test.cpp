/*
 * Drives an ImageButton through scripts of mouse, enable and click() steps, then checks which face
 * it ends on, how many clicks OnClick saw, and that its size equals the shown picture. Fixture
 * loads a chosen set of pictures, each of a different size, so that SizeOf can map a face to the
 * size expected. When a picture is missing the button shows the normal face instead, as the rows
 * record. Further tests check that OnClick runs while the pressed face still shows, that only
 * setBitmap changes what is shown at once, and that the button paints its picture.
 */
#include "ui/platform/image_button.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

using namespace tarnovex;

using platform::ImageButton;
using Face = ImageButton::Face;

// Lets Face serve as a data column type and as a QFETCH target.
Q_DECLARE_METATYPE(ImageButton::Face)

namespace {

// Pictures of different sizes, so that the button's size tells which one it shows.
QPixmap Picture(int width, int height, Qt::GlobalColor colour) {
  QPixmap picture(width, height);
  picture.fill(colour);
  return picture;
}

// These bit flags pick which pictures a Fixture loads; kAllButOver is the first four together
// (1+2+4+8 = 15), and rows add kOver with |.
enum Pictures { kNormal = 1, kUp = 2, kDown = 4, kDisabled = 8, kOver = 16, kAllButOver = 15 };

// Owns the button under test and counts its clicks; OnClick captures this, so a copied Fixture
// would still count into the original.
struct Fixture {
  explicit Fixture(int pictures) {
    // Each picture gets its own size (normal 10×8, up 11×8, down 12×9, disabled 13×10, over
    // 14×11), the same table SizeOf returns.
    if (pictures & kNormal) button.setBitmap(Picture(10, 8, Qt::red));
    if (pictures & kUp) button.setBitmapUp(Picture(11, 8, Qt::blue));
    if (pictures & kDown) button.setBitmapDown(Picture(12, 9, Qt::green));
    if (pictures & kDisabled) button.setBitmapDisabled(Picture(13, 10, Qt::gray));
    if (pictures & kOver) button.setBitmapOver(Picture(14, 11, Qt::yellow));
    button.OnClick = [this] { ++clicks; };
  }

  // One step of a script: press/release of the left, right or middle button, moves of
  // the held pointer, the pointer leaving, disabling and enabling.
  void Step(const QString& step) {
    // inside lies within every picture; outside, at (-20, -20), is off the button whichever
    // picture it shows.
    const QPoint inside(2, 2);
    const QPoint outside(-20, -20);
    if (step == "press")
      QTest::mousePress(&button, Qt::LeftButton, {}, inside);
    else if (step == "release")
      QTest::mouseRelease(&button, Qt::LeftButton, {}, inside);
    else if (step == "release-off")
      QTest::mouseRelease(&button, Qt::LeftButton, {}, outside);
    else if (step == "out")
      QTest::mouseMove(&button, outside);
    else if (step == "in")
      QTest::mouseMove(&button, inside);
    else if (step == "right-press")
      QTest::mousePress(&button, Qt::RightButton, {}, inside);
    else if (step == "right-release")
      QTest::mouseRelease(&button, Qt::RightButton, {}, inside);
    else if (step == "middle-press")
      QTest::mousePress(&button, Qt::MiddleButton, {}, inside);
    else if (step == "middle-release")
      QTest::mouseRelease(&button, Qt::MiddleButton, {}, inside);
    else if (step == "double")
      QTest::mouseDClick(&button, Qt::LeftButton, {}, inside);
    else if (step == "leave") {
      // A Leave event sent directly stands for the pointer leaving, with no shown window or real
      // cursor needed.
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(&button, &leave);
    } else if (step == "disable")
      button.setEnabled(false);
    else if (step == "enable")
      button.setEnabled(true);
    else if (step == "click")
      button.click();
    else
      QFAIL(qPrintable("unknown step " + step));
  }

  ImageButton button;
  int clicks = 0;
};

// Gives the expected button size for a face, matching the sizes Fixture gives each picture; None
// has no picture and falls through to an empty QSize.
QSize SizeOf(Face face) {
  switch (face) {
    case Face::Normal:
      return {10, 8};
    case Face::Up:
      return {11, 8};
    case Face::Down:
      return {12, 9};
    case Face::Disabled:
      return {13, 10};
    case Face::Over:
      return {14, 11};
    case Face::None:
      break;
  }
  return {};
}

}  // namespace

class ImageButtonTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the pictures loaded, a space-separated script of Fixture steps, the face
  // expected after it and the number of clicks.
  void states_data() {
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QString>("script");
    QTest::addColumn<Face>("face");
    QTest::addColumn<int>("clicks");

    QTest::newRow("at rest") << int(kAllButOver) << "" << Face::Normal << 0;
    QTest::newRow("held down") << int(kAllButOver) << "press" << Face::Down << 0;
    // Moving the held pointer off shows the normal face, and moving back shows Down again, because
    // the press is still remembered.
    QTest::newRow("held, pointer moved off") << int(kAllButOver) << "press out" << Face::Normal << 0;
    QTest::newRow("held, off and back on") << int(kAllButOver) << "press out in" << Face::Down << 0;
    // A click ends on Up, or on Over when an over picture exists, since the pointer is still on
    // the button.
    QTest::newRow("click shows release picture") << int(kAllButOver) << "press release" << Face::Up << 1;
    QTest::newRow("click with hover picture") << int(kAllButOver | kOver) << "press release" << Face::Over << 1;
    QTest::newRow("click without release picture") << int(kNormal | kDown) << "press release" << Face::Normal << 1;
    // Releasing off the button gives no click, yet the button still ends on the release picture
    // (Up) rather than Normal.
    QTest::newRow("released off: no click") << int(kAllButOver) << "press out release-off" << Face::Up << 0;
    QTest::newRow("released off without release picture")
        << int(kNormal | kDown) << "press out release-off" << Face::Normal << 0;
    QTest::newRow("back on and released: click") << int(kAllButOver) << "press out in release" << Face::Up << 1;
    // Without a Down picture the press keeps the normal face.
    QTest::newRow("no pressed picture: stays normal") << int(kNormal | kUp) << "press" << Face::Normal << 0;
    QTest::newRow("pointer leaves after click") << int(kAllButOver) << "press release leave" << Face::Normal << 1;
    QTest::newRow("right button does nothing") << int(kAllButOver) << "right-press right-release" << Face::Normal << 0;
    QTest::newRow("middle button does nothing")
        << int(kAllButOver) << "middle-press middle-release" << Face::Normal << 0;
    // A release with no press before it neither clicks nor changes the face.
    QTest::newRow("release without press") << int(kAllButOver) << "release" << Face::Normal << 0;
    // The double-click event counts as a press, so the release after it completes a second click:
    // 2 in all.
    QTest::newRow("double click is a second click")
        << int(kAllButOver) << "press release double release" << Face::Up << 2;
    QTest::newRow("disabled shows disabled picture") << int(kAllButOver) << "disable" << Face::Disabled << 0;
    QTest::newRow("disabled: no click") << int(kAllButOver) << "disable press release" << Face::Disabled << 0;
    QTest::newRow("disabled without its picture")
        << int(kNormal | kUp | kDown) << "disable press release" << Face::Normal << 0;
    QTest::newRow("enabled again: picture before")
        << int(kAllButOver) << "press release disable enable" << Face::Up << 1;
    // Disabling while held drops the press, so after enabling, the release finds no press: no
    // click, normal face.
    QTest::newRow("disabled while held, enabled: no click")
        << int(kAllButOver) << "press disable enable release" << Face::Normal << 0;
    QTest::newRow("enabled again clicks") << int(kAllButOver) << "disable enable press release" << Face::Up << 1;
    // A click without the mouse (a key, a screen reader) ends as a mouse click does.
    QTest::newRow("click() shows release picture") << int(kAllButOver) << "click" << Face::Up << 1;
    QTest::newRow("click() with hover picture") << int(kAllButOver | kOver) << "click" << Face::Over << 1;
    QTest::newRow("click() twice") << int(kNormal | kDown) << "click click" << Face::Normal << 2;
    // click() does nothing on a disabled button or while the left button is held; once the press
    // is released it clicks again.
    QTest::newRow("click() disabled: nothing") << int(kAllButOver) << "disable click" << Face::Disabled << 0;
    QTest::newRow("click() while held: nothing") << int(kAllButOver) << "press click" << Face::Down << 0;
    QTest::newRow("click() after the held one") << int(kAllButOver) << "press click release click" << Face::Up << 2;
  }

  // Runs the script one step at a time, then checks the face, the clicks, the size of that face's
  // picture, and that the button never takes focus.
  void states() {
    QFETCH(int, pictures);
    QFETCH(QString, script);
    QFETCH(Face, face);
    QFETCH(int, clicks);

    Fixture f(pictures);
    for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) f.Step(step);

    QCOMPARE(f.button.face(), face);
    QCOMPARE(f.clicks, clicks);
    QCOMPARE(f.button.size(), SizeOf(face));
    QCOMPARE(f.button.focusPolicy(), Qt::NoFocus);
  }

  // OnClick sees the Down face still shown; the Up picture it sets during the handler is the one
  // the release displays, so the button ends at 20×6.
  void handlerRunsBeforeReleasePicture() {
    Fixture f(kAllButOver);
    const QPixmap replacement = Picture(20, 6, Qt::cyan);
    Face faceInHandler = Face::None;
    f.button.OnClick = [&] {
      faceInHandler = f.button.face();
      f.button.setBitmap(replacement);
      f.button.setBitmapUp(replacement);
    };
    f.Step("press");
    f.Step("release");
    QCOMPARE(faceInHandler, Face::Down);
    QCOMPARE(f.button.face(), Face::Up);
    QCOMPARE(f.button.shownPicture().cacheKey(), replacement.cacheKey());
    QCOMPARE(f.button.size(), QSize(20, 6));
  }

  // When the handler disables the button, the release must leave the disabled face rather than
  // show Up.
  void handlerThatDisablesKeepsDisabledPicture() {
    Fixture f(kAllButOver);
    f.button.OnClick = [&] { f.button.setEnabled(false); };
    f.Step("press");
    f.Step("release");
    QCOMPARE(f.button.face(), Face::Disabled);
  }

  // Setting the Down or Up picture only stores it; setBitmap replaces the normal picture and
  // resizes at once, from 10×8 to 5×5.
  void settingBitmapShowsItAtOnceOthersOnlyStore() {
    Fixture f(kNormal);
    f.button.setBitmapDown(Picture(30, 3, Qt::black));
    f.button.setBitmapUp(Picture(31, 3, Qt::black));
    QCOMPARE(f.button.face(), Face::Normal);
    QCOMPARE(f.button.size(), QSize(10, 8));
    f.button.setBitmap(Picture(5, 5, Qt::white));
    QCOMPARE(f.button.face(), Face::Normal);
    QCOMPARE(f.button.size(), QSize(5, 5));
  }

  // While the button is disabled a new normal picture is stored but Disabled stays; enabling shows
  // it, identified by its cacheKey.
  void newBitmapWhileDisabledShowsOnEnabling() {
    Fixture f(kAllButOver);
    f.Step("disable");
    const QPixmap next = Picture(7, 7, Qt::magenta);
    f.button.setBitmap(next);
    QCOMPARE(f.button.face(), Face::Disabled);
    f.Step("enable");
    QCOMPARE(f.button.face(), Face::Normal);
    QCOMPARE(f.button.shownPicture().cacheKey(), next.cacheKey());
  }

  // With only a null picture the face is None and the button keeps the size given by resize.
  void buttonWithoutPicturesKeepsItsSize() {
    ImageButton button;
    button.resize(14, 14);
    button.setBitmap(QPixmap());
    QCOMPARE(button.face(), Face::None);
    QCOMPARE(button.size(), QSize(14, 14));
  }

  // After a press the grab is the 12×9 green Down picture, and (6, 4) lies inside it.
  void paintsItsPicture() {
    Fixture f(kAllButOver);
    f.Step("press");
    const QImage shot = f.button.grab().toImage();
    QCOMPARE(shot.size(), QSize(12, 9));
    QCOMPARE(QColor(shot.pixel(6, 4)), QColor(Qt::green));
  }
};

QTEST_MAIN(ImageButtonTest)
#include "image_button_test.moc"
