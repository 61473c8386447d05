// The live window's sliders: their grid and its ends. (What the set box
// reads is tested with the number reader, tests/common/numbers_test.cpp.)
#include <gtest/gtest.h>

#include "gauge_host/live_rules/slider_grid.h"

namespace {

TEST(SliderGrid, SliderGridAndItsEnds)
{
    EXPECT_EQ(SliderPosition(0.4504), 450);
    EXPECT_EQ(SliderPosition(-3), 0);
    EXPECT_EQ(SliderPosition(7), 1000);
    EXPECT_DOUBLE_EQ(SteppedValue(0.40, KeyStepPositions), 0.41);
    EXPECT_DOUBLE_EQ(SteppedValue(0.995, KeyStepPositions), 1.0);
    EXPECT_DOUBLE_EQ(SteppedValue(0.05, -PageStepPositions), 0.0);
    EXPECT_GT(SliderValue(KeyStepPositions), 0.005) << "one key press must be enough for the gauge's event";
}

}  // namespace
