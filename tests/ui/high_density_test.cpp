// The window on a screen of higher density, the desktop's scale given by
// QT_SCALE_FACTOR as ctest runs this test at several: the window keeps its size
// and its controls their places in logical pixels, every picture is the one drawn
// for that scale (never the scale-one picture enlarged), and texts keep their
// designed pixel heights in logical pixels, drawn at the screen's density.
#include "state/pictures.h"
#include "tests/ui/window_fixture.h"
#include "ui/design_controls.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include <cmath>

using namespace tarnovex;
using namespace tarnovex::uitest;

namespace {

double ScaleAsked() { return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(); }

// The window's face at a scale, composed from the drawings of that scale as the
// window lays them out: the background, then each button's picture at its place.
struct ShownButton {
  design::PictureButton role;
  const char* picture;
};

QImage Composed(const char* suffix, double factor, const std::vector<ShownButton>& buttons) {
  // Laid out in device pixels: the reader gives a file named "@2x" a ratio of 2.
  QImage composed = Asset("background", suffix);
  composed.setDevicePixelRatio(1.0);
  {
    QPainter painter(&composed);
    for (const ShownButton& button : buttons) {
      const design::Box box = design::DesignOf(button.role).control.box;
      QImage picture = Asset(button.picture, suffix);
      picture.setDevicePixelRatio(1.0);
      painter.drawImage(
          QPoint(static_cast<int>(std::lround(box.left * factor)), static_cast<int>(std::lround(box.top * factor))),
          picture);
    }
  }
  composed.setDevicePixelRatio(factor);
  return composed;
}

// The rows of the picture that hold ink darker than the ground around a text.
int InkRows(const QImage& image) {
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 96) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

}  // namespace

class HighDensityTest : public QObject {
  Q_OBJECT

  const PictureScale* scale_ = nullptr;

