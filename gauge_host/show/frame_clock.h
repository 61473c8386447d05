// frame_clock.h: the preview window's frames, run at the host's rate by the
// wall clock. A late timer runs the frames it owes; a stall longer than
// half a second is skipped rather than replayed. Twice a second of frames
// it says it is time to look at the module's file again.
//
// Usage:
//   FrameClock clock;
//   clock.Restart();                        // frame 0 is now
//   SetTimer(hwnd, id, TickMilliseconds, nullptr);
//   on the timer:
//       if (clock.Advance())                // a frame or more is due
//           while (clock.Owes()) { clock.Ran(); host.RunFrame(); }
//       if (clock.PollDue()) ...            // look at the file
#pragma once

#include <windows.h>

#include <stdint.h>

#include <algorithm>

#include "gauge_host/host/panel_host.h"

// Twice the frame rate, so a frame is never much more than half a frame late.
constexpr UINT TickMilliseconds = 1000 / FramesPerSecond / 2;

class FrameClock {
public:
    void Restart()
    {
        QueryPerformanceFrequency(&rate_);
        QueryPerformanceCounter(&start_);
        run_ = 0;
        next_poll_ = PollFrames;
    }

    // False when no frame has come due since the last call.
    bool Advance()
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        due_ = (now.QuadPart - start_.QuadPart) * FramesPerSecond / rate_.QuadPart;
        if (due_ == run_)
            return false;
        run_ = std::max(run_, due_ - MaxFramesBehind);
        return true;
    }
    bool Owes() const { return run_ < due_; }
    void Ran() { ++run_; }

    bool PollDue()
    {
        if (run_ < next_poll_)
            return false;
        next_poll_ = run_ + PollFrames;
        return true;
    }

private:
    static constexpr int64_t MaxFramesBehind = FramesPerSecond / 2;
    static constexpr int64_t PollFrames = FramesPerSecond / 2;

    LARGE_INTEGER start_{}, rate_{};
    int64_t due_ = 0;
    int64_t run_ = 0;  // frames run since the clock started
    int64_t next_poll_ = 0;
};
