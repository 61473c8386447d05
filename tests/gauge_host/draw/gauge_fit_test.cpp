// View pixels of a drawn gauge mapped back to face pixels.
#include <gtest/gtest.h>

#include "gauge_host/draw/gauge_fit.h"

namespace {

TEST(GaugeFit, ViewPixelsMapBackToFacePixels)
{
    // Scale 1.5 maps a view pixel to face pixel view / 1.5, rounded down. For example, 449 gives
    // 299.3, so 299; 450 gives 300; 899 gives 599.3, so 599. View 900 and -1 fall outside.
    const GaugeFit fit{1.5, 900, 900};  // a 600 x 600 face
    const struct {
        int x, y;
        bool inside;
        int face_x, face_y;
    } cases[] = {{0, 0, true, 0, 0}, {449, 0, true, 299, 0}, {450, 0, true, 300, 0}, {899, 899, true, 599, 599},
                 {900, 0, false, 0, 0}, {0, -1, false, 0, 0}};
    for (const auto& c : cases) {
        int fx = -1, fy = -1;
        // The face coordinates are checked only for points inside. Points outside need only return
        // false.
        EXPECT_EQ(FacePixelAt(fit, 600, 600, c.x, c.y, &fx, &fy), c.inside) << "view " << c.x << ", " << c.y;
        if (c.inside) {
            EXPECT_EQ(fx, c.face_x) << "view " << c.x << ", " << c.y;
            EXPECT_EQ(fy, c.face_y) << "view " << c.x << ", " << c.y;
        }
    }
}

}  // namespace
