// The one picture type: its rows, its pixels set and read, and a fill that
// reaches every row.
#include <gtest/gtest.h>

#include "common/rgb_image.h"

namespace {

TEST(RgbImage, PixelsSetReadAndFilled)
{
    RgbImage image;
    image.Resize(3, 2);
    EXPECT_EQ(image.rgb.size(), 18u);
    EXPECT_EQ(image.Stride(), 9);
    image.Fill({1, 2, 3});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.At(x, y), (RgbColour{1, 2, 3})) << x << "," << y;
    image.Set(2, 1, {7, 8, 9});
    EXPECT_EQ(image.At(2, 1), (RgbColour{7, 8, 9}));
    EXPECT_EQ(image.Row(1)[6], 7) << "the last pixel of the second row";
    EXPECT_EQ(image.At(1, 1), (RgbColour{1, 2, 3}));

    RgbImage empty;
    empty.Fill({1, 2, 3});
    EXPECT_TRUE(empty.rgb.empty());
}

}  // namespace
