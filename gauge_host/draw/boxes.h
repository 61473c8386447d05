// boxes.h: axis-aligned boxes drawn into a Frame -- filled, with
// anti-aliased edges, or outlined one pixel wide.
//
// Positions are continuous: pixel (x, y) covers x..x+1, y..y+1.
#pragma once

#include "gauge_host/draw/pixels.h"

// Frame coordinates.
struct FrameBox {
    double x0, y0, x1, y1;
};

// opacity 1 covers what lies beneath.
void FillBox(Frame* frame, const FrameBox& box, RgbColour colour, double opacity = 1.0);
void StrokeBox(Frame* frame, const FrameBox& box, RgbColour colour);
