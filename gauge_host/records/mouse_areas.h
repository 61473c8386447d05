// mouse_areas.h: what a gauge's mouse area records mean, whoever asks --
// the hit test, the overlay of `describe --areas`, the scenario's checks.
//
// Points and boxes are in unscaled face pixels from the gauge's top-left
// corner. A box (x, y, w, h) holds the points x..x+w and y..y+h, its far
// edges included, so two 299-wide halves at x 0 and 300 cover a 600-wide
// gauge with no gap. A parent with a zero-size box stands for the whole
// gauge (0..width-1, 0..height-1).
#pragma once

#include <string>
#include <vector>

#include "gauge_host/records/record_walk.h"

// A parent with a zero-size box: the whole gauge.
bool IsWholeGauge(const MOUSERECT& area);
// Whether the area's box holds the point, by the rules above.
bool AreaHolds(const MOUSERECT& area, int gauge_width, int gauge_height, int x, int y);

// The user entry (tooltip) directly inside parent `parent`, or "".
std::string TooltipOf(const std::vector<MouseAreaRecord>& areas, int parent);
// The whole gauge's tooltip: the user entry of the first top-level parent.
std::string GaugeTooltip(const std::vector<MouseAreaRecord>& areas);

// "up", "down", "none", or "cursor N" for the numbers this host has no name for.
std::string CursorName(int32_t cursor);

// What a panel builder wants to know of the areas: children that overlap
// and areas that fall outside the gauge, one line each.
std::vector<std::string> CheckMouseAreas(const std::vector<MouseAreaRecord>& areas, int gauge_width,
                                         int gauge_height);
