// gauge_readings.h: the elements a scenario reads back -- the two
// readouts (the leftmost and rightmost string elements) and the knob (the
// needle element). Null when the gauge has no such elements.
#pragma once

#include "gauge_host/placed_gauge/placed_gauge.h"

const ElementState* FindReadout(const PlacedGauge& host, bool right);
const ElementState* FindKnob(const PlacedGauge& host);
