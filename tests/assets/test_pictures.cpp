// Every picture the window and its handlers load by name is compiled in, at
// the size of the control that shows it: an image button takes the size of its
// picture, so a wrong size would move or clip a button.
#include <QImage>
#include <QTest>

class TestPictures : public QObject {
  Q_OBJECT
 private slots:
  void loadsAtItsSize_data();
  void loadsAtItsSize();
  void sharedPicturesAreTheSameImage();
};

void TestPictures::loadsAtItsSize_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QSize>("size");
  const struct {
    const char* names[3];
    QSize size;
  } groups[] = {
      {{"R1", "R2", nullptr}, {14, 14}},          {{"R3", "R4", nullptr}, {14, 14}},
      {{"R5", "R6", nullptr}, {32, 16}},          {{"R7", "R8", nullptr}, {32, 16}},
      {{"R9", "R10", nullptr}, {23, 18}},         {{"background", nullptr, nullptr}, {511, 228}},
      {{"watchlist", nullptr, nullptr}, {507, 202}}, {{"icon", nullptr, nullptr}, {32, 32}},
      {{"bout01", "bout01_down", "bout01_disabled"}, {32, 16}},
      {{"bout02", "bout02_down", "bout02_disabled"}, {32, 16}},
      {{"bout09", "bout09_down", "bout09_disabled"}, {21, 16}},
      {{"bout03", "bout03_down", "bout03_disabled"}, {14, 14}},
      {{"bout04", "bout04_down", "bout04_disabled"}, {14, 14}},
      {{"bout05", "bout05_down", "bout05_disabled"}, {14, 14}},
      {{"bout06", "bout06_down", "bout06_disabled"}, {20, 16}},
      {{"bout07", "bout07_down", nullptr}, {31, 17}},
  };
  for (const auto& group : groups)
    for (const char* name : group.names)
      if (name) QTest::newRow(name) << QString::fromLatin1(name) << group.size;
}

void TestPictures::loadsAtItsSize() {
  QFETCH(QString, name);
  QFETCH(QSize, size);
  const QImage image(QStringLiteral(":/") + name);
  QVERIFY2(!image.isNull(), qPrintable(name + " is not compiled in"));
  QCOMPARE(image.size(), size);
}

void TestPictures::sharedPicturesAreTheSameImage() {
  // The design's buttons at rest show the same drawings the handlers swap in.
  const char* pairs[][2] = {{"bout01", "R5"}, {"bout01_down", "R6"}, {"bout03", "R1"}, {"bout03_down", "R2"}};
  for (const auto& pair : pairs)
    QCOMPARE(QImage(QStringLiteral(":/") + pair[0]), QImage(QStringLiteral(":/") + pair[1]));
  QVERIFY(QImage(":/R5") != QImage(":/R7"));
  QVERIFY(QImage(":/R9") != QImage(":/R10"));
}

QTEST_GUILESS_MAIN(TestPictures)
#include "test_pictures.moc"
