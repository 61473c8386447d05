/*
 * Interprets a gauge's walked mouse area records for hit testing, tooltip lookup, cursor naming
 * and a panel builder's warnings. Each record's parent field is the index of its enclosing parent
 * in the same list, and -1 marks a top-level entry, so functions here pass list indexes as parent
 * numbers.
 */
#include "gauge_host/records/mouse_areas.h"

namespace {

bool IsChild(const MouseAreaRecord& area) { return area.rect.type == MOUSE_CHILD; }

// Far edges count as inside, as in the hit test.
bool Overlap(const MOUSERECT& a, const MOUSERECT& b)
{
    // Two boxes that only touch still overlap: x 0 width 10 and x 10 width 5 both hold column 10.
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

std::string BoxText(const MOUSERECT& r)
{
    return std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height);
}

}  // namespace

bool IsWholeGauge(const MOUSERECT& area) { return area.type == MOUSE_PARENT && area.width == 0 && area.height == 0; }

bool AreaHolds(const MOUSERECT& r, int gauge_width, int gauge_height, int x, int y)
{
    // The whole-gauge case excludes the far edge while ordinary boxes include it. A point at x ==
    // gauge_width misses a zero-size parent, yet box (0, 0, 10, 10) holds x 10.
    if (IsWholeGauge(r))
        return x >= 0 && y >= 0 && x < gauge_width && y < gauge_height;
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

std::string TooltipOf(const std::vector<MouseAreaRecord>& areas, int parent)
{
    // Only user entries whose parent index equals parent exactly match, so one inside a nested
    // parent does not count. The first match wins.
    for (const MouseAreaRecord& area : areas)
        if (area.rect.type == MOUSE_USER && area.parent == parent)
            return area.tooltip;
    return "";
}

std::string GaugeTooltip(const std::vector<MouseAreaRecord>& areas)
{
    // An entry's parent number is its position in areas, so i itself is passed to TooltipOf as the
    // parent.
    for (int i = 0; i < int(areas.size()); ++i)
        if (areas[i].rect.type == MOUSE_PARENT && areas[i].parent == -1)
            return TooltipOf(areas, i);
    return "";
}

std::string CursorName(int32_t cursor)
{
    switch (cursor) {
    case CURSOR_NONE: return "none";
    case CURSOR_UP_ARROW: return "up";
    case CURSOR_DOWN_ARROW: return "down";
    // A number with no name here, such as 7, reads "cursor 7".
    default: return "cursor " + std::to_string(cursor);
    }
}

std::vector<std::string> CheckMouseAreas(const std::vector<MouseAreaRecord>& areas, int gauge_width,
                                         int gauge_height)
{
    std::vector<std::string> warnings;
    for (size_t i = 0; i < areas.size(); ++i) {
        const MOUSERECT& r = areas[i].rect;
        // User entries and the whole-gauge parent are not bounds-checked. Because the far edge
        // belongs to the box, it must stay below gauge_width. On a 600-wide gauge, x 300 width 299
        // ends at 599 and passes, while width 300 ends at 600 and warns.
        if ((r.type == MOUSE_CHILD || r.type == MOUSE_PARENT) && !IsWholeGauge(r) &&
            (r.x < 0 || r.y < 0 || r.x + r.width >= gauge_width || r.y + r.height >= gauge_height))
            warnings.push_back("mouse area " + std::to_string(i + 1) + " (" + BoxText(r) + ") reaches outside the " +
                               std::to_string(gauge_width) + " x " + std::to_string(gauge_height) + " gauge");
        // Overlap is checked only between children that share a parent. Each pair is compared
        // once, i before j, and numbered from 1.
        if (!IsChild(areas[i]))
            continue;
        for (size_t j = i + 1; j < areas.size(); ++j)
            if (IsChild(areas[j]) && areas[j].parent == areas[i].parent && Overlap(r, areas[j].rect))
                warnings.push_back("mouse areas " + std::to_string(i + 1) + " and " + std::to_string(j + 1) +
                                   " overlap; the first one wins where they do");
    }
    return warnings;
}
