/*
 * Checks the compiled-in button pictures through LoadButtonImages' default source. All ten load at
 * the sizes of their buttons. At a device pixel ratio of 2, each one is its separately drawn @2x
 * file at twice the pixel size, with the ratio recorded. Each ButtonPicture value returns the
 * image loaded from its own R file, and images are compared in premultiplied ARGB so that equal
 * pixels in different storage formats compare equal.
 */
#include "state/app_state.h"

#include <gtest/gtest.h>

using namespace tarnovex;

namespace {

TEST(ButtonImages, AllTenCompiledInPicturesLoadWithTheirButtonsSizes) {
  std::array<QImage, 10> images;
  const QStringList missing = LoadButtonImages(images);
  ASSERT_TRUE(missing.isEmpty()) << "missing pictures: " << missing.join(QStringLiteral(", ")).toStdString();
  // Sizes by slot: R1 to R4 are 14 by 14, R5 to R8 are 32 by 16, and R9 and R10 are 23 by 18.
  const QSize sizes[10] = {
      {14, 14}, {14, 14}, {14, 14}, {14, 14}, {32, 16}, {32, 16}, {32, 16}, {32, 16}, {23, 18}, {23, 18}};
  for (std::size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(images[i].size(), sizes[i]) << "R" << i + 1;
  }
}

// On a screen of twice the density each picture is the one drawn for it, twice as
// many pixels each way, not the scale-one picture enlarged.
TEST(ButtonImages, AtTwiceTheDensityTheyAreDrawnForIt) {
  std::array<QImage, 10> images;
  // ":/" is the resource root, so the compiled-in pictures are read with a scale of 2 given
  // explicitly.
  ASSERT_TRUE(LoadButtonImages(images, QStringLiteral(":/"), 2.0).isEmpty());
  const QSize sizes[10] = {
      {14, 14}, {14, 14}, {14, 14}, {14, 14}, {32, 16}, {32, 16}, {32, 16}, {32, 16}, {23, 18}, {23, 18}};
  for (std::size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(images[i].size(), sizes[i] * 2) << "R" << i + 1;
    EXPECT_EQ(images[i].devicePixelRatio(), 2.0) << "R" << i + 1;
    // The reference is read straight from the picture folder named at build time, not through
    // LoadButtonImages.
    const QImage drawn(QStringLiteral(TARNOVEX_PICTURE_FOLDER "/R%1@2x.png").arg(i + 1), "png");
    EXPECT_EQ(images[i].convertToFormat(QImage::Format_ARGB32_Premultiplied),
              drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << "R" << i + 1;
  }
}

struct PictureRow {
  ButtonPicture picture;
  const char* asset;
};

// Each named picture is the asset that the handlers expect under that name.
TEST(ButtonImages, EachNamedPictureIsItsAsset) {
  AppState state;
  ASSERT_TRUE(LoadButtonImages(state.ButtonImages).isEmpty());
  const PictureRow rows[] = {
      {ButtonPicture::RollUpRaised, "R1"},
      {ButtonPicture::RollUpPressed, "R2"},
      {ButtonPicture::UnrollRaised, "R3"},
      {ButtonPicture::UnrollPressed, "R4"},
      {ButtonPicture::OnTopOffRaised, "R5"},
      {ButtonPicture::OnTopOffPressed, "R6"},
      {ButtonPicture::OnTopOnRaised, "R7"},
      {ButtonPicture::OnTopOnPressed, "R8"},
      {ButtonPicture::FrancBadge, "R9"},
      {ButtonPicture::EuroBadge, "R10"},
  };
  for (const PictureRow& row : rows) {
    const QImage drawn(QStringLiteral(TARNOVEX_PICTURE_FOLDER "/") + QLatin1String(row.asset) + QStringLiteral(".png"),
                       "png");
    ASSERT_FALSE(drawn.isNull()) << row.asset;
    // The picture returned for each name must equal its row's file, which checks the mapping from
    // name to loaded slot.
    EXPECT_EQ(ButtonImage(state, row.picture).convertToFormat(QImage::Format_ARGB32_Premultiplied),
              drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << row.asset;
  }
}

}  // namespace
