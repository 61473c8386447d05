/*
 * Tints and outlines each child mouse area over a frame, coordinates multiplied by scale, with
 * TintOf choosing the colour by the area's cursor.
 */
#include "gauge_host/draw/area_overlay.h"

#include "gauge_host/draw/boxes.h"

namespace {

constexpr double TintOpacity = 0.35;

}  // namespace

AreaTint TintOf(int32_t cursor)
{
    switch (cursor) {
    case CURSOR_UP_ARROW: return {"orange", {255, 140, 30}};
    case CURSOR_DOWN_ARROW: return {"blue", {40, 120, 255}};
    case CURSOR_NONE: return {"grey", {200, 200, 200}};
    // Any cursor other than the three named above falls here.
    default: return {"magenta", {230, 40, 220}};
    }
}

void DrawMouseAreas(Frame* frame, const std::vector<MouseAreaRecord>& areas, double scale)
{
    for (const MouseAreaRecord& area : areas) {
        // Areas of any other type are not drawn.
        if (area.rect.type != MOUSE_CHILD)
            continue;
        const MOUSERECT& r = area.rect;
        // The box holds pixels x..x+width, so it ends at the far edge of the last one.
        const FrameBox box = {r.x * scale, r.y * scale, (r.x + r.width + 1) * scale, (r.y + r.height + 1) * scale};
        const AreaTint tint = TintOf(r.cursor);
        FillBox(frame, box, tint.colour, TintOpacity);
        StrokeBox(frame, box, tint.colour);
    }
}
