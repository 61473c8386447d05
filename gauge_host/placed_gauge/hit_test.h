// hit_test.h: which mouse area lies under a point of the gauge.
//
// Boxes hold points by the rules of records/mouse_areas.h; a child counts
// only inside its parent. The first child in list order that holds the
// point wins.
#pragma once

#include <string>
#include <vector>

#include "gauge_host/records/mouse_areas.h"

struct Hit {
    int child = -1;  // index into the mouse areas, or -1
    int32_t cursor = CURSOR_NONE;  // the child's cursor, else its parent's
    std::string tooltip;  // the enclosing parent's user entry
};

Hit HitTest(const std::vector<MouseAreaRecord>& areas, int gauge_width, int gauge_height, int x, int y);
