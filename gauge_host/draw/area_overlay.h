// area_overlay.h: the mouse areas drawn over a gauge's frame, each child
// tinted by its cursor and outlined.
#pragma once

#include <string>
#include <vector>

#include "gauge_host/draw/pixels.h"
#include "gauge_host/records/record_walk.h"

struct AreaTint {
    const char* name;  // for the printed legend
    RgbColour colour;
};
AreaTint TintOf(int32_t cursor);

void DrawMouseAreas(Frame* frame, const std::vector<MouseAreaRecord>& areas, double scale);
