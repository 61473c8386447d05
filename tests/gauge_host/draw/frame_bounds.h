// frame_bounds.h: the box a colour covers in a frame, for the draw tests.
#pragma once

#include <algorithm>

#include "gauge_host/draw/pixels.h"

struct Bounds {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
    bool empty() const { return x1 < 0; }
};

inline Bounds BoundsOf(const Frame& frame, RgbColour colour)
{
    Bounds b;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.At(x, y) == colour) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
    return b;
}
