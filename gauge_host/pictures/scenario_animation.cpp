#include "gauge_host/pictures/scenario_animation.h"

#include "gauge_host/pictures/output_files.h"
#include "gauge_host/placed_gauge/frame_clock.h"

bool ScenarioAnimation::Open(const std::string& path, std::string* error)
{
    return MakeFolderOf(path, error) && apng_.Open(path, error);
}

void ScenarioAnimation::AddFrame(const Frame& frame)
{
    adding_ = true;
    Add(frame);
    adding_ = false;
}

void ScenarioAnimation::Add(const Frame& frame)
{
    // The frame stands from its own start to the next one's: the ticks
    // whose start falls in that time are its.
    ++scenario_frames_;
    const int64_t ticks_by_end = (scenario_frames_ * fps_ + FramesPerSecond - 1) / FramesPerSecond;
    const int64_t ticks = ticks_by_end - ticks_;
    ticks_ = ticks_by_end;
    last_unshown_ = ticks == 0;
    if (last_unshown_) {
        unshown_ = frame;
        return;
    }
    if (pending_ticks_ && frame.rgb == pending_.rgb) {
        pending_ticks_ += ticks;
        return;
    }
    FlushPending();
    pending_ = frame;
    pending_ticks_ = ticks;
}

void ScenarioAnimation::FlushPending()
{
    if (pending_ticks_)
        apng_.AddFrame(pending_, pending_ticks_);
    pending_ticks_ = 0;
}

bool ScenarioAnimation::Finish(std::string* error)
{
    // A run ended in the middle of a frame: what was written stands, the
    // pictures held may be half copied.
    if (adding_)
        pending_ticks_ = 0;
    else if (last_unshown_ && unshown_.rgb != pending_.rgb) {
        FlushPending();
        pending_ = unshown_;
        pending_ticks_ = 1;
        last_unshown_ = false;
    }
    FlushPending();
    const bool drawn = apng_.frames() > 0;
    if (apng_.Finish(error))
        return true;
    if (!drawn)
        *error = apng_.path() + ": the scenario draws no frame to animate";
    return false;
}
