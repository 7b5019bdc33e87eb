/*
 * Checks the picture loader in state/pictures.h. PictureScaleFor rounds a device pixel ratio to
 * the nearest drawn scale (1, 1.25, 1.5, 2 and 3 appear here) and names its file suffix.
 * ReadPicture accepts only PNG and a raw stored-pixels form, which is a four-word header (magic,
 * width, height, QImage format) followed by 4-byte pixels row by row, and gives a null image for
 * anything malformed. LoadPicture takes the chosen scale's file, or else the scale-1 file.
 * Compiled-in pictures are checked for being shown from the resource bytes at scale 1 and unpacked
 * only once at other scales.
 */
#include "state/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QResource>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace tarnovex;

namespace {

struct ScaleCase {
  const char* name;
  double ratio;
  double chosen;
};

class PictureScaleForTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(PictureScaleForTest, ChoosesTheNearestDrawnScale) {
  EXPECT_EQ(PictureScaleFor(GetParam().ratio).factor, GetParam().chosen);
}

// Ties go up: 1.125 lies halfway between 1 and 1.25 and gives 1.25, and 2.5 gives 3. Ratios below
// 1 or above 3 end at 1 or 3.
INSTANTIATE_TEST_SUITE_P(Ratios,
                         PictureScaleForTest,
                         testing::Values(ScaleCase{"BelowOne", 0.5, 1.0},
                                         ScaleCase{"One", 1.0, 1.0},
                                         ScaleCase{"NearOne", 1.1, 1.0},
                                         ScaleCase{"HalfwayTakesTheLarger", 1.125, 1.25},
                                         ScaleCase{"OneAndAQuarter", 1.25, 1.25},
                                         ScaleCase{"OneAndAHalf", 1.5, 1.5},
                                         ScaleCase{"NearTwo", 1.9, 2.0},
                                         ScaleCase{"Two", 2.0, 2.0},
                                         ScaleCase{"TwoAndAHalf", 2.5, 3.0},
                                         ScaleCase{"Three", 3.0, 3.0},
                                         ScaleCase{"BeyondThree", 4.0, 3.0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PictureScaleFor, EachScaleNamesItsSuffix) {
  EXPECT_STREQ(PictureScaleFor(1.0).suffix, "");
  EXPECT_STREQ(PictureScaleFor(1.5).suffix, "@1.5x");
  EXPECT_STREQ(PictureScaleFor(2.0).suffix, "@2x");
}

// A picture whose every pixel differs from its neighbours, so that a shift, a cut
// row or a swapped channel shows.
QImage Pattern(int width, int height, QImage::Format format) {
  QImage image(width, height, format);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Opaque pictures get alpha 255; the others vary alpha per pixel, so a premultiplication
      // mistake would change the compared pixels.
      const int alpha = format == QImage::Format_RGB32 ? 255 : (x * 37 + y * 11) % 256;
      image.setPixelColor(x, y, QColor((x * 29) % 256, (y * 53) % 256, (x * y) % 256, alpha));
    }
  }
  return image;
}

// The stored-pixels form written by hand: the header's four words, then the rows.
QByteArray Stored(const QImage& image, std::uint32_t magic = kStoredPixelsMagic) {
  const StoredPixelsHeader header = {magic,
                                     static_cast<std::uint32_t>(image.width()),
                                     static_cast<std::uint32_t>(image.height()),
                                     static_cast<std::uint32_t>(image.format())};
  // The header is copied as it lies in memory, so each word is in the host's byte order, as
  // ReadPicture is expected to read it.
  QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
  for (int y = 0; y < image.height(); ++y) {
    // Exactly width*4 bytes are taken per row, since the stored form has no row padding; both
    // formats used here hold 4 bytes per pixel.
    bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype{image.width()} * 4);
  }
  return bytes;
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Overwrites one 32-bit header word (0 magic, 1 width, 2 height, 3 format) with value, leaving the
// pixels as they are.
QByteArray WithHeaderWord(QByteArray bytes, int word, std::uint32_t value) {
  std::memcpy(bytes.data() + word * 4, &value, sizeof value);
  return bytes;
}

// 7 by 5 opaque and 6 by 4 premultiplied; the different sizes make a swapped expectation fail.
const QImage kOpaque = Pattern(7, 5, QImage::Format_RGB32);
const QImage kClear = Pattern(6, 4, QImage::Format_ARGB32_Premultiplied);

struct ReadCase {
  const char* name;
  QByteArray bytes;
  QImage expected;  // null when the file must be refused
};

class ReadPictureTest : public testing::TestWithParam<ReadCase> {};

// Every file is written under one fixed name with no extension, so the format can only be
// recognised from the bytes.
TEST_P(ReadPictureTest, ReadsStoredPixelsAndPngOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("picture"));
  Write(path, GetParam().bytes);

