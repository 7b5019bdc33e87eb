#include "state/app_state.h"

#include <gtest/gtest.h>

using namespace tarnovex;

namespace {

TEST(ButtonImages, AllTenCompiledInPicturesLoadWithTheirButtonsSizes)
{
    std::array<QImage, 10> images;
    const QStringList missing = LoadButtonImages(images);
    ASSERT_TRUE(missing.isEmpty()) << "missing pictures: " << missing.join(QStringLiteral(", ")).toStdString();
    const QSize sizes[10] = {{14, 14}, {14, 14}, {14, 14}, {14, 14}, {32, 16},
                             {32, 16}, {32, 16}, {32, 16}, {23, 18}, {23, 18}};
    for (std::size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(images[i].size(), sizes[i]) << "R" << i + 1;
    }
}

} // namespace
