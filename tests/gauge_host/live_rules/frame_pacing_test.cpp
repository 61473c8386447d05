// The live window's frames by the clock: none before one is due, those a
// late timer owes, a long stall skipped, the files looked at twice a
// second of frames, and a restart counting from 0 again.
#include <gtest/gtest.h>

#include "gauge_host/live_rules/frame_pacing.h"

namespace {

// A clock of FramesPerSecond * 100 ticks a second: a frame every 100 ticks.
constexpr int64_t TicksPerFrame = 100;

TEST(FramePacing, FramesOwedByTheClock)
{
    const struct {
        int64_t now;  // in ticks since the restart
        bool advanced;
        int run;  // frames run after the advance
        bool poll;
    } steps[] = {
        {0, false, 0, false},
        {50, false, 0, false},        // not yet a frame
        {100, true, 1, false},
        {150, false, 0, false},
        {450, true, 3, false},        // a late timer: the frames it owes
        {900, true, 5, true},         // 9 frames run: half a second, look at the files
        {950, false, 0, false},
        {1000, true, 1, false},
        {10000, true, 9, true},       // a stall: only the last half second's frames
        {10050, false, 0, false},
        {10100, true, 1, false},
        {11800, true, 9, true},
    };
    FramePacer pacer;
    const int64_t start = 123456789;  // any reading
    pacer.Restart(start, FramesPerSecond * TicksPerFrame);
    for (const auto& s : steps) {
        EXPECT_EQ(pacer.Advance(start + s.now), s.advanced) << "at " << s.now;
        int run = 0;
        for (; pacer.Owes(); ++run)
            pacer.Ran();
        EXPECT_EQ(run, s.run) << "at " << s.now;
        EXPECT_EQ(pacer.PollDue(), s.poll) << "at " << s.now;
    }
}

TEST(FramePacing, RestartCountsFromNow)
{
    FramePacer pacer;
    pacer.Restart(0, FramesPerSecond * TicksPerFrame);
    ASSERT_TRUE(pacer.Advance(50 * TicksPerFrame));
    pacer.Restart(50 * TicksPerFrame, FramesPerSecond * TicksPerFrame);
    EXPECT_FALSE(pacer.Advance(50 * TicksPerFrame + 50)) << "no frame due right after a restart";
    EXPECT_FALSE(pacer.PollDue());
    ASSERT_TRUE(pacer.Advance(52 * TicksPerFrame));
    int run = 0;
    for (; pacer.Owes(); ++run)
        pacer.Ran();
    EXPECT_EQ(run, 2);
}

}  // namespace