  // The ratio of 1.5 is only attached to the image that is read, as checked below.
  const QImage read = ReadPicture(path, 1.5);
  const QImage& expected = GetParam().expected;
  if (expected.isNull()) {
    EXPECT_TRUE(read.isNull());
    return;
  }
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.devicePixelRatio(), 1.5);
  // Converting both images to one format compares pixels, not storage; a PNG with alpha read back
  // as premultiplied still matches.
  EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32_Premultiplied),
            expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  // The forms a pixmap holds as they are, so that showing the picture copies nothing.
  EXPECT_TRUE(read.format() == QImage::Format_RGB32 || read.format() == QImage::Format_ARGB32_Premultiplied)
      << read.format();
}

// kOpaque is 7 pixels wide and 5 high, 140 bytes of pixels. Dropping 28 bytes removes one row, and
// adding 4 bytes adds one pixel. A width of 8 asks for 160 bytes, and 0x40000000 times 4 overflows
// 32 bits. Ten bytes end inside the 16-byte header, and 30 bytes of PNG end before its first
// 25-byte chunk after the 8-byte signature is complete.
INSTANTIATE_TEST_SUITE_P(
    Files,
    ReadPictureTest,
    testing::Values(ReadCase{"StoredOpaque", Stored(kOpaque), kOpaque},
                    ReadCase{"StoredPremultiplied", Stored(kClear), kClear},
                    ReadCase{"Png", Encoded(kOpaque, "PNG"), kOpaque},
                    ReadCase{"PngWithAlpha",
                             Encoded(Pattern(5, 3, QImage::Format_ARGB32), "PNG"),
                             Pattern(5, 3, QImage::Format_ARGB32)},
                    ReadCase{"StoredWrongMagic", Stored(kOpaque, 0x31505855), {}},
                    ReadCase{"StoredUnknownFormat", WithHeaderWord(Stored(kOpaque), 3, QImage::Format_RGB888), {}},
                    ReadCase{"StoredRowMissing", Stored(kOpaque).chopped(7 * 4), {}},
                    ReadCase{"StoredPixelTooMany", Stored(kOpaque) + QByteArray(4, '\0'), {}},
                    ReadCase{"StoredWiderThanItsPixels", WithHeaderWord(Stored(kOpaque), 1, 8), {}},
                    ReadCase{"StoredNoWidth", WithHeaderWord(Stored(kOpaque), 1, 0), {}},
                    // A width that would overflow the size computed from it.
                    ReadCase{"StoredHugeWidth", WithHeaderWord(Stored(kOpaque), 1, 0x40000000), {}},
                    ReadCase{"HeaderCut", Stored(kOpaque).left(10), {}},
                    ReadCase{"Empty", QByteArray(), {}},
                    // Other formats are never read: no other image reader is asked.
                    ReadCase{"Bmp", Encoded(kOpaque, "BMP"), {}},
                    ReadCase{"Ppm", Encoded(kOpaque, "PPM"), {}},
                    ReadCase{"PngCut", Encoded(kOpaque, "PNG").left(30), {}}),
    [](const auto& row) { return std::string(row.param.name); });

// Both a missing disk file and a missing resource path give a null image.
TEST(ReadPicture, AMissingFileIsNull) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_TRUE(ReadPicture(dir.filePath(QStringLiteral("none")), 1.0).isNull());
  EXPECT_TRUE(ReadPicture(QStringLiteral(":/no-such-picture"), 1.0).isNull());
}

