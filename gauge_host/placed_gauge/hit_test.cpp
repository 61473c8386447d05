#include "gauge_host/placed_gauge/hit_test.h"

namespace {

// A parent holds the point only if every parent around it does too.
bool ParentsHold(const std::vector<MouseAreaRecord>& areas, int parent, int gauge_width, int gauge_height, int x,
                 int y)
{
    for (; parent >= 0; parent = areas[parent].parent)
        if (!AreaHolds(areas[parent].rect, gauge_width, gauge_height, x, y))
            return false;
    return true;
}

}  // namespace

Hit HitTest(const std::vector<MouseAreaRecord>& areas, int gauge_width, int gauge_height, int x, int y)
{
    Hit hit;
    // The innermost parent that holds the point gives the cursor and tooltip
    // where no child does.
    for (int i = 0; i < int(areas.size()); ++i) {
        const MOUSERECT& r = areas[i].rect;
        if (r.type == MOUSE_PARENT && ParentsHold(areas, i, gauge_width, gauge_height, x, y)) {
            hit.cursor = r.cursor;
            hit.tooltip = TooltipOf(areas, i);
        }
    }
    for (int i = 0; i < int(areas.size()); ++i) {
        const MouseAreaRecord& area = areas[i];
        if (area.rect.type != MOUSE_CHILD || !AreaHolds(area.rect, gauge_width, gauge_height, x, y) ||
            !ParentsHold(areas, area.parent, gauge_width, gauge_height, x, y))
            continue;
        hit.child = i;
        if (area.rect.cursor != CURSOR_NONE)
            hit.cursor = area.rect.cursor;
        hit.tooltip = TooltipOf(areas, area.parent);
        break;
    }
    return hit;
}
