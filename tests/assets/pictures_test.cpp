// Every picture the window and its handlers load by name is compiled in, at
// the size of the control that shows it: an image button takes the size of its
// picture, so a wrong size would move or clip a button.
#include <QImage>
#include <QTest>

class PicturesTest : public QObject {
  Q_OBJECT
 private slots:
  void loadsAtItsSize_data();
  void loadsAtItsSize();
  void sharedPicturesAreTheSameImage();
};

void PicturesTest::loadsAtItsSize_data() {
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
      {{"on_top", "on_top_down", "on_top_disabled"}, {32, 16}},
      {{"about", "about_down", "about_disabled"}, {32, 16}},
      {{"watchlist_button", "watchlist_button_down", "watchlist_button_disabled"}, {21, 16}},
      {{"roll_up", "roll_up_down", "roll_up_disabled"}, {14, 14}},
      {{"minimise", "minimise_down", "minimise_disabled"}, {14, 14}},
      {{"close", "close_down", "close_disabled"}, {14, 14}},
      {{"direction", "direction_down", "direction_disabled"}, {20, 16}},
      {{"clear", "clear_down", nullptr}, {31, 17}},
  };
  for (const auto& group : groups)
    for (const char* name : group.names)
      if (name) QTest::newRow(name) << QString::fromLatin1(name) << group.size;
}

void PicturesTest::loadsAtItsSize() {
  QFETCH(QString, name);
  QFETCH(QSize, size);
  const QImage image(QStringLiteral(":/") + name);
  QVERIFY2(!image.isNull(), qPrintable(name + " is not compiled in"));
  QCOMPARE(image.size(), size);
}

void PicturesTest::sharedPicturesAreTheSameImage() {
  // The design's buttons at rest show the same drawings the handlers swap in.
  const char* pairs[][2] = {{"on_top", "R5"}, {"on_top_down", "R6"}, {"roll_up", "R1"}, {"roll_up_down", "R2"}};
  for (const auto& pair : pairs)
    QCOMPARE(QImage(QStringLiteral(":/") + pair[0]), QImage(QStringLiteral(":/") + pair[1]));
  QVERIFY(QImage(":/R5") != QImage(":/R7"));
  QVERIFY(QImage(":/R9") != QImage(":/R10"));
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "pictures_test.moc"
