// Every picture the window and its handlers load by name is compiled in, at
// every scale it is drawn for, at the size of the control that shows it times
// that scale: an image button takes the size of its picture, so a wrong size
// would move or clip a button. What is compiled in is what was drawn.
#include "state/pictures.h"

#include <QImage>
#include <QTest>

#include <cmath>

using tarnovex::kPictureScales;
using tarnovex::LoadPicture;
using tarnovex::PictureScale;

namespace {

// The drawing as committed, premultiplied as the program shows it.
QImage Drawn(const QString& name, const PictureScale& scale) {
  const QString file =
      QStringLiteral(TARNOVEX_PICTURE_FOLDER "/") + name + QLatin1String(scale.suffix) + QStringLiteral(".png");
  QImage drawn = QImage(file, "png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
  drawn.setDevicePixelRatio(scale.factor);
  return drawn;
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT
 private slots:
  void loadsAtItsSizeAtEveryScale_data();
  void loadsAtItsSizeAtEveryScale();
  void iconIsDrawnOnce();
  void distinctFacesStayDistinct_data();
  void distinctFacesStayDistinct();
};

void PicturesTest::loadsAtItsSizeAtEveryScale_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<int>("scaleIndex");
  const struct {
    const char* names[3];
    QSize size;
  } groups[] = {
      {{"R1", "R2", nullptr}, {14, 14}},
      {{"R3", "R4", nullptr}, {14, 14}},
      {{"R5", "R6", nullptr}, {32, 16}},
      {{"R7", "R8", nullptr}, {32, 16}},
      {{"R9", "R10", nullptr}, {23, 18}},
      {{"background", nullptr, nullptr}, {511, 228}},
      {{"watchlist", nullptr, nullptr}, {507, 202}},
      {{"on_top_disabled", nullptr, nullptr}, {32, 16}},
      {{"about", "about_down", "about_disabled"}, {32, 16}},
      {{"watchlist_button", "watchlist_button_down", "watchlist_button_disabled"}, {21, 16}},
      {{"roll_up_disabled", nullptr, nullptr}, {14, 14}},
      {{"minimise", "minimise_down", "minimise_disabled"}, {14, 14}},
      {{"close", "close_down", "close_disabled"}, {14, 14}},
      {{"direction", "direction_down", "direction_disabled"}, {20, 16}},
      {{"clear", "clear_down", nullptr}, {31, 17}},
  };
  for (int s = 0; s < static_cast<int>(kPictureScales.size()); ++s)
    for (const auto& group : groups)
      for (const char* name : group.names)
        if (name)
          QTest::addRow("%s%s", name, kPictureScales[static_cast<std::size_t>(s)].suffix)
              << QString::fromLatin1(name) << group.size << s;
}

void PicturesTest::loadsAtItsSizeAtEveryScale() {
  QFETCH(QString, name);
  QFETCH(QSize, size);
  QFETCH(int, scaleIndex);
  const PictureScale& scale = kPictureScales[static_cast<std::size_t>(scaleIndex)];
  const QImage image = LoadPicture(name, scale.factor);
  QVERIFY2(!image.isNull(), qPrintable(name + " is not compiled in"));
  // Each edge of the design rounded to whole device pixels, as the drawing rounds it.
  const QSize devicePixels(static_cast<int>(std::lround(size.width() * scale.factor)),
                           static_cast<int>(std::lround(size.height() * scale.factor)));
  QCOMPARE(image.size(), devicePixels);
  QCOMPARE(image.devicePixelRatio(), scale.factor);
  QCOMPARE(image.deviceIndependentSize().toSize(), size);
  QCOMPARE(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), Drawn(name, scale));
}

void PicturesTest::iconIsDrawnOnce() {
  // The window system scales the program's icon itself: one size is compiled in.
  const QImage icon = LoadPicture(QStringLiteral("icon"), 2.0);
  QCOMPARE(icon.size(), QSize(32, 32));
  QCOMPARE(icon.devicePixelRatio(), 1.0);
  QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied),
           Drawn(QStringLiteral("icon-32"), kPictureScales[0]));
}

void PicturesTest::distinctFacesStayDistinct_data() {
  QTest::addColumn<double>("factor");
  for (const PictureScale& scale : kPictureScales) QTest::addRow("x%g", scale.factor) << scale.factor;
}

void PicturesTest::distinctFacesStayDistinct() {
  // The handlers swap these in for one another: each pair must be told apart.
  QFETCH(double, factor);
  const char* pairs[][2] = {{"R1", "R3"}, {"R1", "R2"}, {"R5", "R7"}, {"R5", "R6"}, {"R9", "R10"}};
  for (const auto& pair : pairs)
    QVERIFY2(LoadPicture(QLatin1String(pair[0]), factor) != LoadPicture(QLatin1String(pair[1]), factor),
             qPrintable(QStringLiteral("%1 and %2 are the same").arg(pair[0], pair[1])));
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "pictures_test.moc"
