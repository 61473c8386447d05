// gauge_fit.h: a gauge drawn at a scale from a view's top-left corner --
// the live window's (live_rules/view_fit.h) or a panel window's placement
// -- and which face pixel lies under a point of it.
#pragma once

struct GaugeFit {
    double scale = 1;  // view pixels per face pixel, as the compositor takes it
    int width = 0, height = 0;  // the drawn gauge, in view pixels
};

// The face pixel whose area holds the centre of view pixel (x, y); false
// when the view pixel lies outside the drawn gauge.
bool FacePixelAt(const GaugeFit& fit, int gauge_width, int gauge_height, int x, int y, int* face_x, int* face_y);