 private slots:
  void initTestCase() {
    PrepareApplicationAsTheProgramDoes();
    QVERIFY(ScaleAsked() > 1.0);
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), ScaleAsked());
    scale_ = &PictureScaleFor(ScaleAsked());
    // Every scale this test runs at is one the pictures are drawn for.
    QCOMPARE(scale_->factor, ScaleAsked());
  }

  void windowKeepsItsLogicalSizeAndPlaces() {
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.Show());
    QCOMPARE(window.devicePixelRatioF(), scale_->factor);
    QCOMPARE(window.size(), QSize(design::kWindowWidth, design::kFullHeight));
    QCOMPARE(window.background().geometry(), QRect(0, 0, design::kWindowWidth, design::kFullHeight));
    for (const design::ButtonDesign& button : design::kPictureButtons) {
      auto* shown = fixture.Find<platform::ImageButton>(QLatin1String(button.control.name));
      if (!shown) continue;  // a panel's button, built with its panel
      QCOMPARE(shown->geometry(), DesignRect(button.control.box));
    }
  }

  void picturesAreDrawnForTheScale() {
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    const char* suffix = scale_->suffix;

    const QPixmap& background = window.background().picture();
    QCOMPARE(background.devicePixelRatio(), scale_->factor);
    QVERIFY(SamePicture(background, Asset("background", suffix)));

    const AppState& state = fixture.state();
    const struct {
      platform::ImageButton* button;
      const char* normal;
      const char* pressed;
    } shown[] = {
        {window.titleStrip().onTopButton, state.StayOnTop ? "R7" : "R5", state.StayOnTop ? "R8" : "R6"},
        {window.titleStrip().aboutButton, "about", "about_down"},
        {window.titleStrip().watchlistButton, "watchlist_button", "watchlist_button_down"},
        {window.titleStrip().rollUpButton, "R1", "R2"},
        {window.titleStrip().minimiseButton, "minimise", "minimise_down"},
        {window.titleStrip().closeButton, "close", "close_down"},
        {window.converter().entryBadge, state.EurosToFrancs ? "R10" : "R9", nullptr},
        {window.converter().outputBadge, state.EurosToFrancs ? "R9" : "R10", nullptr},
        {window.converter().directionButton, "direction", "direction_down"},
        {window.calculator().clearButton, "clear", "clear_down"},
    };
    for (const auto& row : shown) {
      const QString name = row.button->objectName();
      QCOMPARE(row.button->bitmap().devicePixelRatio(), scale_->factor);
      QVERIFY2(SamePicture(row.button->bitmap(), Asset(row.normal, suffix)), qPrintable(name));
      if (row.pressed) QVERIFY2(SamePicture(row.button->bitmapDown(), Asset(row.pressed, suffix)), qPrintable(name));
    }
    // The pictures the handlers swap in are drawn for the scale too.
    for (int n = 0; n < 10; ++n) {
      const auto picture = static_cast<ButtonPicture>(n);
      QCOMPARE(ButtonImage(state, picture).devicePixelRatio(), scale_->factor);
      QCOMPARE(ButtonImage(state, picture).convertToFormat(QImage::Format_ARGB32_Premultiplied).size(),
               Asset(picture, suffix).size());
    }
  }

  void watchlistShowsItsDrawingForTheScale() {
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    Apply(fixture, Before::WatchlistOpen);
    auto* grid = fixture.Find<QLabel>(QLatin1String(design::kWatchlistGrid.name));
    QVERIFY(grid);
    QCOMPARE(grid->size(), DesignRect(design::kWatchlistGrid.box).size());
    const QPixmap shown = grid->pixmap();
    QCOMPARE(shown.devicePixelRatio(), scale_->factor);
    QVERIFY(SamePicture(shown, Asset("watchlist", scale_->suffix)));
  }

  void stripsShowTheDrawingPixelForPixel() {
    // At a scale of whole pixels every picture lies on whole device pixels: the
    // window as painted is the drawing of that scale, pixel for pixel, and not
    // the scale-one drawing enlarged.
    if (scale_->factor != std::floor(scale_->factor)) QSKIP("pictures lie between device pixels at this scale");
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.Show());
    const AppState& state = fixture.state();
    const QImage composed = Composed(scale_->suffix,
                                     scale_->factor,
                                     {{design::PictureButton::OnTop, state.StayOnTop ? "R7" : "R5"},
                                      {design::PictureButton::RollUp, "R1"},
                                      {design::PictureButton::EntryBadge, state.EurosToFrancs ? "R10" : "R9"},
                                      {design::PictureButton::OutputBadge, state.EurosToFrancs ? "R9" : "R10"}});
    const QImage grabbed = window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(grabbed.size(), composed.size());

    const int f = static_cast<int>(scale_->factor);
    const QRect titleStrip(0, 0, design::kWindowWidth * f, design::kDragStripBottom * f);
    QCOMPARE(grabbed.copy(titleStrip), composed.copy(titleStrip));
    for (design::PictureButton badge : {design::PictureButton::EntryBadge, design::PictureButton::OutputBadge}) {
      const QRect box = DesignRect(design::DesignOf(badge).control.box);
      const QRect device(box.topLeft() * f, box.size() * f);
      QCOMPARE(grabbed.copy(device), composed.copy(device));
    }
    QImage enlarged = Asset("background")
                          .copy(0, 0, design::kWindowWidth, design::kDragStripBottom)
                          .scaled(titleStrip.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    enlarged.setDevicePixelRatio(scale_->factor);
    QVERIFY(grabbed.copy(titleStrip) != enlarged);
  }

  void textsKeepTheirDesignedHeights() {
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.Show());
    Calculator& calculator = window.calculator();
    const struct {
      QWidget* control;
      design::Font font;
    } texts[] = {
        {calculator.row1.caption, design::kCaptionFont},
        {calculator.row2.unitWord, design::kUnitFont},
        {calculator.row1.entry, design::kFieldFont},
        {calculator.result, design::kFieldFont},
        {window.converter().entry, design::kFieldFont},
        {calculator.methodList, design::kFieldFont},
    };
    for (const auto& text : texts) {
      QCOMPARE(text.control->font().pixelSize(), text.font.pixels);
      QCOMPARE(QFontInfo(text.control->font()).pixelSize(), text.font.pixels);
    }

    // A caption's ink is as tall on the screen as its font's ink in logical pixels
    // times the scale: drawn at the screen's density, not enlarged nor shrunk.
    platform::Label* caption = calculator.row1.caption;
    const QFontMetrics metrics(caption->font());
    const int logicalInk = metrics.tightBoundingRect(caption->caption()).height();
    const QImage shown = caption->grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), scale_->factor);
    const int inkRows = InkRows(shown);
    QVERIFY2(std::abs(inkRows - logicalInk * scale_->factor) <= 2 * scale_->factor,
             qPrintable(QStringLiteral("ink %1 rows, font ink %2 logical").arg(inkRows).arg(logicalInk)));
  }
};

QTEST_MAIN(HighDensityTest)
#include "high_density_test.moc"
