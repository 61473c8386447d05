// frame_pacing.h: the live window's frames, run at the host's rate by a
// clock its caller reads (the window's is the performance counter). A late
// timer runs the frames it owes; a stall longer than half a second is
// skipped rather than replayed. Twice a second of frames it says it is
// time to look at the stage's files again.
//
// Usage:
//   FramePacer pacer;
//   pacer.Restart(now, ticks_per_second);   // frame 0 is now
//   SetTimer(hwnd, id, TickMilliseconds, nullptr);
//   on the timer:
//       if (pacer.Advance(now))              // a frame or more is due
//           while (pacer.Owes()) { pacer.Ran(); stage.RunFrame(); }
//       if (pacer.PollDue()) ...             // look at the files
#pragma once

#include <stdint.h>

#include "gauge_host/placed_gauge/frame_clock.h"

// Twice the frame rate, so a frame is never much more than half a frame late.
constexpr unsigned TickMilliseconds = 1000 / FramesPerSecond / 2;

class FramePacer {
public:
    // now: the clock's reading in its ticks, ticks_per_second of them.
    void Restart(int64_t now, int64_t ticks_per_second);
    // False when no frame has come due since the last call.
    bool Advance(int64_t now);
    bool Owes() const { return run_ < due_; }
    void Ran() { ++run_; }
    bool PollDue();

private:
    static constexpr int64_t MaxFramesBehind = FramesPerSecond / 2;
    static constexpr int64_t PollFrames = FramesPerSecond / 2;

    int64_t start_ = 0, rate_ = 1;
    int64_t due_ = 0;
    int64_t run_ = 0;  // frames run since the clock started
    int64_t next_poll_ = 0;
};
