/*
 * Works out where a placed gauge sits in its window. ReadGaugeShape gathers the gauge's default
 * size and the size of its root bitmap. SizePlacement then fills in any width or height the
 * placement leaves out, so it needs that shape first. PixelBox scales the resulting box from
 * window units into pixels, and OutsideWindow checks the same box against the window's unit size.
 */
#include "gauge_host/panel/placement_size.h"

#include <math.h>

#include <algorithm>

#include "common/text_format.h"

namespace {

// The other side of a box that keeps the face's proportions, at least 1.
int Proportional(int side, int face_side, int face_other_side)
{
    // The result rounds to the nearest unit and is never below 1. For example, a side of 100 on a
    // 200 x 150 face gives 75. face_side is positive whenever the shape came from a successful
    // ReadGaugeShape.
    return std::max(1, int(lround(double(side) * face_other_side / face_side)));
}

// The product is taken in double so that large coordinates cannot overflow an int. For example, 50
// units in a 1024-unit window 800 pixels wide gives 39.0625, which rounds to 39.
int Scaled(int units, int pixels, int size_units) { return int(lround(double(units) * pixels / size_units)); }

}  // namespace

bool ReadGaugeShape(const GaugeRecords& gauge, const ModuleFacts& facts, GaugeShape* shape, std::string* error)
{
    shape->name = gauge.name;
    shape->default_width = int(gauge.header.default_width);
    shape->default_height = int(gauge.header.default_height);
    // The first element is the root. A gauge with no elements gets BITMAP_NONE and is refused just
    // below.
    const int32_t bitmap = gauge.elements.empty() ? BITMAP_NONE : gauge.elements.front().header.bitmap;
    auto found = facts.bitmaps.find(bitmap);
    if (bitmap == BITMAP_NONE || found == facts.bitmaps.end()) {
        *error = "gauge \"" + gauge.name + "\": the root element has no bitmap, and the host sizes the gauge by it";
        return false;
    }
    // A bitmap that failed to load, or that has a side of 0 or less, is refused here as well. So a
    // successful shape always has positive face sides, which Proportional divides by.
    if (!found->second.error.empty() || found->second.width <= 0 || found->second.height <= 0) {
        *error = Format("gauge \"%s\": its root bitmap %d cannot be read: %s", gauge.name.c_str(), int(bitmap),
                        found->second.error.c_str());
        return false;
    }
    shape->face_width = found->second.width;
    shape->face_height = found->second.height;
    return true;
}

bool SizePlacement(const PanelPlacement& placement, const GaugeShape& shape, PanelBox* box, std::string* error)
{
    *box = {placement.x, placement.y, placement.width, placement.height};
    if (placement.unseen)
        return true;  // drawn nowhere: its size is as written
    // A width of 0 means the line gave none. The header then supplies the width, and its height
    // replaces any written height when that height is in range. For example, a default of 120 x 0
    // on a 240 x 180 face gives 120 x 90.
    if (!box->width) {
        // The header's sizes are unsigned; a default past any window is no size to take.
        if (shape.default_width <= 0 || shape.default_width > MaxPanelCoordinate) {
            *error = Format("%s gives no width, and gauge \"%s\" has no default width to take: write %s, X, Y, W",
                            placement.key.c_str(), shape.name.c_str(), placement.key.c_str());
            return false;
        }
        box->width = shape.default_width;
        if (shape.default_height > 0 && shape.default_height <= MaxPanelCoordinate)
            box->height = shape.default_height;
    }
    if (!box->height)
        box->height = Proportional(box->width, shape.face_width, shape.face_height);
    return true;
}

PanelBox PixelBox(const PanelWindow& window, const PanelBox& units)
{
    if (!window.width || !window.height)
        return {};  // a window without a size has no pixels
    // Each edge is scaled on its own and the width is the difference between edges. For example,
    // with 1000 units across 800 pixels, units 2 to 3 map to pixels 2 to 2, which is widened to 1.
    const int left = Scaled(units.x, window.pixel_width, window.width);
    const int top = Scaled(units.y, window.pixel_height, window.height);
    const int right = Scaled(units.x + units.width, window.pixel_width, window.width);
    const int bottom = Scaled(units.y + units.height, window.pixel_height, window.height);
    // A gauge smaller than a pixel still shows as one.
    return {left, top, units.width > 0 ? std::max(1, right - left) : 0,
            units.height > 0 ? std::max(1, bottom - top) : 0};
}

std::string OutsideWindow(const PanelWindow& window, const PanelPlacement& placement, const PanelBox& box)
{
    // right and bottom are exclusive, one past the box.
    const int right = box.x + box.width, bottom = box.y + box.height;
    const std::string where =
        Format("%s's box %d, %d, %d x %d", placement.key.c_str(), box.x, box.y, box.width, box.height);
    const std::string window_size = Format("[%s] (%d x %d)", window.name.c_str(), window.width, window.height);
    // A box with no overlap at all is reported as outside, without naming edges.
    if (right <= 0 || bottom <= 0 || box.x >= window.width || box.y >= window.height)
        return where + " lies outside " + window_size;
    std::string edges;
    const std::pair<bool, const char*> sides[] = {
        {box.x < 0, "left"}, {box.y < 0, "top"}, {right > window.width, "right"}, {bottom > window.height, "bottom"}};
    // The edges are listed in the order left, top, right, bottom. For example, box 90, 10, 20 x 10
    // in a 100 x 50 window reaches past the right edge.
    for (const auto& [past, side] : sides)
        if (past)
            edges += (edges.empty() ? "" : ", ") + std::string(side);
    return edges.empty() ? "" : where + " reaches past the " + edges + " edge of " + window_size;
}
