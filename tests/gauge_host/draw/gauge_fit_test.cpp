// A gauge fitted into a view, as large as keeps its shape, and view pixels
// mapped back to face pixels.
#include <gtest/gtest.h>

#include "gauge_host/draw/gauge_fit.h"

namespace {

TEST(GaugeFit, LargestScaleThatKeepsTheAspect)
{
    const struct {
        int view_width, view_height;
        double scale;
        int width, height;
    } cases[] = {
        {600, 600, 1, 600, 600}, {1200, 900, 1.5, 900, 900}, {300, 1000, 0.5, 300, 300}, {0, 0, 1.0 / 600, 1, 1},
    };
    for (const auto& c : cases) {
        const GaugeFit fit = FitGauge(600, 600, c.view_width, c.view_height);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale) << "view " << c.view_width << " x " << c.view_height;
        EXPECT_EQ(fit.width, c.width) << "view " << c.view_width << " x " << c.view_height;
        EXPECT_EQ(fit.height, c.height) << "view " << c.view_width << " x " << c.view_height;
    }
}

TEST(GaugeFit, ViewPixelsMapBackToFacePixels)
{
    const GaugeFit fit = FitGauge(600, 600, 900, 900);  // scale 1.5
    const struct {
        int x, y;
        bool inside;
        int face_x, face_y;
    } cases[] = {{0, 0, true, 0, 0}, {449, 0, true, 299, 0}, {450, 0, true, 300, 0}, {899, 899, true, 599, 599},
                 {900, 0, false, 0, 0}, {0, -1, false, 0, 0}};
    for (const auto& c : cases) {
        int fx = -1, fy = -1;
        EXPECT_EQ(FacePixelAt(fit, 600, 600, c.x, c.y, &fx, &fy), c.inside) << "view " << c.x << ", " << c.y;
        if (c.inside) {
            EXPECT_EQ(fx, c.face_x) << "view " << c.x << ", " << c.y;
            EXPECT_EQ(fy, c.face_y) << "view " << c.x << ", " << c.y;
        }
    }
}

}  // namespace
