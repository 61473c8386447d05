/*
 * Turns clock readings into counts of frames due and frames run, caps the backlog, and signals a
 * file poll every PollFrames frames.
 */
#include "gauge_host/live_rules/frame_pacing.h"

#include <algorithm>

void FramePacer::Restart(int64_t now, int64_t ticks_per_second)
{
    start_ = now;
    rate_ = ticks_per_second;
    due_ = run_ = 0;
    next_poll_ = PollFrames;
}

bool FramePacer::Advance(int64_t now)
{
    due_ = (now - start_) * FramesPerSecond / rate_;
    if (due_ == run_)
        return false;
    // A backlog past MaxFramesBehind is skipped by moving run_ forward instead of being run.
    run_ = std::max(run_, due_ - MaxFramesBehind);
    return true;
}

bool FramePacer::PollDue()
{
    if (run_ < next_poll_)
        return false;
    next_poll_ = run_ + PollFrames;
    return true;
}
