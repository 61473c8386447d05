// A gauge fitted into the live window's view, as large as keeps its shape.
#include <gtest/gtest.h>

#include "gauge_host/live_rules/view_fit.h"

namespace {

// The gauge is 600 x 600, so the scale is the smaller of view width / 600 and view height / 600:
// 1200 x 900 gives min(2, 1.5) = 1.5, hence 900 x 900. An empty view still yields 1 x 1, at scale
// 1/600.
TEST(ViewFit, LargestScaleThatKeepsTheAspect)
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

}  // namespace