struct LoadCase {
  const char* name;
  std::vector<const char*> files;  // written, each a picture of its own size
  double ratio;
  const char* expectedFile;  // nullptr: nothing found
  double expectedScale;
};

class LoadPictureTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadPictureTest, TakesTheScaleInUseElseScaleOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Widths 3, 4, 5 and so on, in list order, make each written picture distinct, so equality names
  // the file that was chosen.
  int width = 3;
  std::map<std::string, QImage> written;
  for (const char* file : GetParam().files) {
    const QImage image = Pattern(width++, 2, QImage::Format_RGB32);
    written[file] = image;
    Write(dir.filePath(QLatin1String(file)), Encoded(image, "PNG"));
  }

  // LoadPicture receives the bare name "face" and a folder ending in a slash, and adds the scale
  // suffix itself.
  const QImage loaded = LoadPicture(QStringLiteral("face"), GetParam().ratio, dir.path() + QLatin1Char('/'));
  if (!GetParam().expectedFile) {
    EXPECT_TRUE(loaded.isNull());
    return;
  }
  ASSERT_FALSE(loaded.isNull());
  EXPECT_EQ(loaded, written.at(GetParam().expectedFile));
  EXPECT_EQ(loaded.devicePixelRatio(), GetParam().expectedScale);
}

INSTANTIATE_TEST_SUITE_P(
    Folders,
    LoadPictureTest,
    testing::Values(LoadCase{"ScaleOne", {"face", "face@2x"}, 1.0, "face", 1.0},
                    LoadCase{"ScaleTwo", {"face", "face@2x"}, 2.0, "face@2x", 2.0},
                    LoadCase{"NearestDrawnScale", {"face", "face@1.5x", "face@2x"}, 1.6, "face@1.5x", 1.5},
                    LoadCase{"OnlyScaleOneDrawn", {"face"}, 2.0, "face", 1.0},
                    LoadCase{"AnotherScaleIsNoStandIn", {"face@2x"}, 1.5, nullptr, 0.0},
                    LoadCase{"Nothing", {}, 1.0, nullptr, 0.0}),
    [](const auto& row) { return std::string(row.param.name); });

// The compiled-in pictures at scale 1 are shown from where they lie in the
// program; those of the other scales are unpacked once, however often loaded.
TEST(CompiledInPictures, ScaleOneIsShownInPlace) {
  // The resource must hold the stored-pixels form, since its pixels are looked for right after the
  // header.
  const QResource resource(QStringLiteral(":/background"));
  ASSERT_TRUE(resource.isValid());
  const QImage background = LoadPicture(QStringLiteral("background"), 1.0);
  ASSERT_FALSE(background.isNull());
  // The pixels start after the 16-byte header.
  const auto* pixels = resource.data() + sizeof(StoredPixelsHeader);
  // Shown from the resource when aligned there, else copied once.
  if (reinterpret_cast<quintptr>(pixels) % 4 == 0) {
    // Equal addresses mean the image wraps the resource bytes without copying; this is checked
    // only when those bytes are 4-byte aligned.
    EXPECT_EQ(background.constBits(), pixels);
  }
  EXPECT_EQ(background.size(), QSize(511, 228));
}

TEST(CompiledInPictures, OtherScalesAreUnpackedOnce) {
  const QImage first = LoadPicture(QStringLiteral("R5"), 2.0);
  const QImage again = LoadPicture(QStringLiteral("R5"), 2.0);
  ASSERT_FALSE(first.isNull());
  // R5 is 32 by 16 at scale 1, so its @2x picture is 64 by 32.
  EXPECT_EQ(first.size(), QSize(64, 32));
  EXPECT_EQ(first.devicePixelRatio(), 2.0);
  // Loading the same name and scale twice gives the same pixel buffer, so the unpacked picture is
  // kept and reused; another name gets its own buffer.
  EXPECT_EQ(first.constBits(), again.constBits());
  EXPECT_NE(LoadPicture(QStringLiteral("R6"), 2.0).constBits(), first.constBits());
}

}  // namespace
