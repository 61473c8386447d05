#include "gauge_host/placed_gauge/frame_clock.h"

#include <math.h>

int RepeatCallsDue(double held_seconds)
{
    // The tolerance keeps a repeat that falls on a frame's time in that frame.
    constexpr double Tolerance = 1e-9;
    if (held_seconds + Tolerance < RepeatDelay)
        return 0;
    return 1 + int(floor((held_seconds - RepeatDelay) * RepeatRate + Tolerance));
}
