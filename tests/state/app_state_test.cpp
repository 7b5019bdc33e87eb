/*
 * Checks the helpers in state/app_state.h. LowEightBits keeps a 64-bit value's low byte as 0 to
 * 255, and TruncateName cuts a name to 18 bytes. SetStartValues resets the user-facing fields and
 * the watch list but leaves the program folder and the pictures alone. LoadButtonImages fills ten
 * image slots from files R1 to R10 in a folder and returns the names it could not load. Each
 * parameterised row's name becomes its test name.
 */
#include "state/app_state.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <vector>

using namespace tarnovex;

namespace {

// One value given to LowEightBits and the byte it must return.
struct LowBitsCase {
  const char* name;
  std::int64_t given;
  int kept;
};

class LowEightBitsTest : public testing::TestWithParam<LowBitsCase> {};

TEST_P(LowEightBitsTest, KeepsTheLowEightBits) { EXPECT_EQ(LowEightBits(GetParam().given), GetParam().kept); }

// The low byte of the two's-complement value is kept, as the value modulo 256 made non-negative.
// So -1 gives 255 and -255 gives 1. INT32_MAX ends in the byte 255, and INT32_MIN in 0.
INSTANTIATE_TEST_SUITE_P(Values,
                         LowEightBitsTest,
                         testing::Values(LowBitsCase{"Zero", 0, 0},
                                         LowBitsCase{"Two", 2, 2},
                                         LowBitsCase{"NoSelection", -1, 255},
                                         LowBitsCase{"Max", 255, 255},
                                         LowBitsCase{"Wraps256", 256, 0},
                                         LowBitsCase{"Wraps257", 257, 1},
                                         LowBitsCase{"MinusTwoFiftyFive", -255, 1},
                                         LowBitsCase{"Int32Max", INT32_MAX, 255},
                                         LowBitsCase{"Int32Min", INT32_MIN, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

struct NameCase {
  const char* name;
  std::string given;
  std::string kept;
};

class TruncateNameTest : public testing::TestWithParam<NameCase> {};

// The 20-byte accented case expects its first 18 bytes, so the cut counts bytes, not characters.
TEST_P(TruncateNameTest, KeepsAtMostEighteenBytes) { EXPECT_EQ(TruncateName(GetParam().given), GetParam().kept); }

INSTANTIATE_TEST_SUITE_P(
    Names,
    TruncateNameTest,
    testing::Values(NameCase{"Empty", "", ""},
                    NameCase{"Seventeen", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ"},
                    NameCase{"Eighteen", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"},
                    NameCase{"Nineteen", "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQR"},
                    NameCase{"TwentyFive", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQR"},
                    NameCase{"AccentsAreOneByteEach",
                             "\xc9\xe9\xe8\xe0\xe7\xf4\x80\xc9\xe9\xe8\xe0\xe7\xf4\x80\xc9\xe9\xe8\xe0\xe7\xf4",
                             "\xc9\xe9\xe8\xe0\xe7\xf4\x80\xc9\xe9\xe8\xe0\xe7\xf4\x80\xc9\xe9\xe8\xe0"}),
    [](const auto& row) { return std::string(row.param.name); });

// Every field is first set away from its start value, so each expectation proves that
// SetStartValues wrote it.
TEST(StartValues, HoldTheFlagsNegatedAndEmptyTheWatchlist) {
  AppState state;
  state.StayOnTop = false;
  state.EurosToFrancs = false;
  state.AboutOpen = true;
  state.MethodIndex = 2;
  state.Row2Unit = 0;
  state.Row3Unit = 2;
  state.PressedFieldNumber = 7;
  state.AppFolder = "/opt/tarnovex/";
  // The settings-file identity starts with a value so that its reset to empty is visible.
  state.UnreadSettingsFile = FileIdentity{1, 2, 3, 4};
  state.ButtonImages[3] = QImage(14, 14, QImage::Format_RGB32);
  for (std::size_t row = 0; row < kWatchRows; ++row) {
    state.WatchCodes[row] = static_cast<std::int32_t>(row) - 5;
    state.WatchNames[row] = "name";
    state.WatchNotes[row] = "note";
  }

  SetStartValues(state);

  EXPECT_TRUE(state.StayOnTop);
  EXPECT_TRUE(state.EurosToFrancs);
  EXPECT_FALSE(state.AboutOpen);
  EXPECT_EQ(state.MethodIndex, 0);
  EXPECT_EQ(state.Row2Unit, 1);
  EXPECT_EQ(state.Row3Unit, 1);
  EXPECT_EQ(state.PressedFieldNumber, 0);
  EXPECT_FALSE(state.UnreadSettingsFile.has_value());
  for (std::size_t row = 0; row < kWatchRows; ++row) {
    EXPECT_EQ(state.WatchCodes[row], 0) << row;
    EXPECT_EQ(state.WatchNames[row], "") << row;
    EXPECT_EQ(state.WatchNotes[row], "") << row;
  }
  // The folder and the pictures are not start values: they come from elsewhere.
  EXPECT_EQ(state.AppFolder, "/opt/tarnovex/");
  EXPECT_EQ(state.ButtonImages[3].size(), QSize(14, 14));
}

// Pictures of distinct sizes and colours show which file landed in which entry.
QImage Picture(int n) {
  // A size of 10+n by 20+n and a red channel of n*20 (20 to 200 for n from 1 to 10) differ for
  // each n, so both the size and the corner colour identify the file.
  QImage image(10 + n, 20 + n, QImage::Format_RGB32);
  image.fill(QColor(n * 20, 255 - n * 20, 100));
  return image;
}

// One folder layout: which of R1 to R10 are left out.
struct LoadCase {
  const char* name;
  std::vector<int> absent;  // picture numbers not written
};

class LoadButtonImagesTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadButtonImagesTest, LoadsRnIntoEntryNMinusOneAndNamesWhatIsMissing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto& absent = GetParam().absent;
  QStringList expectedMissing;
  // Missing names are expected in ascending order, R1 to R10, since expectedMissing is built in
  // that order.
  for (int n = 1; n <= 10; ++n) {
    if (std::find(absent.begin(), absent.end(), n) != absent.end()) {
      expectedMissing << QStringLiteral("R%1").arg(n);
      continue;
    }
    // Saved without extension, as resources are named.
    ASSERT_TRUE(Picture(n).save(dir.path() + QStringLiteral("/R%1").arg(n), "PNG"));
  }

  std::array<QImage, 10> images;
  // Slot 0 starts non-null, so the FirstMissing row shows that a missing file leaves its slot null
  // rather than keeping an old picture.
  images[0] = QImage(3, 3, QImage::Format_RGB32);
  // The folder is passed with its trailing slash; the files sit at that folder plus R1 to R10,
  // with no extension.
  const QStringList missing = LoadButtonImages(images, dir.path() + QLatin1Char('/'));

  EXPECT_EQ(missing, expectedMissing);
  for (int n = 1; n <= 10; ++n) {
    const QImage& image = images[static_cast<std::size_t>(n - 1)];
    if (expectedMissing.contains(QStringLiteral("R%1").arg(n))) {
      EXPECT_TRUE(image.isNull()) << "R" << n;
      continue;
    }
    EXPECT_EQ(image.size(), Picture(n).size()) << "R" << n;
    EXPECT_EQ(image.pixelColor(0, 0), Picture(n).pixelColor(0, 0)) << "R" << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Folders,
                         LoadButtonImagesTest,
                         testing::Values(LoadCase{"AllTen", {}},
                                         LoadCase{"FirstMissing", {1}},
                                         LoadCase{"TenMissingNotConfusedWithOne", {10}},
                                         LoadCase{"SeveralMissing", {2, 7, 9}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Here the default source is expected to report all ten names as missing, as a program built
// without the compiled-in pictures would.
TEST(LoadButtonImages, WithoutTheCompiledInPicturesReportsAllTen) {
  std::array<QImage, 10> images;
  EXPECT_EQ(LoadButtonImages(images).size(), 10);
}

}  // namespace
