// The held button's repeats in time: none before the delay, then the
// rate's, a repeat that falls on a frame's time counted in that frame.
#include <gtest/gtest.h>

#include "gauge_host/placed_gauge/frame_clock.h"

namespace {

TEST(FrameClock, RepeatCallsDueAfterHeldSeconds)
{
    const struct {
        double held;
        int due;
    } cases[] = {{0, 0}, {0.49, 0}, {0.5, 1}, {0.59, 1}, {0.6, 2}, {1.0, 6}, {10.0 / 18, 1}, {2.5, 21}};
    for (const auto& c : cases)
        EXPECT_EQ(RepeatCallsDue(c.held), c.due) << "held " << c.held << " s";
}

}  // namespace
