// placement_size.h: a placement's box, from its line and its gauge's
// shape: in the window's units, in the window's pixels, and whether it
// lies inside the window.
#pragma once

#include <string>

#include "gauge_host/panel/panel_config.h"
#include "gauge_host/records/module_facts.h"
#include "gauge_host/records/record_walk.h"

// What sizing a placement needs of its gauge.
struct GaugeShape {
    std::string name;
    int default_width = 0, default_height = 0;  // the gauge header's, in window units; a height of 0 follows the face
    int face_width = 0, face_height = 0;  // the root element's bitmap, which sizes the gauge
};

// The gauge's shape from its records and its module's bitmaps; false with
// one line when its root element has no bitmap of a known size.
bool ReadGaugeShape(const GaugeRecords& gauge, const ModuleFacts& facts, GaugeShape* shape, std::string* error);

// The placement's box in window units: W and H as given; with W alone, H
// follows the face's proportions; with neither, W is the header's default
// width and H its default height, or follows the proportions where that is
// 0. False with one line when the gauge gives no width to take.
bool SizePlacement(const PanelPlacement& placement, const GaugeShape& shape, PanelBox* box, std::string* error);

// The box in the window's pixels: its units scaled by pixel size over
// size_mm, each edge rounded, so boxes that touch in units touch in pixels;
// a box smaller than a pixel is one.
PanelBox PixelBox(const PanelWindow& window, const PanelBox& units);

// "" when the box lies inside the window; else one line saying it lies
// outside or reaches past which edge.
std::string OutsideWindow(const PanelWindow& window, const PanelPlacement& placement, const PanelBox& box);
