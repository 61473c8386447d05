/*
 * Scans a placed gauge's elements in order and picks them by element kind: the leftmost or
 * rightmost string element, or the first needle.
 */
#include "gauge_host/placed_gauge/gauge_readings.h"

const ElementState* FindReadout(const PlacedGauge& host, bool right)
{
    const ElementState* found = nullptr;
    int strings = 0;
    for (const ElementState& e : host.elements()) {
        if (e.record->header.kind != ELEMENT_TYPE_STRING)
            continue;
        ++strings;
        const int x = e.record->header.position.x;
        if (!found || (right ? x > found->record->header.position.x : x < found->record->header.position.x))
            found = &e;
    }
    // Fewer than two strings return null, so a lone string is never both readouts. On equal x, the
    // earlier element is kept.
    return strings >= 2 ? found : nullptr;
}

const ElementState* FindKnob(const PlacedGauge& host)
{
    for (const ElementState& e : host.elements())
        if (e.record->header.kind == ELEMENT_TYPE_NEEDLE)
            return &e;
    return nullptr;
}
